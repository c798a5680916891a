#pragma once

#include <QString>

#include <vector>

// A QR code of a text (its UTF-8 bytes, in byte mode, with error correction level M):
// a square of modules, dark or light, without the quiet zone around it. The modules are
// wiped when the code goes, as they spell the text.
class QrCode {
public:
    // Throws std::runtime_error when the text is too long for the largest code (version 40).
    explicit QrCode(const QString& text);
    QrCode(const QrCode&) = default;
    QrCode& operator=(const QrCode&) = default;
    ~QrCode();

    // Modules on each side.
    int size() const { return width; }
    // Whether the module in column x of row y is dark; outside the square, light.
    bool dark(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < width && modules[std::size_t(y * width + x)] != 0;
    }

    // The light modules that a reader needs around the code on each side.
    static constexpr int QuietZone = 4;
    // The most UTF-8 bytes that a code holds.
    static constexpr int MaxBytes = 2331;

private:
    int width = 0;
    std::vector<unsigned char> modules;
};

// The code as lines of block characters for a terminal, two rows of modules a line
// (upper and lower half blocks), with the quiet zone: each line in black on white by the
// terminal's colour codes, so that it reads alike on a dark or a light terminal.
QString terminalBlocks(const QrCode& code);
