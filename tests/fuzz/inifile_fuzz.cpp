// The settings file loader: any bytes either load or are refused as not UTF-8, and a
// loaded file is in a stable form: its saved bytes load to the same content and save
// to the same bytes again.

#include "fuzzsupport.h"
#include "platform/inifile.h"
#include "platform/textrules.h"

#include <QStringList>

#include <optional>
#include <stdexcept>

namespace {

const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// Section and key of every "key=value" line of a saved file, in order.
QList<std::pair<QString, QString>> namesOf(const QByteArray& saved) {
    QList<std::pair<QString, QString>> names;
    QString section;
    for (const QString& line :
         QString::fromUtf8(saved.sliced(ByteOrderMark.size())).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = line.sliced(1, line.size() - 2);
        else if (const qsizetype equals = line.indexOf(u'='); equals >= 0)
            names.append({section, line.first(equals)});
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile file;
    const QByteArray input = fuzz::bytes(data, size);
    std::optional<IniFile> loaded;
    try {
        loaded.emplace(file.hold(input));
    } catch (const std::runtime_error&) {
        FUZZ_CHECK(!fuzz::isUtf8(input)); // only bytes that are not UTF-8 are refused
        return 0;
    }
    FUZZ_CHECK(fuzz::isUtf8(input));

    const QByteArray saved = loaded->toBytes();
    FUZZ_CHECK(saved.startsWith(ByteOrderMark));
    const IniFile again(file.hold(saved));
    FUZZ_CHECK(again.toBytes() == saved);
    // The same values under the same names, read either way.
    const QString missing = QStringLiteral("\n"); // no value holds a line break
    for (const auto& [section, key] : namesOf(saved)) {
        const QString value = loaded->readString(section, key, missing);
        FUZZ_CHECK(value != missing);
        FUZZ_CHECK(again.readString(section, key, missing) == value);
        FUZZ_CHECK(again.readInteger(section, key, -7) == loaded->readInteger(section, key, -7));
    }

    // A value written in memory reads back as written.
    IniFile changed(file.hold(saved));
    const QString value = QString::fromUtf8(input.left(16)).remove(u'\r').remove(u'\n');
    changed.writeString(QStringLiteral("Settings"), QStringLiteral("Others"), value);
    FUZZ_CHECK(changed.readString(QStringLiteral("Settings"), QStringLiteral("others"), missing) == value);

    // As written (profiles.ini), every byte stays until something changes; a change
    // reads back as written, and from the file as the loader trims it.
    IniFile mine(file.hold(input), IniFile::Form::AsWritten);
    FUZZ_CHECK(mine.toBytes() == input);
    const QString section = mine.sectionNames().value(0, QStringLiteral("Settings"));
    mine.writeString(section, QStringLiteral("Rules"), value);
    FUZZ_CHECK(mine.readString(section, QStringLiteral("rules"), missing) == value);
    const IniFile reread(file.hold(mine.toBytes()), IniFile::Form::AsWritten);
    FUZZ_CHECK(reread.readString(section, QStringLiteral("Rules"), missing) == trimBlanks(value));
    return 0;
}
