/*
 * Checks that a list of generated passwords keeps the same content in each form it takes: records
 * for a spool, plain lines, a saved list, and copies made from a kept file. Most tests build a
 * BulkGenerator, take its SpoolLayout, write through a ListSink into a QByteArray or a KeptList,
 * and compare the bytes with a list put together here. Where the exact passwords matter,
 * scripted() feeds the generator chosen draws, so the text is known beforehand. Progress and
 * stopping go through a ListControl, which holds a stop token and then a callback.
 */
#include "engine/passwordlist.h"
#include "platform/spoolfile.h"
#include "support/expected.h"
#include "support/files.h"
#include "support/options.h"
#include "support/scriptedsource.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stop_token>
#include <vector>

namespace {

PasswordOptions withLength(int length) {
    PasswordOptions o = defaultPasswordOptions();
    o.length = length;
    return o;
}

// Passwords drawn from the Others line alone.
PasswordOptions othersOnly(const QString& others, int length) {
    PasswordOptions o = withLength(length);
    o.digits = o.lower = o.upper = false;
    o.othersText = others;
    return o;
}

// count passwords of length units from pool, all different, in a fixed order.
QStringList fixedPasswords(const QString& pool, int count, int length) {
    QStringList passwords;
    for (int i = 0; i < count; ++i) {
        QString p;
        // The start moves by 7 from one password to the next, and by one more each time i passes a
        // multiple of the pool size. Within a password the squares of j spread the indexes. With a
        // pool of 4, password 0 takes indexes 0, 1, 0, 1 and password 4 starts at (28 + 0 + 1) % 4
        // = 1.
        for (int j = 0; j < length; ++j)
            p += pool[(i * 7 + j * j + i / pool.size()) % pool.size()];
        passwords << p;
    }
    return passwords;
}

// Sources that make the builder draw values among n, in order.
RandomSourceFactory drawing(std::uint64_t n, const std::vector<std::uint64_t>& values) {
    // The lambda holds the words, so each source it makes begins with the same draws. The tests
    // rely on this when they write one generator out several times and expect the same passwords
    // each time.
    return
        [words = ScriptedSource::wordsDrawing(n, values)] { return std::make_unique<ScriptedSource>(words); };
}

// A generator whose first count passwords are fixed ones, which go to passwords.
BulkGenerator scripted(const PasswordOptions& options, int count, QStringList& passwords) {
    // The draws are listed password after password, in the order in which the builder asks for
    // them. The caller passes an empty list: the passphrase branch appends to it, while the other
    // one replaces it.
    std::vector<std::uint64_t> values;
    if (options.mode == PasswordMode::Passphrase) {
        const QStringList& words = options.wordList->words();
        for (int i = 0; i < count; ++i) {
            QStringList chosen;
            for (int j = 0; j < options.words; ++j) {
                // A passphrase takes one draw a word, and the draw is the index in the word list.
                // With 5 words, passphrase 1 draws 7 % 5 = 2, 8 % 5 = 3 and 11 % 5 = 1.
                values.push_back(std::uint64_t((i * 7 + j * j) % words.size()));
                chosen << words[qsizetype(values.back())];
            }
            passwords << chosen.join(options.separator);
        }
        return BulkGenerator(options, drawing(std::uint64_t(words.size()), values));
    }
    // The builder's own pool gives the order in which it numbers its characters. Looking up each
    // expected character there gives back the draw that yields it.
    const QString pool = PasswordBuilder(options).drawPool();
    passwords = fixedPasswords(pool, count, options.length);
    for (const QChar c : passwords.join(QString()))
        values.push_back(std::uint64_t(pool.indexOf(c)));
    return BulkGenerator(options, drawing(std::uint64_t(pool.size()), values));
}

// Lines of passwords, each followed by lineEnd, in UTF-8.
QByteArray lines(const QStringList& passwords, const char* lineEnd) {
    QByteArray out;
    for (const QString& p : passwords)
        out += p.toUtf8() + lineEnd;
    return out;
}

// A sink that keeps what it is given.
ListSink into(QByteArray& out) {
    // The sink refers to out, so out must outlive it. It appends, so a buffer used twice has to be
    // cleared in between.
    return [&out](QByteArrayView bytes) { out.append(bytes); };
}

// A record read back from a list laid out as layout says.
QString recordAt(const QByteArray& list, const SpoolLayout& layout, quint64 index) {
    const QByteArray record = list.mid(qsizetype(layout.offset(index)), layout.recordBytes());
    if (layout.asciiLines) {
        EXPECT_TRUE(record.endsWith(expected::CrLf)) << index;
        return QString::fromLatin1(record.chopped(2));
    }
    // Outside ASCII a record is raw UTF-16 without a line end, two bytes a unit. The QString
    // copies the units, so it stays valid after record is gone. Indexed lists have no records of
    // one size and must not be read this way.
    return QString(reinterpret_cast<const QChar*>(record.constData()), layout.units);
}

// Passphrases of three words of different lengths, some beyond ASCII.
PasswordOptions passphrases() {
    // Bytes and units differ on purpose: "élan" has four units but five bytes in UTF-8, and the
    // separator has three units but four bytes. A layout that mixed up the two would get its sizes
    // wrong.
    return passphraseOptions(QString::fromUtf8("a\nbb\nélan\nzebra\nx\n"), 3, QString::fromUtf8(" · "));
}

struct ListCase {
    const char* name;
    PasswordOptions options;
    // What asciiLines should be. It is false for passphrases too, although their records already
    // have the form of saved lines.
    bool ascii;
    bool indexed; // passwords of different lengths
};

// One entry for each way a spool can be laid out: lines of one length, raw UTF-16 units, and lines
// of different lengths with an index. Four of the tests below run through them.
const ListCase Lists[] = {
    {"ASCII", withLength(16), true, false},
    {"beyond ASCII", othersOnly(QString::fromUtf8("é€ßa"), 12), false, false},
    {"passphrases", passphrases(), false, true},
};

} // namespace

TEST(PasswordList, RecordsLieWhereTheLayoutSays) {
    const struct {
        const char* name;
        PasswordOptions options;
        SpoolLayout layout;
        // start is 3 where the list opens with a UTF-8 byte-order mark and 0 for raw UTF-16.
        // record is the units plus two for CR LF, 16 + 2 = 18, or twice the units, 16 * 2 = 32.
        qsizetype start, record;
    } cases[] = {
        {"ASCII", withLength(16), {16, true}, 3, 18},
        {"memorable",
         [] {
             PasswordOptions o = withLength(9);
             o.mode = PasswordMode::Memorable;
             o.keyword = "key";
             return o;
         }(),
         {9, true},
         3,
         11},
        {"beyond ASCII", othersOnly(QString::fromUtf8("é€"), 16), {16, false}, 0, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpoolLayout layout = SpoolLayout::of(BulkGenerator(c.options));
        EXPECT_EQ(layout.units, c.layout.units);
        EXPECT_EQ(layout.asciiLines, c.layout.asciiLines);
        EXPECT_EQ(layout.start(), c.start);
        EXPECT_EQ(layout.recordBytes(), c.record);
        EXPECT_EQ(layout.offset(0), quint64(c.start));
        // For the 16 ASCII characters this is 3 + 5 * 18 = 93.
        EXPECT_EQ(layout.offset(5), quint64(c.start + 5 * c.record));
        // Far beyond what 32 bits hold.
        EXPECT_EQ(layout.bytesFor(999'999'999), quint64(c.start) + 999'999'999ull * quint64(c.record));
    }

    // Passphrases lie in the saved form, the longest line (three words of five bytes, two
    // separators of four bytes, CR LF: 25 bytes) bounding the room with the index of ends.
    const SpoolLayout layout = SpoolLayout::of(BulkGenerator(passphrases()));
    EXPECT_TRUE(layout.indexed);
    EXPECT_FALSE(layout.asciiLines);
    EXPECT_EQ(layout.units, 3 * 5 + 2 * 3);
    EXPECT_EQ(layout.longestLine, 25);
    EXPECT_EQ(layout.start(), 3);
    // For passphrases this is an upper bound and not the exact size. Three words of one letter
    // take 3 + 8 + 2 = 13 bytes of the 25 counted for a line; the 8 more are for the entry in the
    // index.
    EXPECT_EQ(layout.bytesFor(999'999'999), 3 + 999'999'999ull * (25 + 8));
}

TEST(PasswordList, WrittenPasswordsReadBackInEveryForm) {
    for (const ListCase& c : Lists) {
        SCOPED_TRACE(c.name);
        QStringList passwords;
        const BulkGenerator bulk = scripted(c.options, 100, passwords);
        const SpoolLayout layout = SpoolLayout::of(bulk);
        ASSERT_EQ(layout.asciiLines, c.ascii);
        ASSERT_EQ(layout.indexed, c.indexed);
        const QByteArray saved = expected::Bom + lines(passwords, "\r\n");

        QByteArray records;
        EXPECT_EQ(writeRecords(bulk, 100, into(records)), 100u);
        // Lines of different lengths can only be held against the bound, while records of one size
        // must fill it to the byte. That exact size is also what makes reading each record by its
        // offset valid.
        if (c.indexed) {
            EXPECT_LE(quint64(records.size()), layout.bytesFor(100));
        } else {
            ASSERT_EQ(quint64(records.size()), layout.bytesFor(100));
            for (quint64 i = 0; i < 100; ++i)
                ASSERT_EQ(recordAt(records, layout, i), passwords[qsizetype(i)]) << i;
        }
        if (c.ascii || c.indexed) {
            EXPECT_EQ(records, saved)
                << "the records of ASCII passwords and of passphrases are the saved list";
        }

        QByteArray stream;
        // Plain lines carry no byte-order mark and end as the caller asks. The saved list below
        // has the mark and CR LF in every case.
        EXPECT_EQ(writeLines(bulk, 100, "\n", into(stream)), 100u);
        EXPECT_EQ(stream, lines(passwords, "\n"));
        QByteArray list;
        EXPECT_EQ(writeSavedList(bulk, 100, into(list)), 100u);
        EXPECT_EQ(list, saved);

        // Kept in a file, read back a record or a run at a time, and copied back, all of it
        // or the first records.
        QTemporaryDir folder;
        KeptList kept(folder.path(), layout);
        // In the ASCII list, 40 bytes are the mark (3), two records of 18 and the first byte of
        // the third. The kept list has to join that record across the two appends.
        kept.append(records.first(40)); // appends need not end with a record
        kept.append(records.sliced(40));
        ASSERT_EQ(kept.count(), 100u);
        EXPECT_EQ(kept.offsetOf(0), quint64(layout.start()));
        // The index one past the last record is allowed and gives the end of the data, so the end
        // of any record is the offset of the next.
        EXPECT_EQ(kept.offsetOf(100), quint64(records.size()));
        for (quint64 i = 0; i < 100; ++i)
            ASSERT_EQ(kept.record(i), passwords[qsizetype(i)]) << i;
        // A run is joined by line feeds, with none after its last password.
        EXPECT_EQ(kept.text(98, 2), passwords[98] + u'\n' + passwords[99]);
        EXPECT_EQ(kept.text(0, 100), passwords.join(u'\n'));
        // 37 takes a prefix that ends in the middle of the list. With 0 the copy still holds the
        // byte-order mark, because an empty list is a saved list too.
        for (const quint64 count : {100, 37, 0}) {
            QByteArray copy;
            EXPECT_EQ(copySpool(kept, count, into(copy)), count);
            EXPECT_EQ(copy, expected::Bom + lines(passwords.first(qsizetype(count)), "\r\n")) << count;
        }
    }
}

TEST(PasswordList, AStopEndsTheWritingAfterABlockAndSaysWhatWasMade) {
    for (const ListCase& c : Lists) {
        SCOPED_TRACE(c.name);
        const BulkGenerator bulk(c.options);
        const SpoolLayout layout = SpoolLayout::of(bulk);
        const quint64 block = bulk.chunkPasswords();
        // Five full blocks and a short one of three passwords, so a complete run reports its
        // progress six times and the last report is the exact count.
        const quint64 count = 5 * block + 3;
        const struct {
            const char* name;
            std::function<quint64(const ListSink&, const ListControl&)> write;
            // Counts the passwords from the bytes written, so that the number a writer returns is
            // checked against its output and not against itself.
            std::function<quint64(const QByteArray&)> passwordsIn;
        } writers[] = {
            {"lines",
             [&](const ListSink& s, const ListControl& k) { return writeLines(bulk, count, "\n", s, k); },
             [](const QByteArray& out) { return quint64(out.count('\n')); }},
            {"records",
             [&](const ListSink& s, const ListControl& k) { return writeRecords(bulk, count, s, k); },
             [&](const QByteArray& out) {
                 if (layout.indexed) return quint64(out.count("\r\n"));
                 // The bytes before the first record do not count. What remains must divide evenly
                 // by the record size, or the writer has cut a password in two.
                 const quint64 bytes = quint64(out.size() - layout.start());
                 EXPECT_EQ(bytes % quint64(layout.recordBytes()), 0u);
                 return bytes / quint64(layout.recordBytes());
             }},
        };
        for (const auto& w : writers) {
            SCOPED_TRACE(w.name);
            // Told after each block, to the end.
            std::vector<quint64> told;
            QByteArray all;
            // A default stop token can never ask for a stop, so this run goes to the end.
            EXPECT_EQ(w.write(into(all), {{}, [&](quint64 done) { told.push_back(done); }}), count);
            EXPECT_EQ(told, (std::vector<quint64>{block, 2 * block, 3 * block, 4 * block, 5 * block, count}));
            EXPECT_EQ(w.passwordsIn(all), count);

            // Stopped during the second block: that block is the last.
            std::stop_source stop;
            told.clear();
            QByteArray part;
            const quint64 made = w.write(into(part), {stop.get_token(), [&](quint64 done) {
                                                          told.push_back(done);
                                                          if (told.size() == 2) stop.request_stop();
                                                      }});
            // The number returned covers the block during whose report the stop came, since its
            // bytes had already gone to the sink.
            EXPECT_EQ(made, 2 * block);
            EXPECT_EQ(told, (std::vector<quint64>{block, 2 * block}));
            EXPECT_EQ(w.passwordsIn(part), made);
        }
    }
}

TEST(PasswordList, ACopyCanBeStoppedAndTellsItsProgress) {
    for (const ListCase& c : Lists) {
        SCOPED_TRACE(c.name);
        const BulkGenerator bulk(c.options);
        const SpoolLayout layout = SpoolLayout::of(bulk);
        // Several blocks of a megabyte.
        const quint64 count = (quint64(3) << 20) / quint64(layout.recordBytes()) + 11;
        QTemporaryDir folder;
        KeptList spool(folder.path(), layout);
        QByteArray records;
        // One run feeds both the spool and records. This generator has no script, so a second run
        // could not be relied on to repeat the passwords, and the expected list has to come from
        // the ones that were kept.
        ASSERT_EQ(writeRecords(bulk, count,
                               [&](QByteArrayView bytes) {
                                   spool.append(bytes);
                                   records.append(bytes);
                               }),
                  count);
        QByteArray saved = expected::Bom;
        if (layout.indexed) {
            saved = records; // the saved form already
        } else {
            // Rebuilds the saved form one record at a time, which checks the block-wise conversion
            // of copySpool against a plain one.
            for (quint64 i = 0; i < count; ++i)
                saved += recordAt(records, layout, i).toUtf8() + expected::CrLf;
        }

        std::vector<quint64> told;
        QByteArray whole;
        EXPECT_EQ(copySpool(spool, count, into(whole), {{}, [&](quint64 done) { told.push_back(done); }}),
                  count);
        ASSERT_GE(told.size(), 3u);
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_EQ(told.back(), count);
        // The comparison is wrapped in EXPECT_TRUE because EXPECT_EQ would print both lists,
        // megabytes of them, on a failure.
        EXPECT_TRUE(whole == saved) << "the saved form of every record";

        // Stopped after its first block: the lines of that block and no more.
        std::stop_source stop;
        QByteArray part;
        const quint64 made =
            copySpool(spool, count, into(part), {stop.get_token(), [&](quint64) { stop.request_stop(); }});
        // The callback asks for the stop in its first call, so the copy must end where the
        // complete run made its first report.
        EXPECT_EQ(made, told.front());
        EXPECT_EQ(quint64(part.count("\r\n")), made);
        EXPECT_TRUE(part.endsWith("\r\n"));
        EXPECT_TRUE(part == saved.first(part.size())) << "the first lines of the saved form";

        // Stopped before it starts: nothing but the byte-order mark.
        part.clear();
        // The token has already been asked to stop, and the callback is an empty function, which
        // copySpool has to accept.
        EXPECT_EQ(copySpool(spool, count, into(part), {stop.get_token(), {}}), 0u);
        EXPECT_EQ(part, expected::Bom);
    }
}

TEST(PasswordList, ASavedSpoolIsTheSavedListForItsOwnerAndAStopLeavesTheOldFile) {
    for (const ListCase& c : Lists) {
        SCOPED_TRACE(c.name);
        QStringList passwords;
        const BulkGenerator bulk = scripted(c.options, 50, passwords);
        const SpoolLayout layout = SpoolLayout::of(bulk);
        QTemporaryDir folder;
        KeptList spool(folder.path(), layout);
        writeRecords(bulk, 50, [&](QByteArrayView bytes) { spool.append(bytes); });

        const QByteArray saved = expected::Bom + lines(passwords, "\r\n");

        const QString path = folder.filePath("list.txt");
        quint64 told = 0;
        EXPECT_TRUE(saveSpooledList(spool, 50, path, {{}, [&](quint64 done) { told = done; }}));
        EXPECT_EQ(told, 50u);
        EXPECT_EQ(readFile(path), saved);
        // Only the owner may read and write the file.
        EXPECT_EQ(fileMode(path), 0600u);

        // A second save copies (a kept list takes one name at the most); a stop leaves the
        // old file as it was.
        const QString again = folder.filePath("again.txt");
        // The old content tells a save that was given up from one that went through: after the
        // stop it must still be there, and after the next save it must be gone.
        writeFile(again, "old");
        std::stop_source stop;
        stop.request_stop();
        EXPECT_FALSE(saveSpooledList(spool, 50, again, {stop.get_token(), {}}));
        EXPECT_EQ(readFile(again), "old");
        EXPECT_TRUE(saveSpooledList(spool, 50, again));
        EXPECT_EQ(readFile(again), saved);
        // Hidden files are listed too, so a temporary file left by the stopped save would show up
        // here, as would a spool that is visible under a name of its own.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"again.txt", "list.txt"}));
    }
}

TEST(PasswordList, AnEditedListIsSavedWithCrLfAfterEveryLine) {
    QTemporaryDir folder;
    const QString path = folder.filePath("edited.txt");
    const struct {
        QString text;
        QByteArray file;
    } cases[] = {
        {"", expected::Bom},
        {"a\nb", expected::Bom + "a\r\nb\r\n"},
        {QString::fromUtf8("é\n\n"), expected::Bom + "\xC3\xA9\r\n\r\n"},
    };
    for (const auto& c : cases) {
        // All cases go to the same path, so the later ones also replace an existing file. A last
        // line without a line end gets one, while a text that already ends in a line feed gains no
        // extra line: two line feeds in, two CR LF out.
        saveListText(path, c.text);
        EXPECT_EQ(readFile(path), c.file) << c.text.toStdString();
        EXPECT_EQ(fileMode(path), 0600u);
    }
}

TEST(SecretBytes, GrowsKeepingItsBytesAndLinesAreUtf8) {
    SecretBytes bytes(2);
    bytes.append("ab");
    bytes.append(QByteArray(1000, 'x'));
    // The text is cut into lines of 3 UTF-16 units and written as UTF-8, so these three units
    // become four bytes before the line end.
    bytes.appendLines(u"\u00e9zz", 3, "\r\n");
    EXPECT_EQ(bytes.view().toByteArray(), QByteArray("ab") + QByteArray(1000, 'x') + "\xC3\xA9zz\r\n");
    // Shrinking keeps the first bytes, and the span looks into the buffer itself. It must not be
    // used once the buffer is moved or grows.
    const std::span<char> head = bytes.resize(2);
    EXPECT_EQ(QByteArray(head.data(), qsizetype(head.size())), "ab");
    const SecretBytes moved(std::move(bytes));
    EXPECT_EQ(moved.view().toByteArray(), "ab");
}
