/*
 * Checks the strength estimate from single UTF-16 units up to the bar that shows it. KarakterBit
 * values one unit, ToplamBit adds these values over a text and rounds to whole bits, coverPercent
 * turns bits into a covered share that shrinks as bits grow, and coverWidth turns that share into
 * pixels.
 */
#include "engine/strength.h"

#include <QString>
#include <gtest/gtest.h>

// The comparison is exact, with no tolerance, so even a change in the last digit of a value fails.
TEST(Strength, UnitValuesByClass) {
    struct Case {
        char16_t unit;
        double bits;
    };
    const Case cases[] = {
        {u'a', 4.700439718141092},  {u'z', 4.700439718141092},   {u'A', 4.700439718141092},
        {u'Z', 4.700439718141092},  {u'0', 3.321928094887362},   {u'9', 3.321928094887362},
        {u'!', 4.857980995127572},  {u'`', 4.857980995127572},   {u'~', 4.857980995127572},
        {u'|', 4.857980995127572},  {u'\'', 6.507794640198696},  {u'"', 6.507794640198696},
        {u'\\', 6.507794640198696}, {u' ', 6.507794640198696},   {u'\t', 6.507794640198696},
        {u'é', 6.507794640198696},  {0xD83D, 6.507794640198696}, {u'[', 4.857980995127572},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KarakterBit(c.unit), c.bits) << "unit " << int(c.unit);
}

TEST(Strength, TotalBitsCountARunOfEqualNeighboursOnce) {
    struct Case {
        QString text;
        int bits;
    };
    // Rounding comes after the sum: aab counts two units, 9.40, and gives 9, whereas adding
    // rounded values would give 10.
    const Case cases[] = {
        {"", 0},
        {"a", 5},
        {"aaaa", 5},
        {"aab", 9},
        {"abcdefgh", 38},         // 37.60
        {"0123456789012345", 53}, // 53.15
        {" ", 7},                 // 6.51
        {"abcdefghijklmnopqrstuvwxyzab", 132},
        {"abab", 19},                 // equal units that are not neighbours count every time
        {"a1!", 13},                  // 4.70 + 3.32 + 4.86 = 12.88
        {QString::fromUtf8("😀"), 13}, // two surrogate halves, 2 x 6.51
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToplamBit(c.text), c.bits) << c.text.toStdString();
}

// 0.5 and 2.5 tell this rule from rounding halves up, which would give 1 and 3.
TEST(Strength, RoundingTiesGoToTheEvenNeighbour) {
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(37.5), 38);
    EXPECT_EQ(roundHalfEven(37.6), 38);
}

TEST(Strength, CoverShareAndWidthOnA470PixelBar) {
    struct Case {
        int bits;
        int percent;
        int width;
    };
    // The share falls from 100 at 0 bits to 0 at 128 and stays there. 112 bits leave 12.5 percent,
    // a tie that goes to 12. The width comes from the rounded percent: 96 gives 451.2, so 451.
    const Case cases[] = {
        {0, 100, 470}, {5, 96, 451},  {38, 70, 329}, {127, 1, 5},   {128, 0, 0},
        {132, 0, 0},   {112, 12, 56}, {80, 38, 179}, {48, 62, 291}, {16, 88, 414},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(coverPercent(c.bits), c.percent);
        EXPECT_EQ(coverWidth(c.percent, 470), c.width);
    }
    // Ties in the width go to the even neighbour too.
    EXPECT_EQ(coverWidth(5, 470), 24);  // 23.5
    EXPECT_EQ(coverWidth(15, 470), 70); // 70.5
}
