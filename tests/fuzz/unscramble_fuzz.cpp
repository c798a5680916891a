// The scrambler of the stored download address, on the input read as UTF-8, taken
// both as scrambled text and as plain text.
// - As scrambled text: a pair that is not two hexadecimal digits gives the empty
//   text, and only that or fewer than two characters do; a last unpaired character
//   is ignored; the case of the digits does not matter; and when the bytes read back
//   are UTF-8 (the text holds no replacement character), scrambling it again gives
//   the pairs back in upper case.
// - As plain text: it scrambles to two upper-case hexadecimal digits per UTF-8 byte,
//   which read back to the same text, in either case and with an unpaired digit
//   after them; a character that is not hexadecimal in any pair gives the empty text.

#include "fuzzsupport.h"
#include "online/updatestore.h"

#include <algorithm>

namespace {

bool isHex(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool isUpperHex(const QString& text) {
    for (const QChar c : text)
        if (!isHex(c) || (c >= u'a' && c <= u'f')) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = QString::fromUtf8(fuzz::bytes(data, size));

    // The input as scrambled text.
    const QString pairs = input.first(input.size() & ~qsizetype(1));
    const QString text = UnscrambleText(input);
    const bool allHex = std::all_of(pairs.begin(), pairs.end(), isHex);
    FUZZ_CHECK(text.isEmpty() == (!allHex || pairs.isEmpty()));
    FUZZ_CHECK(UnscrambleText(pairs) == text);
    if (allHex) {
        FUZZ_CHECK(UnscrambleText(fuzz::asciiCase(input, false)) == text);
        FUZZ_CHECK(UnscrambleText(fuzz::asciiCase(input, true)) == text);
        if (!text.contains(QChar::ReplacementCharacter))
            FUZZ_CHECK(ScrambleText(text) == fuzz::asciiCase(pairs, true));
    }

    // The input as plain text.
    const QString scrambled = ScrambleText(input);
    FUZZ_CHECK(scrambled.size() == 2 * input.toUtf8().size());
    FUZZ_CHECK(isUpperHex(scrambled));
    FUZZ_CHECK(UnscrambleText(scrambled) == input);
    FUZZ_CHECK(UnscrambleText(fuzz::asciiCase(scrambled, false)) == input);
    FUZZ_CHECK(UnscrambleText(scrambled + u'7') == input);
    FUZZ_CHECK(UnscrambleText(scrambled + u'g') == input);
    if (!scrambled.isEmpty()) {
        QString broken = scrambled;
        broken[qsizetype(size % std::size_t(scrambled.size()))] = u'G';
        FUZZ_CHECK(UnscrambleText(broken).isEmpty());
    }
    return 0;
}
