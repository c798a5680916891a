#include "engine/passwordlist.h"
#include "platform/spoolfile.h"
#include "support/expected.h"
#include "support/files.h"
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
        for (int j = 0; j < length; ++j)
            p += pool[(i * 7 + j * j + i / pool.size()) % pool.size()];
        passwords << p;
    }
    return passwords;
}

// Sources that make the builder draw the units of text from pool, in order.
RandomSourceFactory drawing(const QString& pool, const QString& text) {
    const auto n = std::uint64_t(pool.size());
    const int k = UniformDraws<>(n).drawsPerWord();
    std::uint64_t m = 1;
    for (int i = 0; i < k; ++i)
        m *= n;
    std::vector<std::uint64_t> words;
    for (qsizetype first = 0; first < text.size(); first += k) {
        unsigned __int128 value = 0;
        for (int i = 0; i < k; ++i)
            value = value * n + std::uint64_t(first + i < text.size() ? pool.indexOf(text[first + i]) : 0);
        words.push_back(ScriptedSource::wordFor(value, m));
    }
    return [words] { return std::make_unique<ScriptedSource>(words); };
}

// A generator whose first count passwords are fixed ones, which go to passwords.
BulkGenerator scripted(const PasswordOptions& options, int count, QStringList& passwords) {
    const QString pool = PasswordBuilder(options).drawPool();
    passwords = fixedPasswords(pool, count, options.length);
    return BulkGenerator(options, drawing(pool, passwords.join(QString())));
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
    return [&out](QByteArrayView bytes) { out.append(bytes); };
}

// A record read back from a list laid out as layout says.
QString recordAt(const QByteArray& list, const SpoolLayout& layout, quint64 index) {
    const QByteArray record = list.mid(qsizetype(layout.offset(index)), layout.recordBytes());
    if (layout.asciiLines) {
        EXPECT_TRUE(record.endsWith(expected::CrLf)) << index;
        return QString::fromLatin1(record.chopped(2));
    }
    return QString(reinterpret_cast<const QChar*>(record.constData()), layout.units);
}

struct ListCase {
    const char* name;
    PasswordOptions options;
    bool ascii;
};

const ListCase Lists[] = {
    {"ASCII", withLength(16), true},
    {"beyond ASCII", othersOnly(QString::fromUtf8("é€ßa"), 12), false},
};

} // namespace

TEST(PasswordList, RecordsLieWhereTheLayoutSays) {
    const struct {
        const char* name;
        PasswordOptions options;
        SpoolLayout layout;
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
        EXPECT_EQ(layout.offset(5), quint64(c.start + 5 * c.record));
        // Far beyond what 32 bits hold.
        EXPECT_EQ(layout.bytesFor(999'999'999), quint64(c.start) + 999'999'999ull * quint64(c.record));
    }
}

TEST(PasswordList, WrittenPasswordsReadBackInEveryForm) {
    for (const ListCase& c : Lists) {
        SCOPED_TRACE(c.name);
        QStringList passwords;
        const BulkGenerator bulk = scripted(c.options, 100, passwords);
        const SpoolLayout layout = SpoolLayout::of(bulk);
        ASSERT_EQ(layout.asciiLines, c.ascii);
        const QByteArray saved = expected::Bom + lines(passwords, "\r\n");

        QByteArray records;
        EXPECT_EQ(writeRecords(bulk, 100, into(records)), 100u);
        ASSERT_EQ(quint64(records.size()), layout.bytesFor(100));
        for (quint64 i = 0; i < 100; ++i)
            ASSERT_EQ(recordAt(records, layout, i), passwords[qsizetype(i)]) << i;
        if (c.ascii) {
            EXPECT_EQ(records, saved) << "the records of ASCII passwords are the saved list";
        }

        QByteArray stream;
        EXPECT_EQ(writeLines(bulk, 100, "\n", into(stream)), 100u);
        EXPECT_EQ(stream, lines(passwords, "\n"));
        QByteArray list;
        EXPECT_EQ(writeSavedList(bulk, 100, into(list)), 100u);
        EXPECT_EQ(list, saved);

        // Kept in a file and copied back, all of it or the first records.
        QTemporaryDir folder;
        SpoolFile spool(folder.path());
        spool.append(records);
        for (const quint64 count : {100, 37, 0}) {
            QByteArray copy;
            EXPECT_EQ(copySpool(spool, layout, count, into(copy)), count);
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
        const quint64 count = 5 * block + 3;
        const struct {
            const char* name;
            std::function<quint64(const ListSink&, const ListControl&)> write;
            std::function<quint64(const QByteArray&)> passwordsIn;
        } writers[] = {
            {"lines",
             [&](const ListSink& s, const ListControl& k) { return writeLines(bulk, count, "\n", s, k); },
             [](const QByteArray& out) { return quint64(out.count('\n')); }},
            {"records",
             [&](const ListSink& s, const ListControl& k) { return writeRecords(bulk, count, s, k); },
             [&](const QByteArray& out) {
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
        SpoolFile spool(folder.path());
        QByteArray records;
        ASSERT_EQ(writeRecords(bulk, count,
                               [&](QByteArrayView bytes) {
                                   spool.append(bytes);
                                   records.append(bytes);
                               }),
                  count);
        QByteArray saved = expected::Bom;
        for (quint64 i = 0; i < count; ++i)
            saved += recordAt(records, layout, i).toUtf8() + expected::CrLf;

        std::vector<quint64> told;
        QByteArray whole;
        EXPECT_EQ(
            copySpool(spool, layout, count, into(whole), {{}, [&](quint64 done) { told.push_back(done); }}),
            count);
        ASSERT_GE(told.size(), 3u);
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_EQ(told.back(), count);
        EXPECT_TRUE(whole == saved) << "the saved form of every record";

        // Stopped after its first block: the lines of that block and no more.
        std::stop_source stop;
        QByteArray part;
        const quint64 made = copySpool(spool, layout, count, into(part),
                                       {stop.get_token(), [&](quint64) { stop.request_stop(); }});
        EXPECT_EQ(made, told.front());
        EXPECT_EQ(quint64(part.count("\r\n")), made);
        EXPECT_TRUE(part.endsWith("\r\n"));
        EXPECT_TRUE(part == saved.first(part.size())) << "the first lines of the saved form";

        // Stopped before it starts: nothing but the byte-order mark.
        part.clear();
        EXPECT_EQ(copySpool(spool, layout, count, into(part), {stop.get_token(), {}}), 0u);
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
        SpoolFile spool(folder.path());
        writeRecords(bulk, 50, [&](QByteArrayView bytes) { spool.append(bytes); });

        const QByteArray saved = expected::Bom + lines(passwords, "\r\n");

        const QString path = folder.filePath("list.txt");
        quint64 told = 0;
        EXPECT_TRUE(saveSpooledList(spool, layout, 50, path, {{}, [&](quint64 done) { told = done; }}));
        EXPECT_EQ(told, 50u);
        EXPECT_EQ(readFile(path), saved);
        EXPECT_EQ(fileMode(path), 0600u);

        // A second save copies (a kept list takes one name at the most); a stop leaves the
        // old file as it was.
        const QString again = folder.filePath("again.txt");
        writeFile(again, "old");
        std::stop_source stop;
        stop.request_stop();
        EXPECT_FALSE(saveSpooledList(spool, layout, 50, again, {stop.get_token(), {}}));
        EXPECT_EQ(readFile(again), "old");
        EXPECT_TRUE(saveSpooledList(spool, layout, 50, again));
        EXPECT_EQ(readFile(again), saved);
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
        saveListText(path, c.text);
        EXPECT_EQ(readFile(path), c.file) << c.text.toStdString();
        EXPECT_EQ(fileMode(path), 0600u);
    }
}

TEST(SecretBytes, GrowsKeepingItsBytesAndLinesAreUtf8) {
    SecretBytes bytes(2);
    bytes.append("ab");
    bytes.append(QByteArray(1000, 'x'));
    bytes.appendLines(u"\u00e9zz", 3, "\r\n");
    EXPECT_EQ(bytes.view().toByteArray(), QByteArray("ab") + QByteArray(1000, 'x') + "\xC3\xA9zz\r\n");
    const std::span<char> head = bytes.resize(2);
    EXPECT_EQ(QByteArray(head.data(), qsizetype(head.size())), "ab");
    const SecretBytes moved(std::move(bytes));
    EXPECT_EQ(moved.view().toByteArray(), "ab");
}
