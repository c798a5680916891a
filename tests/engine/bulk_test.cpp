/*
 * Runs BulkGenerator and checks what its sink receives: chunks of UTF-16 records or UTF-8 lines,
 * each with the number of passwords in it. Passwords of one length go through collect, which
 * checks each chunk and joins them into one string of units without line ends, so both layouts can
 * be compared or tested for even spread alike. Passphrases vary in length, so their tests split
 * the lines themselves. Other tests inject a failing source, a throwing sink or a thread starter
 * that counts and fails, and check what run returns or throws.
 */
#include "engine/bulk.h"
#include "engine/passphrase.h"
#include "platform/processors.h"
#include "support/expected.h"
#include "support/options.h"
#include "support/scriptedsource.h"
#include "support/threadtools.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

namespace {
PasswordOptions withLength(int length) {
    PasswordOptions o = defaultPasswordOptions();
    o.length = length;
    return o;
}

struct Collected {
    std::u16string units;
    int chunks = 0;
};

// The passwords of a run, one after the other, from its UTF-16 records or from its lines.
Collected collect(const BulkGenerator& bulk, quint64 count, std::stop_token stop = {},
                  PasswordForm form = PasswordForm::utf16Records()) {
    Collected c;
    const quint64 made = bulk.run(
        count, form,
        [&](QByteArrayView chunk, quint64 passwords) {
            std::u16string units;
            if (form.utf16) {
                // Records carry no separators, so a chunk is plain UTF-16 and half its bytes is
                // its number of units.
                units.assign(reinterpret_cast<const char16_t*>(chunk.data()), std::size_t(chunk.size()) / 2);
            } else {
                const QString lineEnd =
                    QString::fromLatin1(form.lineEnd.data(), qsizetype(form.lineEnd.size()));
                QStringList lines = QString::fromUtf8(chunk).split(lineEnd);
                // Splitting "ab\ncd\n" gives "ab", "cd" and an empty last piece. That piece proves
                // the final line end is there, and it must go before the lines are counted.
                EXPECT_TRUE(lines.takeLast().isEmpty()) << "every line ends";
                EXPECT_EQ(quint64(lines.size()), passwords);
                for (const QString& line : std::as_const(lines))
                    EXPECT_EQ(line.size(), bulk.passwordLength());
                // Joining with nothing between drops the line ends, so the units equal those of
                // the record layout and the checks below serve both.
                units = lines.join(QString()).toStdU16String();
            }
            EXPECT_EQ(units.size(), passwords * quint64(bulk.passwordLength()));
            c.units += units;
            ++c.chunks;
        },
        stop);
    // Compares with the count that run returns rather than the one asked for, so it holds for a
    // run stopped early too.
    EXPECT_EQ(made * bulk.passwordLength(), c.units.size());
    return c;
}

// Expects units spread evenly over the default pool, alone and in neighbouring pairs.
void expectUniform(const std::u16string& units) {
    const int n = static_cast<int>(expected::DefaultPool.size());
    // One entry for each possible UTF-16 unit, giving its place in the pool; -1 marks units
    // outside it.
    std::vector<int> index(65536, -1);
    for (int i = 0; i < n; ++i)
        index[expected::DefaultPool[i].unicode()] = i;
    std::vector<double> singles(n), pairs(n * n);
    for (std::size_t i = 0; i < units.size(); ++i) {
        ++singles[index[units[i]]];
        // Pairs do not overlap: units 0 and 1, then 2 and 3. With an even password length none
        // spans two passwords. The cell is first × n + second, so places 1 and 2 in a pool of 86
        // count in cell 88.
        if (i % 2 == 1) ++pairs[index[units[i - 1]] * n + index[units[i]]];
    }
    const auto chiSquare = [](const std::vector<double>& seen) {
        double total = 0, chi2 = 0;
        for (double s : seen)
            total += s;
        // The mean for each cell. For 200,000 passwords of 16 units that is about 37,209 for a
        // single unit and 216 for a pair, enough for the chi-square approximation.
        const double expected = total / seen.size();
        for (double s : seen)
            chi2 += (s - expected) * (s - expected) / expected;
        return chi2;
    };
    // Bounds at about six standard deviations above the mean (k - 1 degrees of freedom).
    EXPECT_LT(chiSquare(singles), 85 + 6 * std::sqrt(2.0 * 85));
    // 86 × 86 cells leave 7,395 degrees of freedom, and the variance is twice that, so the bound
    // is about 8,125.
    EXPECT_LT(chiSquare(pairs), 7395 + 6 * std::sqrt(2.0 * 7395));
}

// Every layout of a run.
const PasswordForm Forms[] = {PasswordForm::utf16Records(), PasswordForm::lines("\n"),
                              PasswordForm::lines("\r\n")};

TEST(BulkGenerator, MakesPassphrasesWithExtrasAsTheBuilderDoes) {
    // The third word has three characters but five bytes in UTF-8, so lengths in units and in
    // bytes differ.
    PasswordOptions o = passphraseOptions(QString::fromUtf8("ab\ncd\n\xC3\xA9t\xC3\xA9"), 3);
    o.phraseDigit = o.phraseSymbol = true;
    o.separators = "-.";
    o.phraseSymbols = QString::fromUtf8("!\xE2\x82\xAC"); // the euro sign: three bytes
    const BulkGenerator bulk(o);
    const PhraseParts parts{{"ab", "cd", QString::fromUtf8("\xC3\xA9t\xC3\xA9")},
                            {"-", "."},
                            {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
                            {"!", QString::fromUtf8("\xE2\x82\xAC")}};
    // Built from the same words, separators, digits and symbols as the options. It gives the
    // entropy to match and tells how a finished phrase can be read as a draw of these parts.
    const PhraseDraw check(parts, 3);
    EXPECT_FALSE(bulk.sameLength());
    EXPECT_DOUBLE_EQ(bulk.entropy(), check.bits());
    for (const PasswordForm form : {PasswordForm::lines("\n"), PasswordForm::lines("\r\n")}) {
        quint64 lines = 0;
        bulk.run(1000, form, [&](QByteArrayView chunk, quint64 passwords) {
            QStringList phrases = QString::fromUtf8(chunk).split(QString::fromLatin1(form.lineEnd));
            EXPECT_TRUE(phrases.takeLast().isEmpty());
            EXPECT_EQ(quint64(phrases.size()), passwords);
            for (const QString& p : std::as_const(phrases)) {
                ++lines;
                const QList<uint> ucs4 = p.toUcs4();
                // Phrases differ in length, so longestBytes is an upper limit here and not the
                // size of each line.
                EXPECT_LE(p.toUtf8().size(), bulk.longestBytes());
                // No reading would mean that the phrase cannot come from these parts. A failed
                // ASSERT leaves only this sink call, and the run goes on.
                ASSERT_EQ(check.readings(std::u32string(ucs4.begin(), ucs4.end()), 1).size(), 1u)
                    << p.toStdString();
            }
        });
        EXPECT_EQ(lines, 1000u);
    }
}
} // namespace

TEST(BulkGenerator, MakesExactlyTheCountInWholePasswordsFromThePool) {
    const BulkGenerator bulk(withLength(16));
    ASSERT_EQ(bulk.passwordLength(), 16);
    for (const PasswordForm& form : Forms) {
        SCOPED_TRACE(form.lineEnd.size());
        // The counts lie around the chunk border: a single password, one short of a chunk, exactly
        // one chunk, and five chunks with a remainder of 7.
        for (const quint64 count :
             {quint64(1), bulk.chunkPasswords() - 1, bulk.chunkPasswords(), 5 * bulk.chunkPasswords() + 7}) {
            SCOPED_TRACE(count);
            const Collected c = collect(bulk, count, {}, form);
            ASSERT_EQ(c.units.size(), count * 16);
            for (const char16_t u : c.units)
                ASSERT_TRUE(expected::DefaultPool.contains(QChar(u)));
        }
    }
}

TEST(BulkGenerator, MemorableAndEmptyOptions) {
    PasswordOptions memorable = withLength(14);
    memorable.mode = PasswordMode::Memorable;
    std::u16string same;
    // Two times the seven letters fill the length of 14 with no room for a digit, so all 1000
    // passwords are the same and the whole output is known.
    for (int i = 0; i < 1000; ++i)
        same += u"BrantelBrantel";
    for (const PasswordForm& form : Forms)
        EXPECT_EQ(collect(BulkGenerator(memorable), 1000, {}, form).units, same) << form.lineEnd.size();

    PasswordOptions none = withLength(8);
    // With every kind of character off there is nothing to draw from: the length is 0 and a run of
    // 1000 yields no units.
    none.digits = none.lower = none.upper = none.others = false;
    const BulkGenerator empty(none);
    EXPECT_EQ(empty.passwordLength(), 0);
    EXPECT_EQ(collect(empty, 1000).units.size(), 0u);
}

TEST(BulkGenerator, CancelStopsAfterTheCurrentChunk) {
    const BulkGenerator bulk(withLength(16));
    std::stop_source cancel;
    int chunks = 0;
    const quint64 made = bulk.run(
        1'000'000'000, PasswordForm::utf16Records(),
        [&](QByteArrayView, quint64) {
            // The stop is asked for from inside the third sink call. That chunk still counts, and
            // no fourth may follow.
            if (++chunks == 3) cancel.request_stop();
        },
        cancel.get_token());
    EXPECT_EQ(chunks, 3);
    // The return value is what the sink was given, not the billion asked for.
    EXPECT_EQ(made, 3 * bulk.chunkPasswords());
}

TEST(BulkGenerator, FailuresOfTheSourceOrTheSinkPropagate) {
    // The source fails before any chunk is complete, so the exception must reach the caller of run
    // without the sink being called.
    const BulkGenerator failing(withLength(16), [] { return std::make_unique<FailingSource>(); });
    int calls = 0;
    EXPECT_THROW(
        failing.run(10'000'000, PasswordForm::lines("\n"), [&](QByteArrayView, quint64) { ++calls; }),
        std::runtime_error);
    EXPECT_EQ(calls, 0);

    const BulkGenerator bulk(withLength(16));
    EXPECT_THROW(bulk.run(10'000'000, PasswordForm::lines("\n"),
                          [](QByteArrayView, quint64) { throw std::runtime_error("disk full"); }),
                 std::runtime_error);
}

TEST(BulkGenerator, AThreadThatCannotStartStopsTheOthersAndPropagates) {
    // The first start, or the last when the others have started and soon wait for the
    // consumer, which never comes.
    const unsigned threads = usableProcessors();
    // With a single usable processor both values are 1 and the same case runs twice.
    for (const unsigned failing : {1u, threads}) {
        SCOPED_TRACE(failing);
        unsigned starts = 0;
        const BulkGenerator bulk(withLength(16), systemRandomFactory(), startFailingAt(failing, starts));
        int calls = 0;
        {
            const Watchdog watchdog(std::chrono::seconds(5)); // a deadlock here aborts the test
            EXPECT_THROW(bulk.run(1'000'000'000, PasswordForm::utf16Records(),
                                  [&](QByteArrayView, quint64) { ++calls; }),
                         std::system_error);
        }
        // The count ends at the start that failed: no further thread is tried after it.
        EXPECT_EQ(starts, failing);
        EXPECT_EQ(calls, 0);
    }
}

TEST(BulkGenerator, StartsAGeneratingThreadForEachProcessorItMayUse) {
    // Under an affinity of one processor (as taskset -c 0 gives), one generating thread:
    // more would only take turns on it. Counted on a thread of its own, so that this one
    // keeps its processors.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    // The process may not be allowed on processor 0, and pinning to a processor outside its set
    // would fail. With 4 to 7 allowed, this stops at 4.
    while (!CPU_ISSET(first, &all))
        ++first;
    for (const bool pinned : {true, false}) {
        SCOPED_TRACE(pinned);
        unsigned starts = 0;
        unsigned usable = 0;
        std::thread([&] {
            if (pinned) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(first, &one);
                // A pid of 0 means the calling thread, so only this helper is pinned; threads it
                // starts inherit the mask.
                ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
            }
            // Must be read on this thread and after the pinning, since the affinity belongs to the
            // thread.
            usable = usableProcessors();
            const BulkGenerator bulk(withLength(16), systemRandomFactory(),
                                     startFailingAt(0, starts)); // none fails
            bulk.run(1'000'000, PasswordForm::lines("\n"), [](QByteArrayView, quint64) {});
        }).join();
        // Only the pinned round has a number known beforehand. The other one relies on the
        // comparison of starts with usable.
        if (pinned) {
            EXPECT_EQ(usable, 1u);
        }
        EXPECT_EQ(starts, usable);
    }
}

TEST(BulkGenerator, OutputIsUniformOverThePoolAndOverNeighbouringPairs) {
    // On the real source. A byte reduced modulo 86 would give the first 84 units 3/256 and
    // the last two 2/256, a chi-square near 2,300 here; a slip in taking several draws from
    // one word would show in the pairs.
    // The records and the lines are made by different loops: each is checked.
    for (const PasswordForm& form : {PasswordForm::utf16Records(), PasswordForm::lines("\n")})
        expectUniform(collect(BulkGenerator(withLength(16)), 200'000, {}, form).units);
}

TEST(BulkLines, AsciiAndWiderTextBecomeUtf8Lines) {
    const auto lines = [](std::u16string_view records, qsizetype length, std::string_view lineEnd) {
        // Room for the worst case: three bytes for each unit and two for each line end. A
        // surrogate pair takes four bytes for its two units, so it fits. For "abcdef" in records
        // of 3 that is 18 + 4 = 22.
        QByteArray out(qsizetype(records.size()) * 3 + qsizetype(records.size()) / length * 2, '?');
        // The call returns the bytes written, 10 of the 22 for "abcdef" with "\r\n", and the
        // filler after them is cut off.
        out.truncate(writeUtf8Lines(records, length, lineEnd, out.data()));
        return out;
    };
    EXPECT_EQ(lines(u"abcdef", 3, "\r\n"), QByteArray("abc\r\ndef\r\n"));
    // A surrogate pair inside one record is one character; a lone half becomes U+FFFD.
    EXPECT_EQ(lines(u"\u00e9\U0001F600"
                    u"\xD83Dxy",
                    3, "\n"),
              QByteArray("\xC3\xA9\xF0\x9F\x98\x80\n\xEF\xBF\xBDxy\n"));
}

TEST(BulkGenerator, PassphrasesComeAsWholeLinesOfDifferentLengthsFromEveryWordAlike) {
    const QStringList list = {"a", "bb", "ccc", "dddd", QString::fromUtf8("éé")};
    const BulkGenerator bulk(passphraseOptions(list.join(u'\n'), 4));
    EXPECT_FALSE(bulk.sameLength());
    // Four times the longest word, "dddd", and three separators make 19. The accented word is two
    // units but four bytes, so the byte limit is 19 as well.
    EXPECT_EQ(bulk.passwordLength(), 4 * 4 + 3);
    EXPECT_EQ(bulk.longestBytes(), 4 * 4 + 3);
    for (const std::string_view lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd.size());
        // Three full chunks and a remainder of 5 make the four sink calls expected below.
        const quint64 count = 3 * bulk.chunkPasswords() + 5;
        std::map<QString, double> seen;
        quint64 lines = 0;
        int chunks = 0;
        const quint64 made =
            bulk.run(count, PasswordForm::lines(lineEnd), [&](QByteArrayView chunk, quint64 passwords) {
                ++chunks;
                QStringList phrases = QString::fromUtf8(chunk).split(
                    QString::fromLatin1(lineEnd.data(), qsizetype(lineEnd.size())));
                EXPECT_TRUE(phrases.takeLast().isEmpty()) << "every line ends";
                EXPECT_EQ(quint64(phrases.size()), passwords);
                lines += quint64(phrases.size());
                for (const QString& phrase : std::as_const(phrases)) {
                    // No word in the list holds a hyphen, so splitting gives back exactly the four
                    // words drawn.
                    const QStringList words = phrase.split(u'-');
                    ASSERT_EQ(words.size(), 4) << phrase.toStdString();
                    for (const QString& w : words)
                        ++seen[w];
                }
            });
        EXPECT_EQ(made, count);
        EXPECT_EQ(lines, count);
        EXPECT_EQ(chunks, 4);
        // On the real source, every word alike: 4 degrees of freedom, about six standard
        // deviations above the mean.
        ASSERT_EQ(seen.size(), std::size_t(list.size()));
        // Each phrase holds four words out of five, so a word is due 0.8 times per phrase.
        const double expected = 4.0 * double(count) / list.size();
        double chi2 = 0;
        for (const auto& [word, times] : seen)
            chi2 += (times - expected) * (times - expected) / expected;
        EXPECT_LT(chi2, 4 + 6 * std::sqrt(8.0));
    }
}
