#pragma once

#include <QStringView>

// The value in bits of one UTF-16 unit: log2 of the size of its class.
double KarakterBit(char16_t unit);
// The strength of a text in whole bits; a run of equal adjacent units counts once.
int ToplamBit(QStringView text);

// The strength meter's scale ends here: from this many bits on no grey remains.
inline constexpr int MeterFullBits = 128;

// The grey share of the meter in percent (0 to 100) for an estimate.
int coverPercent(int bits);
// The width of the grey cover for a share in percent of a bar panelWidth pixels wide.
int coverWidth(int percent, int panelWidth);

// Nearest integer, a tie going to the even one.
int roundHalfEven(double value);
