/*
 * Selects a shipped translation from the user's list of languages, installs it and sets a number
 * locale to suit. installWantedTranslation runs the steps in order, since the locale depends on
 * the translation chosen. The returned translators own what is installed, so the caller must keep
 * them for as long as the texts are shown.
 */
#include "base/translations.h"

#include "platform/systemfacts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace {
const QString Prefix = QStringLiteral("quillon_");
const QString Suffix = QStringLiteral(".qm");

// de_AT.UTF-8@euro: de_AT.
QString withoutCodeset(const QString& name) {
    // A hyphen is accepted too: pt-BR becomes pt_BR, the form that the file names use.
    return name.section(u'@', 0, 0).section(u'.', 0, 0).replace(u'-', u'_');
}

bool isEnglish(const QString& name) {
    return name == u"C" || name == u"POSIX" || name.section(u'_', 0, 0) == u"en";
}
} // namespace

QString chosenTranslation(const QStringList& wanted, const QStringList& shipped) {
    for (const QString& asked : wanted) {
        const QString name = withoutCodeset(asked);
        if (name.isEmpty()) continue;
        // English needs no file and ends the search: en before de gives an empty name even when de
        // is shipped.
        if (isEnglish(name)) return {};
        // Tries the exact name, the bare language, then another territory: with de and pt_BR
        // shipped, de_AT gives de and pt_PT gives pt_BR.
        if (shipped.contains(name)) return name;
        const QString language = name.section(u'_', 0, 0);
        if (shipped.contains(language)) return language;
        for (const QString& one : shipped)
            if (one.startsWith(language + u'_')) return one;
    }
    return {};
}

QStringList shippedTranslations(const QString& folder) {
    QStringList names;
    for (const QString& file : QDir(folder).entryList({Prefix + u'*' + Suffix}, QDir::Files))
        names << file.mid(Prefix.size(), file.size() - Prefix.size() - Suffix.size());
    return names;
}

Translators installTranslation(const QString& folder, const QString& name) {
    Translators installed;
    const auto install = [&](const QString& file, const QString& from) {
        auto translator = std::make_unique<QTranslator>();
        // A file that does not load is passed over, and the other one is still tried.
        if (!translator->load(file, from)) return;
        QCoreApplication::installTranslator(translator.get());
        // Moving the unique_ptr leaves the translator at its address, so the pointer just
        // installed stays valid.
        installed.push_back(std::move(translator));
    };
    install(Prefix + name, folder);
    // The toolkit's file of a territory falls back to that of its language.
    install(QStringLiteral("qtbase_") + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return installed;
}

QLocale numberLocale(const QStringList& wanted, const QString& chosen) {
    const QString language = chosen.isEmpty() ? QStringLiteral("en") : chosen.section(u'_', 0, 0);
    for (const QString& asked : wanted) {
        const QString name = withoutCodeset(asked);
        // Entries without a territory are skipped: de followed by de_CH gives de_CH when de is
        // chosen.
        if (name.section(u'_', 0, 0) == language && name.contains(u'_')) {
            const QLocale territory(name);
            // QLocale turns a name it does not know into the C locale, so such an entry is passed
            // over.
            if (territory.language() != QLocale::C) return territory;
        }
    }
    if (chosen.isEmpty()) return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale(chosen);
}

Translators installWantedTranslation(const QString& folder) {
    const QStringList wanted = wantedLanguages();
    const QString name = chosenTranslation(wanted, shippedTranslations(folder));
    // Set before the return below, because English needs its number locale as well.
    QLocale::setDefault(numberLocale(wanted, name));
    if (name.isEmpty()) return {};
    return installTranslation(folder, name);
}
