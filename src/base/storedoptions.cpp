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
const QString NoLookAlikesKey = QStringLiteral("NoLookAlikes");
const QString EachClassKey = QStringLiteral("EachClass");
const QString WordsKey = QStringLiteral("PassphraseWords");
const QString SeparatorKey = QStringLiteral("PassphraseSeparator");
const QString CapitaliseKey = QStringLiteral("PassphraseCapitalise");
const QString WordListKey = QStringLiteral("PassphraseWordList");
const QString ClipboardSecondsKey = QStringLiteral("ClipboardSeconds");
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

StoredOptions::StoredOptions(const QString& fileName) : path(fileName), ini(IniFile::open(fileName)) {}

StoredOptions::~StoredOptions() = default;

StoredOptions::Values StoredOptions::restored(const Values& defaults) const {
    Values values;
    values.autoCopy = isOn(AutoCopyKey) || defaults.autoCopy;
    const QString others = ini->readString(Section, CharacterSetKey, {});
    values.others = isAllBlank(others) ? defaults.others : valueToOthers(others);
    values.length = ini->readInteger(Section, LengthKey, defaults.length);
    values.noLookAlikes = isOn(NoLookAlikesKey) || defaults.noLookAlikes;
    values.eachClass = isOn(EachClassKey) || defaults.eachClass;
    values.words = ini->readInteger(Section, WordsKey, defaults.words);
    const QString separator = ini->readString(Section, SeparatorKey, Missing);
    values.separator = separator == Missing ? defaults.separator : unquoted(separator);
    values.capitalise = isOn(CapitaliseKey) || defaults.capitalise;
    values.wordList = ini->readString(Section, WordListKey, defaults.wordList);
    const int seconds = ini->readInteger(Section, ClipboardSecondsKey, defaults.clipboardSeconds);
    values.clipboardSeconds =
        seconds >= 0 && seconds <= MaxClipboardSeconds ? seconds : defaults.clipboardSeconds;
    return values;
}

bool StoredOptions::isOn(const QString& key) const {
    return ini->readString(Section, key, {}) == On;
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

void StoredOptions::storeSwitch(const QString& key, bool on) {
    store(key, on ? On : Off);
}

void StoredOptions::setAutoCopy(bool on) {
    storeSwitch(AutoCopyKey, on);
}

void StoredOptions::setNoLookAlikes(bool on) {
    storeSwitch(NoLookAlikesKey, on);
}

void StoredOptions::setEachClass(bool on) {
    storeSwitch(EachClassKey, on);
}

void StoredOptions::setWords(int words) {
    store(WordsKey, QString::number(words));
}

void StoredOptions::setSeparator(const QString& separator) {
    store(SeparatorKey, quoted(separator));
}

void StoredOptions::setCapitalise(bool on) {
    storeSwitch(CapitaliseKey, on);
}

void StoredOptions::setWordList(const QString& path) {
    store(WordListKey, path);
}

void StoredOptions::setClipboardSeconds(int seconds) {
    store(ClipboardSecondsKey, QString::number(seconds));
}

void StoredOptions::reset() {
    QFile file(path);
    if (!file.exists() || file.remove()) return;
    throw std::runtime_error("Cannot delete \"" + QDir::toNativeSeparators(path).toStdString() +
                             "\": " + file.errorString().toStdString());
}
