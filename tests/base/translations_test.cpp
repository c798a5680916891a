/*
 * Tests translations at three levels: functions fed with tables of language lists, compiled
 * translations installed from a folder, and .ts files read as XML. Installing returns an object
 * that keeps the translators in force, so the tests hold it in a block and look up texts inside
 * and after it. The .ts files pass through messagesOf, which yields Message records, and kept,
 * which reduces a text to the marks that source and translation must share.
 */
#include "base/translations.h"
#include "ui/generatorbits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

// Which translation the user's languages choose, that the compiled translations load, and
// that every shipped translation is complete.

namespace {
const QString Folder = QStringLiteral(QUILLON_TRANSLATIONS);
// The build's comma-separated list is the measure for two tests: the folder must hold exactly
// these languages, and each needs a complete .ts file.
const QStringList Languages = QStringLiteral(QUILLON_LANGUAGES).split(u',');

TEST(TranslationTest, TheFirstLanguageSpokenChoosesTheTranslation) {
    const QStringList shipped = {"de", "es", "fr", "pt_BR"};
    const struct {
        QStringList wanted;
        QString chosen;
    } cases[] = {
        {{}, ""},
        {{"C"}, ""},
        {{"POSIX"}, ""},
        {{"C.UTF-8"}, ""},
        {{"en_US.UTF-8"}, ""},
        {{"en", "de"}, ""}, // English first: the source texts
        {{"de"}, "de"},
        {{"de_AT.UTF-8@euro"}, "de"},     // territory, codeset and modifier
        {{"fr_CA", "de_DE.UTF-8"}, "fr"}, // LANGUAGE before the locale
        {{"es-MX"}, "es"},
        {{"pt_BR.UTF-8"}, "pt_BR"},
        {{"pt"}, "pt_BR"}, // the language alone takes its only territory
        {{"pt_PT"}, "pt_BR"},
        {{"sv", "nl_NL", "fr_FR"}, "fr"}, // languages not spoken are passed over
        {{"sv", "C"}, ""},
        {{"", "de"}, "de"},
        {{"ja_JP.UTF-8"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chosenTranslation(c.wanted, shipped), c.chosen) << c.wanted.join(u':').toStdString();
    EXPECT_EQ(chosenTranslation({"de"}, {}), "");
}

TEST(TranslationTest, NumbersAreWrittenInTheLanguageOfTheTexts) {
    const struct {
        QStringList wanted;
        QString chosen;
        QString thousands; // 7776
        QString tenth;     // 3.2
    } cases[] = {
        {{}, "", "7,776", "3.2"},
        {{"C.UTF-8"}, "", "7,776", "3.2"},
        {{"de"}, "de", "7.776", "3,2"}, // LANGUAGE=de with LANG=C.UTF-8
        {{"de", "C.UTF-8"}, "de", "7.776", "3,2"},
        {{"de_CH.UTF-8"}, "de", "7\u2019776", "3.2"}, // the territory's own marks
        {{"de", "de_AT.UTF-8"}, "de", "7\u00a0776", "3,2"},
        {{"fr_FR.UTF-8"}, "fr", "7\u202f776", "3,2"},
        {{"es"}, "es", "7776", "3,2"}, // Spanish groups from five digits on
        {{"pt_BR"}, "pt_BR", "7.776", "3,2"},
        {{"pt"}, "pt_BR", "7.776", "3,2"},
        {{"en_GB.UTF-8"}, "", "7,776", "3.2"},
        {{"sv_SE.UTF-8", "en_IN"}, "", "7,776", "3.2"},     // English of India
        {{"fr", "de_DE.UTF-8"}, "fr", "7\u202f776", "3,2"}, // German numbers never beside French texts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted.join(u':').toStdString());
        // The choice is passed in by hand, so a fault in chosenTranslation doesn't show here. An
        // entry with a territory beats an earlier bare one of the same language: de followed by
        // de_AT.UTF-8 writes 7776 with a no-break space, not a point.
        const QLocale locale = numberLocale(c.wanted, c.chosen);
        EXPECT_EQ(locale.toString(7776), c.thousands);
        EXPECT_EQ(locale.toString(3.2, 'f', 1), c.tenth);
    }
}

// Its own ctest entry runs this with LANGUAGE=de, LANG=C.UTF-8 and LC_NUMERIC=C.UTF-8.
TEST(TranslationTest, TheWantedTranslationWritesTheNumbersOfTheWindows) {
    if (qEnvironmentVariable("LANGUAGE") != u"de") GTEST_SKIP() << "runs with LANGUAGE=de only";
    // A default-constructed QLocale copies the current default. The end of the block isn't relied
    // on to undo the change of locale, so this copy is set again below for later tests in the
    // process.
    const QLocale before;
    {
        const Translators german = installWantedTranslation(Folder);
        EXPECT_EQ(QCoreApplication::translate("TFormMultiPassword", "&Generate"), "&Erzeugen");
        EXPECT_EQ(QLocale().toString(7776), "7.776");
        GeneratorBits bits;
        bits.showBits(3.2, 3);
        EXPECT_TRUE(bits.text().contains(u"3,2")) << bits.text().toStdString();
    }
    QLocale::setDefault(before);
}

TEST(TranslationTest, EveryLanguageIsBuiltBesideTheProgram) {
    QStringList expected = Languages;
    // Sorted on both sides, since only the set of languages counts; a surplus file fails the test
    // as surely as a missing one.
    expected.sort();
    QStringList shipped = shippedTranslations(Folder);
    shipped.sort();
    EXPECT_EQ(shipped, expected);
    EXPECT_TRUE(shippedTranslations(Folder + QStringLiteral("/missing")).isEmpty());
}

TEST(TranslationTest, AnInstalledTranslationSpeaksUntilItGoes) {
    // Looked up anew at each call: translate returns the source text when no installed translator
    // knows it, so the same call shows both states.
    const auto generate = [] {
        return QCoreApplication::translate("TFormMultiPassword", "&Generate").toStdString();
    };
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(); };
    {
        const Translators german = installTranslation(Folder, "de");
        EXPECT_EQ(german.size(), 2u) << "ours and the toolkit's";
        EXPECT_EQ(generate(), "&Erzeugen");
        EXPECT_EQ(cancel(), "Abbrechen"); // the toolkit's standard dialogs
    }
    EXPECT_EQ(generate(), "&Generate");
    EXPECT_EQ(cancel(), "Cancel");
    {
        const Translators brazilian = installTranslation(Folder, "pt_BR");
        EXPECT_EQ(brazilian.size(), 2u);
        EXPECT_NE(generate(), "&Generate");
    }
    EXPECT_TRUE(installTranslation(Folder, "sv").empty());
}

// One message of a .ts file.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString type; // unfinished, vanished, obsolete or empty
};

// Relies on the order of elements in a .ts file: the name of a context comes before its messages,
// and source and translation come inside their message. So the last name read belongs to each new
// record, and later texts go into the last record.
QList<Message> messagesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.append({context, {}, {}, {}});
        } else if (xml.name() == u"source" && !messages.isEmpty()) {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation" && !messages.isEmpty()) {
            // The attribute has to be read first, because readElementText moves the reader on to
            // the closing tag, where no attributes are left.
            messages.back().type = xml.attributes().value("type").toString();
            messages.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// What a translation must keep of its source: the places of its arguments, and an access
// key exactly when the source has one.
QStringList kept(const QString& text) {
    static const QRegularExpression argument(QStringLiteral("%\\d+"));
    QStringList marks;
    for (const QRegularExpressionMatch& m : argument.globalMatch(text))
        marks << m.captured();
    // Sorting lets a translation reorder its arguments: "%2 of %1" and "%1 of %2" both give %1 %2.
    // A repeated place stays repeated, so it must occur equally often on both sides.
    marks.sort();
    // Two ampersands stand for a literal one and are taken out first: "Cut && Paste" has no access
    // key, "Cut && &Paste" has one. Which letter carries the key isn't compared.
    if (QString(text).remove(QStringLiteral("&&")).contains(u'&')) marks << QStringLiteral("access key");
    return marks;
}

TEST(TranslationTest, EveryTextIsTranslatedInEveryLanguage) {
    for (const QString& language : Languages) {
        const QString path = QStringLiteral(QUILLON_SOURCE_DIR "/translations/quillon_%1.ts").arg(language);
        const QList<Message> messages = messagesOf(path);
        // Keeps the loop below from passing on an empty list.
        EXPECT_GT(messages.size(), 50) << path.toStdString();
        for (const Message& m : messages) {
            if (m.type == u"vanished" || m.type == u"obsolete") continue;
            const std::string where =
                (language + u' ' + m.context + QStringLiteral(": ") + m.source).toStdString();
            EXPECT_NE(m.type.toStdString(), "unfinished") << where;
            EXPECT_FALSE(m.translation.isEmpty()) << where;
            EXPECT_EQ(kept(m.translation).join(u' ').toStdString(), kept(m.source).join(u' ').toStdString())
                << where << " -> " << m.translation.toStdString();
            for (const char* name : {"Quillon", "BRANTEL"})
                EXPECT_EQ(m.translation.count(QLatin1String(name)), m.source.count(QLatin1String(name)))
                    << where;
        }
    }
}

} // namespace
