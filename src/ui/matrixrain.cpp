/*
 * Lays a grid of character cells over the size given, fills it with drops, and works out which
 * cells one drop paints, without drawing anything itself.
 */
#include "ui/matrixrain.h"

MatrixRain::MatrixRain(std::unique_ptr<RainRandom> random) : random(std::move(random)) {}

void MatrixRain::StartMatrix(int outerWidth, int outerHeight) {
    frameCount = 0;
    bitmapWidth = outerWidth;
    bitmapHeight = outerHeight;
    ResetMatrix();
}

void MatrixRain::ResetMatrix() {
    charWidth = 8;
    charHeight = 12;
    matrixWidth = bitmapWidth / charWidth;
    matrixHeight = bitmapHeight / charHeight;
    CreateDrops();
}

void MatrixRain::CreateDrops() {
    dropCount = 0;
    for (int i = 0; i < 2 * matrixWidth; ++i)
        AddDrop();
}

void MatrixRain::AddDrop() {
    if (dropCount == MaxDrops || matrixWidth <= 0) return;
    TMatrixDrop& drop = drops[dropCount];
    // The remainder goes round the columns: with 80 columns, drops 0 and 80 both fall in column 0.
    drop.column = dropCount % matrixWidth;
    drop.row = random->below(matrixHeight);
    newSpeedAndBrightness(drop);
    ++dropCount;
}

void MatrixRain::newSpeedAndBrightness(TMatrixDrop& drop) {
    drop.speed = random->below(3) + 1;
    drop.brightness = random->below(100);
}

DropCells MatrixRain::DrawDrop(const TMatrixDrop& drop, char16_t c) const {
    DropCells out;
    int erased = drop.row - TrailLength;
    // A grid shorter than the trail may need several rounds: with 10 rows and the head at 0, -40
    // takes four steps of 11 to reach 4.
    while (erased < 0)
        erased += matrixHeight + 1;
    out.cells[out.count++] = {drop.column, erased, 0, 0};
    const int head = drop.brightness * 255 / 100;
    if (drop.row > 0) out.cells[out.count++] = {drop.column, drop.row - 1, c, head / 3};
    out.cells[out.count++] = {drop.column, drop.row, c, head};
    return out;
}
