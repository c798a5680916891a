#include "base/storedoptions.h"

#include "platform/inifile.h"
#include "platform/textrules.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {
const QString Section = QStringLiteral("Settings");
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

// The loader trims values; between double quotes, a separator of blanks, or with
// blanks at its ends, or empty, reads back as it was.
QString quoted(const QString& text) {
    return u'"' + othersToValue(text) + u'"';
}
QString unquoted(QString value) {
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.sliced(1).chopped(1);
    return valueToOthers(value);
}

// Not a value of the file: its values are single lines.
const QString Missing = QStringLiteral("\n");
} // namespace

StoredOptions::StoredOptions(const QString& fileName)
    : path(fileName), ini(IniFile::open(fileName, &movedTo)) {}

StoredOptions::~StoredOptions() = default;

bool StoredOptions::read(const StoredOption<bool>& option, bool fallback) const {
    return ini->readString(Section, QLatin1String(option.key), {}) == On || fallback;
}

int StoredOptions::read(const StoredOption<int>& option, int fallback) const {
    return ini->readInteger(Section, QLatin1String(option.key), fallback);
}

int StoredOptions::read(const StoredOption<int>& option, int fallback, int low, int high) const {
    const int value = read(option, fallback);
    return value >= low && value <= high ? value : fallback;
}

QString StoredOptions::read(const StoredOption<QString>& option, const QString& fallback) const {
    const QString value = ini->readString(Section, QLatin1String(option.key), Missing);
    if (value == Missing) return fallback;
    switch (option.form) {
    case StoredForm::Lines:
        return isAllBlank(value) ? fallback : valueToOthers(value);
    case StoredForm::Quoted:
        return unquoted(value);
    case StoredForm::Text:
        break;
    }
    return value;
}

void StoredOptions::store(const char* key, const QString& value) {
    ini->writeString(Section, QLatin1String(key), value);
    ini->save();
}

void StoredOptions::write(const StoredOption<bool>& option, bool on) {
    store(option.key, on ? On : Off);
}

void StoredOptions::write(const StoredOption<int>& option, int value) {
    store(option.key, QString::number(value));
}

void StoredOptions::write(const StoredOption<QString>& option, const QString& text) {
    switch (option.form) {
    case StoredForm::Lines:
        return store(option.key, othersToValue(text));
    case StoredForm::Quoted:
        return store(option.key, quoted(text));
    case StoredForm::Text:
        break;
    }
    store(option.key, text);
}

void StoredOptions::reset() {
    QFile file(path);
    if (!file.exists() || file.remove()) return;
    throw std::runtime_error("Cannot delete \"" + QDir::toNativeSeparators(path).toStdString() +
                             "\": " + file.errorString().toStdString());
}
