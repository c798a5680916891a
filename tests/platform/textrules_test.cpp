/*
 * Pins down the text rules on blanks, trimming, ASCII case and the UTF-8 byte order mark. They are
 * deliberately narrower than Unicode's, so the tables mix plain cases with characters that a
 * Unicode-aware function would treat differently.
 */
#include "platform/textrules.h"
#include "support/expected.h"

#include <gtest/gtest.h>

TEST(TextRules, BlanksAreTheCodesZeroToThirtyTwo) {
    for (char16_t c = 0; c <= 32; ++c)
        EXPECT_TRUE(isBlank(QChar(c))) << int(c);
    // Other spaces and controls are text like any other.
    for (const char16_t c : {u'!', u'\x7F', u'\x85', u'\xA0', u'\u2028', u'\u3000', u'\uFEFF'})
        EXPECT_FALSE(isBlank(QChar(c))) << int(c);
}

TEST(TextRules, TrimmingTakesBlanksOffOneEndOrBoth) {
    // Each row gives the text after trimming its start, its end and both. DEL and the no-break
    // space are not blanks, so they stop the trimming and shield the spaces inside them, while a
    // NUL is taken off like a space. An empty text counts as all blank.
    const struct {
        QString text, leading, trailing, both;
        bool allBlank;
    } cases[] = {
        {"", "", "", "", true},
        {" \t\r\n\x01\x1F", "", "", "", true},
        {"a", "a", "a", "a", false},
        {" \ta b\r\n", "a b\r\n", " \ta b", "a b", false},
        {"\x7F a \x7F", "\x7F a \x7F", "\x7F a \x7F", "\x7F a \x7F", false},
        {QString::fromUtf16(u"\u00A0x\u00A0 "), QString::fromUtf16(u"\u00A0x\u00A0 "),
         QString::fromUtf16(u"\u00A0x\u00A0"), QString::fromUtf16(u"\u00A0x\u00A0"), false},
        {QString(u'\0') + "x" + QString(u'\0'), "x" + QString(u'\0'), QString(u'\0') + "x", "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(trimLeading(c.text), c.leading);
        EXPECT_EQ(trimTrailing(c.text), c.trailing);
        EXPECT_EQ(trimBlanks(c.text), c.both);
        EXPECT_EQ(isAllBlank(c.text), c.allBlank);
    }
}

TEST(TextRules, CaseChangesTouchTheAsciiLettersOnly) {
    const struct {
        QString text, lower;
    } cases[] = {
        {"", ""},
        {"Quillon 2.2", "quillon 2.2"},
        {"AZaz@[`{09", "azaz@[`{09"},
        {QString::fromUtf16(u"ÄÉÖ İI ΣΩ Ǆ"), QString::fromUtf16(u"ÄÉÖ İi ΣΩ Ǆ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(asciiLower(c.text), c.lower) << c.text.toStdString();
    // A letter such as ä has a capital in Unicode but must come back unchanged from both
    // functions.
    const struct {
        char16_t c, lower, upper;
    } letters[] = {
        {u'A', u'a', u'A'}, {u'z', u'z', u'Z'}, {u'@', u'@', u'@'}, {u'[', u'[', u'['},
        {u'`', u'`', u'`'}, {u'{', u'{', u'{'}, {u'ä', u'ä', u'ä'}, {u'ß', u'ß', u'ß'},
    };
    for (const auto& l : letters) {
        EXPECT_EQ(asciiLower(l.c), l.lower) << int(l.c);
        EXPECT_EQ(asciiUpper(l.c), l.upper) << int(l.c);
    }
}

TEST(TextRules, FilesStartWithTheUtf8ByteOrderMark) {
    EXPECT_EQ(QByteArray(Utf8ByteOrderMark.data(), qsizetype(Utf8ByteOrderMark.size())), expected::Bom);
    // An empty text still gets its mark.
    EXPECT_EQ(utf8WithByteOrderMark(""), expected::Bom);
    // U+00FC becomes the two bytes C3 BC, and the line end passes through as it is.
    EXPECT_EQ(utf8WithByteOrderMark(QString::fromUtf16(u"a\u00FC\r\n")), expected::Bom + "a\xC3\xBC\r\n");
}
