// The word list reader and the passphrases drawn from what it reads: any bytes either
// give a list or are refused with a reason, a list holds two or more distinct words that
// are neither empty nor padded and hold no control character, and a passphrase of them is one
// line no longer than the builder says.

#include "engine/passwordbuilder.h"
#include "engine/wordlist.h"
#include "fuzzsupport.h"

#include <QSet>

#include <optional>
#include <stdexcept>

namespace {
// Draws the same few words each time: what is drawn does not matter here, only where.
class CountingSource : public RandomSource {
public:
    void fill(std::span<std::byte> out) override {
        for (std::byte& b : out)
            b = std::byte(next++ * 37);
    }

private:
    unsigned next = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile file;
    const QByteArray input = fuzz::bytes(data, size);
    std::optional<WordList> list;
    try {
        list.emplace(WordList::load(file.hold(input)));
    } catch (const std::runtime_error& e) {
        const QString reason = QString::fromUtf8(e.what());
        FUZZ_CHECK(reason.endsWith(" is not UTF-8 text.") ? !fuzz::isUtf8(input)
                                                          : reason.contains(" holds "));
        return 0;
    }
    FUZZ_CHECK(fuzz::isUtf8(input));
    FUZZ_CHECK(list->size() >= 2);
    QSet<QString> seen;
    qsizetype longest = 0;
    bool ascii = true;
    for (const QString& word : list->words()) {
        FUZZ_CHECK(!word.isEmpty() && word.front().unicode() > 32 && word.back().unicode() > 32);
        FUZZ_CHECK(
            std::ranges::none_of(word, [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; }));
        FUZZ_CHECK(!seen.contains(word));
        seen.insert(word);
        longest = std::max(longest, word.size());
        ascii = ascii && std::ranges::all_of(word, [](QChar c) { return c.unicode() < 0x80; });
    }

    PasswordOptions options = defaultPasswordOptions();
    options.mode = PasswordMode::Passphrase;
    options.words = 3;
    options.separator = QStringLiteral("\r\n ");
    options.capitalise = input.size() % 2 == 1;
    options.wordList = std::make_shared<const WordList>(*list);
    PasswordBuilder builder(options);
    FUZZ_CHECK(builder.ascii() == ascii);
    FUZZ_CHECK(builder.length() == 3 * longest + 2); // the separator without its line breaks
    CountingSource source;
    const QString phrase = builder.next(source);
    FUZZ_CHECK(!phrase.isEmpty() && phrase.size() <= builder.length());
    FUZZ_CHECK(!phrase.contains(u'\n') && !phrase.contains(u'\r')); // one line, whatever the separator
    QByteArray bytes(builder.longestBytes(), '\0');
    const char* end = builder.write(source, bytes.data());
    FUZZ_CHECK(end - bytes.constData() <= builder.longestBytes());
    FUZZ_CHECK(fuzz::isUtf8(QByteArrayView(bytes.constData(), end - bytes.constData())));
    return 0;
}
