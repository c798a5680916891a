// Renders an SVG picture as a square PNG, for the icon theme's fixed sizes.
//   rendericon <SVG file> <size in pixels> <output PNG file>

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <SVG file> <size in pixels> <output PNG file>\n", argv[0]);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: can't read the picture %s\n", argv[0], argv[1]);
        return 1;
    }
    bool isNumber = false;
    // "48px" or an empty argument clears isNumber, and a number out of range is refused before an
    // image of that size is allocated.
    const int size = QByteArray(argv[2]).toInt(&isNumber);
    if (!isNumber || size < 1 || size > 4096) {
        std::fprintf(stderr, "%s: the size must be a whole number from 1 to 4096: %s\n", argv[0], argv[2]);
        return 2;
    }

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new image's pixels are uninitialised, so what the picture leaves uncovered would otherwise
    // be garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    // The painter has to let go of the image before it is saved.
    painter.end();

    QSaveFile file(QString::fromLocal8Bit(argv[3]));
    // The PNG goes to a temporary file that replaces the target only at commit, so a failure
    // leaves an existing file untouched.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "%s: can't write %s: %s\n", argv[0], argv[3], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
