#include "engine/wordlist.h"

#include "platform/textrules.h"
#include "platform/userfile.h"

#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

// The C0 controls, DEL and the C1 controls: never part of a word.
bool isControl(char16_t u) {
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

QString listName(const QString& name) {
    return name.isEmpty() ? QStringLiteral("the word list")
                          : QStringLiteral("the word list \"%1\"").arg(name);
}

// The first format character (Unicode's class Cf) of word, or 0 when it has none.
char32_t formatCharacterIn(QStringView word) {
    for (qsizetype i = 0; i < word.size(); ++i) {
        char32_t c = word[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < word.size() && word[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(word[i].unicode(), word[i + 1].unicode());
            ++i;
        }
        if (QChar::category(c) == QChar::Other_Format) return c;
    }
    return 0;
}

// A hash of word whose every bit depends on every unit (a 64-bit FNV-1a, then the
// finaliser of SplitMix64).
std::uint64_t hashOf(QStringView word) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const QChar c : word)
        h = (h ^ c.unicode()) * 0x100000001b3u;
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9u;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebu;
    return h ^ (h >> 31);
}

bool isByteOrderMark(char16_t u) {
    return u == 0xFEFF;
}

// Where a line's word starts and ends: after a leading column of dice digits and a tab,
// if there is one, and without the blanks around it. Char is a UTF-16 unit or a UTF-8
// byte: every character these rules look at is ASCII, and in UTF-8 no byte of a longer
// character is below 0x80.
template <typename Char> void wordOf(const Char* line, qsizetype size, qsizetype& from, qsizetype& to) {
    from = 0;
    to = size;
    while (from < to && unsigned(line[from]) <= 32)
        ++from;
    qsizetype digits = from;
    while (digits < to && line[digits] >= '1' && line[digits] <= '6')
        ++digits;
    if (digits > from && digits < to && line[digits] == '\t') from = digits + 1;
    while (from < to && unsigned(line[from]) <= 32)
        ++from;
    while (to > from && unsigned(line[to - 1]) <= 32)
        --to;
}

} // namespace

// Gathers the distinct words of a list. Each word is written at the end of the list's
// text, checked and composed there; once all are in, the repeats are found by sorting the
// words' hashes (which reads the words once, in order, where a table of the words seen so
// far would be read at random for each word: many times slower for a list of millions),
// and the text is closed up over them, so that each word stays at its first line.
class WordListReader {
public:
    WordListReader(qsizetype lengthHint, qsizetype linesHint, const QString& name) : name(name) {
        list.text.reserve(lengthHint);
        list.starts.reserve(std::size_t(linesHint) + 1);
    }

    // Appends the word of a line in UTF-16.
    void add(QStringView word, qsizetype lineNumber) {
        bool ascii = true;
        for (const QChar c : word)
            ascii = ascii && c.unicode() < 0x80;
        const qsizetype start = list.text.size();
        list.text.append(word);
        keep(start, lineNumber, ascii);
    }

    // Appends the word of a line in UTF-8; false when its bytes are not UTF-8.
    bool add(const char* word, qsizetype size, qsizetype lineNumber) {
        bool ascii = true;
        for (qsizetype i = 0; i < size; ++i)
            ascii = ascii && static_cast<unsigned char>(word[i]) < 0x80;
        const qsizetype start = list.text.size();
        if (ascii) {
            list.text.append(QLatin1StringView(word, size));
        } else {
            // UTF-8 takes at least as many bytes as UTF-16 takes units.
            list.text.resize(start + size);
            QChar* end = decoder.appendToBuffer(list.text.data() + start, QByteArrayView(word, size));
            if (decoder.hasError()) return false;
            list.text.truncate(end - list.text.constData());
        }
        keep(start, lineNumber, ascii);
        return true;
    }

    WordList finish() {
        dropRepeats();
        if (list.size() < 2) {
            QString named = listName(name);
            named[0] = u'T';
            throw std::runtime_error(
                (named + (list.size() == 0
                              ? QStringLiteral(" holds no word.")
                              : QStringLiteral(" holds only one word; a passphrase needs two or more.")))
                    .toStdString());
        }
        // Dice digits and repeated words leave much unused; a few line breaks do not.
        if (list.text.capacity() > list.text.size() / 4 * 5 + 64) list.text.squeeze();
        if (list.starts.capacity() > list.starts.size() / 4 * 5 + 64) list.starts.shrink_to_fit();
        return std::move(list);
    }

private:
    void keep(qsizetype start, qsizetype lineNumber, bool ascii) {
        const QStringView word = QStringView(list.text).sliced(start);
        if (std::ranges::any_of(word, [](QChar c) { return isControl(c.unicode()); })) refuse(lineNumber);
        if (!ascii) {
            if (const char32_t format = formatCharacterIn(word))
                refuse(lineNumber,
                       QStringLiteral(" holds a format character (U+%1) in its word.")
                           .arg(QString::number(uint(format), 16).toUpper().rightJustified(4, u'0')));
            // Below U+0300 nothing combines and nothing decomposes: such a word is composed.
            if (std::ranges::any_of(word, [](QChar c) { return c.unicode() >= 0x300; })) {
                const QString composed = word.toString().normalized(QString::NormalizationForm_C);
                if (composed != word) {
                    list.text.truncate(start);
                    list.text.append(composed);
                }
            }
        }
        list.starts.push_back(std::uint32_t(list.text.size()));
    }

    // Sorts keys: first by their top bits into buckets (one pass over them), then each
    // bucket on its own, small enough to be sorted in the processor's cache.
    static void sortKeys(std::vector<std::uint64_t>& keys) {
        constexpr int TopBits = 12;
        constexpr std::size_t Buckets = std::size_t(1) << TopBits;
        std::vector<std::size_t> next(Buckets + 1, 0);
        for (const std::uint64_t key : keys)
            ++next[(key >> (64 - TopBits)) + 1];
        for (std::size_t b = 1; b <= Buckets; ++b)
            next[b] += next[b - 1];
        const std::vector<std::size_t> bounds = next;
        std::vector<std::uint64_t> sorted(keys.size());
        for (const std::uint64_t key : keys)
            sorted[next[key >> (64 - TopBits)]++] = key;
        for (std::size_t b = 0; b < Buckets; ++b)
            std::sort(sorted.begin() + std::ptrdiff_t(bounds[b]),
                      sorted.begin() + std::ptrdiff_t(bounds[b + 1]));
        keys.swap(sorted);
    }

    // Leaves each word once, at its first line.
    void dropRepeats() {
        const std::size_t count = std::size_t(list.size());
        if (count < 2) return;
        // Each key: the word's hash in the high bits, its number in the low ones. Sorted,
        // the keys of equal words are neighbours, the first line first.
        const int numberBits = std::bit_width(count);
        const std::uint64_t numberMask = (std::uint64_t(1) << numberBits) - 1;
        std::vector<std::uint64_t> keys(count);
        for (std::size_t i = 0; i < count; ++i)
            keys[i] = (hashOf(list.word(qsizetype(i))) & ~numberMask) | i;
        sortKeys(keys);
        std::vector<bool> repeat(count, false);
        bool any = false;
        for (std::size_t run = 0; run < count;) {
            std::size_t end = run + 1;
            while (end < count && (keys[end] & ~numberMask) == (keys[run] & ~numberMask))
                ++end;
            // Equal hashes: mostly the same word, rarely two words that share the hash.
            for (std::size_t i = run + 1; i < end; ++i) {
                const QStringView word = list.word(qsizetype(keys[i] & numberMask));
                for (std::size_t j = run; j < i && !repeat[keys[i] & numberMask]; ++j)
                    if (!repeat[keys[j] & numberMask] && list.word(qsizetype(keys[j] & numberMask)) == word)
                        repeat[keys[i] & numberMask] = any = true;
            }
            run = end;
        }
        keys = {};
        if (!any) return;
        // Closes the text up over the repeats; what is kept only ever moves towards the start.
        char16_t* text = reinterpret_cast<char16_t*>(list.text.data());
        std::size_t kept = 0;
        std::uint32_t to = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (repeat[i]) continue;
            const std::uint32_t from = list.starts[i], size = list.starts[i + 1] - from;
            std::memmove(text + to, text + from, size * sizeof(char16_t));
            list.starts[kept++] = to;
            to += size;
        }
        list.starts[kept] = to;
        list.starts.resize(kept + 1);
        list.text.truncate(to);
    }

    [[noreturn]] void
    refuse(qsizetype lineNumber,
           const QString& what = QStringLiteral(" holds a control character in its word.")) {
        throw std::runtime_error(
            (QStringLiteral("Line %1 of ").arg(lineNumber) + listName(name) + what).toStdString());
    }

    WordList list;
    QString name;
    // Each word on its own, a byte-order mark at its start kept (and refused as a format character).
    QStringDecoder decoder{QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
};

namespace {

// Calls word(from, to, lineNumber) for each line of text (lines end at LF, CR LF or a
// lone CR) that holds a word; false as soon as word returns false.
template <typename Char, typename Word> bool forEachWord(const Char* text, qsizetype size, Word&& word) {
    qsizetype lineNumber = 0;
    for (qsizetype from = 0; from < size;) {
        qsizetype end = from;
        while (end < size && text[end] != '\n' && text[end] != '\r')
            ++end;
        ++lineNumber;
        qsizetype first, last;
        wordOf(text + from, end - from, first, last);
        if (first < last && !word(text + from + first, last - first, lineNumber)) return false;
        from = end + (end + 1 < size && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    }
    return true;
}

template <typename Char> qsizetype lineBreaks(const Char* text, qsizetype size) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < size; ++i)
        count += text[i] == '\n' || text[i] == '\r';
    return count;
}

} // namespace

QStringList WordList::words() const {
    QStringList all;
    all.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        all.append(word(i).toString());
    return all;
}

WordList WordList::fromText(QStringView text, const QString& name) {
    // Word starts are kept in 32 bits; a word list file is far shorter.
    if (text.size() > qsizetype(UINT32_MAX)) throw std::runtime_error("The word list is too long.");
    while (!text.isEmpty() && isByteOrderMark(text.front().unicode()))
        text = text.sliced(1);
    const auto* units = reinterpret_cast<const char16_t*>(text.data());
    WordListReader reader(text.size(), lineBreaks(units, text.size()) + 1, name);
    forEachWord(units, text.size(), [&](const char16_t* word, qsizetype size, qsizetype lineNumber) {
        reader.add(QStringView(word, size), lineNumber);
        return true;
    });
    return reader.finish();
}

WordList WordList::load(const QString& path) {
    QByteArray bytes = readUserFile(path, MaxBytes, "word list");
    QByteArrayView text(bytes);
    while (text.startsWith(QByteArrayView(Utf8ByteOrderMark.data(), qsizetype(Utf8ByteOrderMark.size()))))
        text = text.sliced(qsizetype(Utf8ByteOrderMark.size()));
    const auto notUtf8 = [&] {
        return std::runtime_error("The word list \"" + path.toStdString() + "\" is not UTF-8 text.");
    };
    // Bytes that no word holds (blanks, dice digits) are ASCII, and so never wrong UTF-8.
    WordListReader reader(text.size(), lineBreaks(text.data(), text.size()) + 1, path);
    if (!forEachWord(text.data(), text.size(), [&](const char* word, qsizetype size, qsizetype lineNumber) {
            return reader.add(word, size, lineNumber);
        }))
        throw notUtf8();
    bytes = {}; // the words are in the reader's text now
    return reader.finish();
}
