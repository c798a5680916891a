#include "platform/systemfacts.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>

#include <cstdlib>

namespace {

// The environment's locale when the process started, as the messages category
// resolves it: LC_ALL, else LC_MESSAGES, else LANG.
QString namedLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return QString::fromLocal8Bit(value);
    }
    return {};
}
const QString startLocale = namedLocale();
const QString startLanguage = QString::fromLocal8Bit(std::getenv("LANGUAGE"));

bool is64Bit(const QString& architecture) {
    return architecture.endsWith(u"64") || architecture == u"s390x" || architecture == u"sparcv9";
}

} // namespace

QString shortDate() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString localeNameFor(const QString& posixName) {
    const QString name = posixName.section(u'@', 0, 0).section(u'.', 0, 0); // no codeset or modifier
    if (name.isEmpty() || name == u"C" || name == u"POSIX") return QStringLiteral("en-US");
    const QLocale locale(name);
    if (locale.language() == QLocale::C) return QStringLiteral("xx");
    return locale.name().replace(u'_', u'-');
}

QString UserLocaleName() {
    return localeNameFor(startLocale);
}

QStringList wantedLanguages() {
    QStringList names = startLanguage.split(u':', Qt::SkipEmptyParts);
    if (!startLocale.isEmpty()) names << startLocale;
    return names;
}

QString osDescriptionFrom(const QString& prettyName, const QString& kernelRelease,
                          const QString& architecture) {
    const QRegularExpression version(QStringLiteral(R"(^(\d+)\.(\d+)(?:\.(\d+))?)"));
    const QRegularExpressionMatch m = version.match(kernelRelease);
    const auto number = [&](int i) { return QString::number(m.captured(i).toInt()); };
    return QStringLiteral("%1 (Version %2.%3, Build %4, %5)")
        .arg(prettyName, number(1), number(2), number(3),
             is64Bit(architecture) ? QStringLiteral("64-bit Edition") : QStringLiteral("32-bit Edition"));
}

QString osDescription() {
    return osDescriptionFrom(QSysInfo::prettyProductName(), QSysInfo::kernelVersion(),
                             QSysInfo::currentCpuArchitecture());
}
