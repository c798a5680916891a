#include "base/storedoptions.h"

#include "platform/inifile.h"
#include "platform/textrules.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {
const QString Section = QStringLiteral("Settings");
const QString AutoCopyKey = QStringLiteral("AutoCopy");
const QString CharacterSetKey = QStringLiteral("CharacterSet");
const QString LengthKey = QStringLiteral("Length");
const QString On = QStringLiteral("ON");
const QString Off = QStringLiteral("OFF");

// A value is one line of the file, so the line breaks of the Others text are kept as
// U+2029 PARAGRAPH SEPARATOR, which the text field itself never holds: a text of one
// line is stored exactly as it stands, and every text reads back unchanged.
QString othersToValue(QString text) {
    return text.replace(u'\n', QChar::ParagraphSeparator);
}
QString valueToOthers(QString value) {
    return value.replace(QChar::ParagraphSeparator, u'\n');
}
} // namespace

StoredOptions::StoredOptions(const QString& fileName) : path(fileName), ini(IniFile::open(fileName)) {}

StoredOptions::~StoredOptions() = default;

StoredOptions::Values StoredOptions::restored(const Values& defaults) const {
    Values values;
    values.autoCopy = ini->readString(Section, AutoCopyKey, {}) == On || defaults.autoCopy;
    const QString others = ini->readString(Section, CharacterSetKey, {});
    values.others = isAllBlank(others) ? defaults.others : valueToOthers(others);
    values.length = ini->readInteger(Section, LengthKey, defaults.length);
    return values;
}

void StoredOptions::store(const QString& key, const QString& value) {
    ini->writeString(Section, key, value);
    ini->save();
}

void StoredOptions::setLength(int length) {
    store(LengthKey, QString::number(length));
}

void StoredOptions::setOthers(const QString& others) {
    store(CharacterSetKey, othersToValue(others));
}

void StoredOptions::setAutoCopy(bool on) {
    store(AutoCopyKey, on ? On : Off);
}

void StoredOptions::reset() {
    QFile file(path);
    if (!file.exists() || file.remove()) return;
    throw std::runtime_error("Cannot delete \"" + QDir::toNativeSeparators(path).toStdString() +
                             "\": " + file.errorString().toStdString());
}
