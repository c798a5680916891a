#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

#include <stdexcept>

// What zbarimg reads from an image file's bytes (suffix: its format, "png" or "pgm"): the
// bytes of the one code it finds, as they are; throws when it finds none or runs too long.
inline QByteArray decodeQrImage(const QByteArray& image, const QString& suffix) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("code.") + suffix);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
            throw std::runtime_error("cannot write the image");
    }
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"),
                QStringLiteral("-Sdisable"), QStringLiteral("-Sqrcode.enable"), path});
    if (!zbar.waitForFinished(20000)) {
        zbar.kill();
        zbar.waitForFinished();
        throw std::runtime_error("zbarimg did not finish");
    }
    if (zbar.exitStatus() != QProcess::NormalExit || zbar.exitCode() != 0)
        throw std::runtime_error("zbarimg found no code: " + zbar.readAllStandardError().toStdString());
    return zbar.readAllStandardOutput();
}

// A grey-map image (PGM) of a square of modules, scale pixels a module, black on white.
template <class Dark> QByteArray greyMap(int modules, int scale, Dark dark) {
    const int side = modules * scale;
    QByteArray image =
        QByteArray("P5\n") + QByteArray::number(side) + ' ' + QByteArray::number(side) + "\n255\n";
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image += dark(x / scale, y / scale) ? char(0) : char(255);
    return image;
}

// The modules that terminal lines show (black on white by colour codes, two rows a line
// in half blocks), read back as an image; expects each line in that form.
inline QByteArray imageOfTerminalBlocks(const QString& blocks) {
    QStringList lines = blocks.split(u'\n');
    EXPECT_TRUE(lines.takeLast().isEmpty()) << "every line ends";
    std::vector<QString> rows;
    for (QString line : std::as_const(lines)) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("\x1b[30;107m")) &&
                    line.endsWith(QStringLiteral("\x1b[0m")));
        line = line.sliced(9, line.size() - 13);
        rows.push_back(line);
    }
    const auto width = int(rows.front().size());
    EXPECT_EQ(width, 2 * int(rows.size()) - 1) << "a square, two rows a line, the last line half";
    return greyMap(width, 4, [&](int x, int y) {
        const QChar c = rows[std::size_t(y / 2)][x];
        EXPECT_TRUE(QStringView(u" \u2580\u2584\u2588").contains(c));
        return c == u'\u2588' || c == (y % 2 == 0 ? u'\u2580' : u'\u2584');
    });
}
