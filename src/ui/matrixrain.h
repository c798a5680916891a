#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string_view>

// Whole numbers for the rain, each value of a range equally likely. Any uniform
// generator will do; tests put a scripted one here.
class RainRandom {
public:
    virtual ~RainRandom() = default;
    // A value in 0 .. n - 1; 0 when n is 1 or less.
    virtual int below(int n) = 0;
};

// A fast generator seeded once; the rain needs no secrecy.
class SeededRainRandom final : public RainRandom {
public:
    explicit SeededRainRandom(std::uint32_t seed) : engine(seed) {}
    int below(int n) override { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(engine); }

private:
    std::mt19937 engine;
};

// One falling drop.
struct TMatrixDrop {
    int column = 0;     // grid column, 0 .. matrixWidth - 1; never changes
    int row = 0;        // grid row of the head, 0 .. matrixHeight + 1
    int speed = 1;      // the head moves one row every speed ticks: 1, 2 or 3
    int brightness = 0; // 0 .. 99
    bool operator==(const TMatrixDrop&) const = default;
};

struct RainColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const RainColour&) const = default;
};

// The colour of a level 0 .. 255: green, with red at 150/255 and blue at 100/255 of it.
constexpr RainColour rainColour(int level) {
    return {level * 150 / 255, level, level * 100 / 255};
}

// One grid cell as a drop paints it: black, or a character in the colour of level on black.
struct RainCell {
    int column = 0;
    int row = 0;
    char16_t character = 0; // 0: the cell is erased to black
    int level = 0;
    bool operator==(const RainCell&) const = default;
};

// The cells that one drop paints on one tick, in order: the eraser 40 rows behind the
// head, the dim character just above the head (not when the head is on row 0), the head.
struct DropCells {
    std::array<RainCell, 3> cells;
    int count = 0;
    const RainCell* begin() const { return cells.data(); }
    const RainCell* end() const { return cells.data() + count; }
};

// The rules of the falling characters: a grid of 8 x 12 pixel cells over the window's
// size taken at the start, two drops per column, each moving down at its own speed.
// It knows no window: each tick hands the cells to paint to the caller.
class MatrixRain {
public:
    static constexpr int MaxDrops = 5000;
    static constexpr int TrailLength = 40;

    explicit MatrixRain(std::unique_ptr<RainRandom> random);

    // Starts the rain over a window of the given outer size: the frame count starts
    // again and the grid and the drops are made anew.
    void StartMatrix(int outerWidth, int outerHeight);
    // The grid from the size taken at the start, and new drops.
    void ResetMatrix();
    // Two drops per column, at most MaxDrops.
    void CreateDrops();
    // One drop in column dropCount mod matrixWidth, with a random row, speed and brightness.
    void AddDrop();
    // One tick: every drop hands its cells to paint(const RainCell&) and moves by its speed.
    template <class Paint> void StepMatrix(Paint&& paint);
    // The cells that drop paints with the character c.
    DropCells DrawDrop(const TMatrixDrop& drop, char16_t c) const;

    std::u16string_view matrixChars = u"zuz";
    std::array<TMatrixDrop, MaxDrops> drops{};
    int dropCount = 0;
    std::uint32_t frameCount = 0; // ticks since the start; wraps after years, harmlessly
    int matrixWidth = 0;
    int matrixHeight = 0;
    int charWidth = 8;
    int charHeight = 12;
    int bitmapWidth = 0;
    int bitmapHeight = 0;

private:
    void newSpeedAndBrightness(TMatrixDrop& drop);

    std::unique_ptr<RainRandom> random;
};

template <class Paint> void MatrixRain::StepMatrix(Paint&& paint) {
    for (int i = 0; i < dropCount; ++i) {
        TMatrixDrop& drop = drops[i];
        const char16_t c = matrixChars[random->below(static_cast<int>(matrixChars.size()))];
        for (const RainCell& cell : DrawDrop(drop, c))
            paint(cell);
        if (frameCount % drop.speed == 0 && ++drop.row > matrixHeight + 1) {
            drop.row = 0;
            newSpeedAndBrightness(drop);
        }
    }
    ++frameCount;
}
