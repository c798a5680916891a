/*
 * Encodes a text as a QR code with libqrencode and draws it for a terminal. The constructor stores
 * one byte for each module, row by row as dark() reads them, and wipes the UTF-8 copy and the
 * library's modules once they are used. terminalBlocks() reads through dark() alone, which is
 * light outside the square, so the quiet zone needs no storage.
 */
#include "engine/qrcode.h"

#include "platform/wipe.h"

#include <qrencode.h>

#include <cerrno>
#include <stdexcept>

QrCode::QrCode(const QString& text) {
    QByteArray bytes = text.toUtf8();
    const bool empty = bytes.isEmpty();
    QRcode* code =
        empty ? nullptr
              : QRcode_encodeData(int(bytes.size()),
                                  reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M);
    // Read before the wipe, which could change errno.
    const int error = errno;
    wipeCapacity(bytes);
    if (!code) {
        if (empty) throw std::runtime_error("There is no text to show as a QR code.");
        if (error == ERANGE)
            throw std::runtime_error("The text is too long for a QR code, which holds " +
                                     std::to_string(MaxBytes) + " bytes.");
        throw std::runtime_error("The QR code could not be made.");
    }
    width = code->width;
    modules.resize(std::size_t(width) * std::size_t(width));
    // The lowest bit of a libqrencode byte tells dark from light; the others are dropped.
    for (std::size_t i = 0; i < modules.size(); ++i)
        modules[i] = code->data[i] & 1u;
    wipeMemory(code->data, modules.size());
    QRcode_free(code);
}

QrCode::~QrCode() {
    wipeCapacity(modules);
}

QString terminalBlocks(const QrCode& code) {
    // Black on white, then back to the terminal's own colours at the end of each line.
    const QString start = QStringLiteral("\x1b[30;107m"), end = QStringLiteral("\x1b[0m\n");
    const int from = -QrCode::QuietZone, to = code.size() + QrCode::QuietZone;
    QString lines;
    // A width of 21 gives rows -4 to 24, 29 in all, so the fifteenth line has an upper half only.
    for (int y = from; y < to; y += 2) {
        lines += start;
        for (int x = from; x < to; ++x) {
            const bool top = code.dark(x, y), bottom = y + 1 < to && code.dark(x, y + 1);
            lines += top && bottom ? u'\u2588' : top ? u'\u2580' : bottom ? u'\u2584' : u' ';
        }
        lines += end;
    }
    return lines;
}
