#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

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
