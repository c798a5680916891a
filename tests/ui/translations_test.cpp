#include "base/identity.h"
#include "base/translations.h"
#include "engine/charsets.h"
#include "engine/passwordbuilder.h"
#include "support/breachfile.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "ui/about.h"
#include "ui/accessible.h"
#include "ui/feedback.h"
#include "ui/multipasswords.h"
#include "ui/newversion.h"
#include "ui/qrcodewindow.h"
#include "ui/spinedit.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

// Every window in every shipped language and in English: each text is translated, each
// fits its room, and each labelled control has an access key of its own. The walks take
// whatever controls a window has.

namespace {
const QString Folder = QStringLiteral(QUILLON_TRANSLATIONS);
const QString English = QStringLiteral("en");

QStringList languages() {
    return QStringList{English} + QStringLiteral(QUILLON_LANGUAGES).split(u',');
}

// The controls of window itself, not of the windows it owns.
template <class T> QList<T*> controlsOf(QWidget* window) {
    QList<T*> own;
    for (T* child : window->findChildren<T*>())
        if (auto* widget = qobject_cast<QWidget*>(child); !widget || widget->window() == window) own << child;
    return own;
}

QString where(const QObject* o) {
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

// The text a label or a button shows; empty for other controls.
QString shownText(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    return {};
}

bool hasLetter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The width that w needs to show its whole text. A push button's hint is at least the
// style's least width, which the text may not need.
int neededWidth(const QWidget* w) {
    const auto* button = qobject_cast<const QPushButton*>(w);
    if (!button) return w->sizeHint().width();
    const QStyle* style = w->style();
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return w->fontMetrics().horizontalAdvance(withoutAccessKey(button->text())) + icon +
           2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) +
                style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w));
}

// Runs check once for each page of each page control of window, and once without any.
void onEveryPage(QWidget* window, const std::function<void()>& check) {
    check();
    for (QTabWidget* pages : controlsOf<QTabWidget>(window)) {
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            SCOPED_TRACE("page " + pages->tabText(i).toStdString());
            check();
        }
        pages->setCurrentIndex(shown);
    }
}

// Each visible text fits the room its control has, inside its parent, over no other control.
void expectTextsFit(QWidget* window) {
    for (QWidget* w : controlsOf<QWidget>(window)) {
        const QString text = shownText(w);
        if (text.isEmpty() || !w->isVisibleTo(window)) continue;
        const std::string name = (where(w) + QStringLiteral(" \"") + text + u'"').toStdString();
        const auto* label = qobject_cast<const QLabel*>(w);
        if (label && label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name << " is cut off below";
        } else {
            EXPECT_LE(neededWidth(w), w->width()) << name << " is cut off";
            EXPECT_LE(w->fontMetrics().height(), w->contentsRect().height()) << name << " is cut off below";
        }
        QWidget* parent = w->parentWidget();
        EXPECT_TRUE(parent->rect().contains(w->geometry()))
            << name << " reaches out of " << where(parent).toStdString();
        for (QObject* o : parent->children()) {
            auto* sibling = qobject_cast<QWidget*>(o);
            if (!sibling || sibling == w || !sibling->isVisibleTo(window) || sibling->isWindow()) continue;
            if (shownText(sibling).isEmpty() && sibling->focusPolicy() == Qt::NoFocus) continue;
            EXPECT_FALSE(w->geometry().intersects(sibling->geometry()))
                << name << " overlaps " << where(sibling).toStdString();
        }
    }
    for (QTabWidget* pages : controlsOf<QTabWidget>(window))
        EXPECT_LE(pages->tabBar()->sizeHint().width(), pages->width())
            << "the page tabs of " << where(pages).toStdString();
    for (QMenuBar* bar : controlsOf<QMenuBar>(window))
        EXPECT_LE(bar->sizeHint().width(), window->width()) << "the menu bar";
}

// The character after the access-key marker of text, or an empty one when it has none;
// a text with two markers fails.
QChar accessKey(const QString& text, const std::string& name) {
    QChar key;
    int markers = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') {
            key = text[i + 1].toLower();
            ++markers;
        }
        ++i;
    }
    EXPECT_LE(markers, 1) << name;
    EXPECT_TRUE(key.isNull() || key.isLetterOrNumber()) << name;
    return key;
}

// Each text in texts has an access key, none the same as another's.
void expectKeys(const std::vector<std::pair<QString, QString>>& texts, const std::string& within) {
    std::map<QChar, QString> taken;
    for (const auto& [name, text] : texts) {
        const std::string label = within + ": " + (name + QStringLiteral(" \"") + text + u'"').toStdString();
        const QChar key = accessKey(text, label);
        EXPECT_FALSE(key.isNull()) << label << " has no access key";
        if (key.isNull()) continue;
        const auto [at, added] = taken.try_emplace(key, name);
        EXPECT_TRUE(added) << label << " has the access key " << QString(key).toStdString() << " of "
                           << at->second.toStdString();
    }
}

// Every labelled control of window (buttons, boxes, labels of fields, page tabs, menus of
// the menu bar) has an access key of its own; so has every item within its menu.
void expectAccessKeys(QWidget* window) {
    std::vector<std::pair<QString, QString>> labelled;
    for (QAbstractButton* button : controlsOf<QAbstractButton>(window))
        if (hasLetter(button->text())) labelled.emplace_back(where(button), button->text());
    for (QLabel* label : controlsOf<QLabel>(window))
        if (label->buddy()) labelled.emplace_back(where(label), label->text());
    for (QTabWidget* pages : controlsOf<QTabWidget>(window))
        for (int i = 0; i < pages->count(); ++i)
            labelled.emplace_back(where(pages->widget(i)), pages->tabText(i));
    for (QMenuBar* bar : controlsOf<QMenuBar>(window))
        for (QAction* menu : bar->actions())
            labelled.emplace_back(where(menu->menu()), menu->text());
    expectKeys(labelled, where(window).toStdString());
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        std::vector<std::pair<QString, QString>> items;
        for (QAction* item : menu->actions())
            if (!item->isSeparator()) items.emplace_back(where(item), item->text());
        expectKeys(items, where(menu).toStdString());
    }
}

// Every text that window shows or says, by where: control texts, page tabs, menu items,
// tooltips, accessible names and the title.
std::map<QString, QString> textsOf(QWidget* window) {
    std::map<QString, QString> texts;
    const auto add = [&](const QString& at, const QString& text) {
        if (hasLetter(text)) texts[at] = withoutAccessKey(text);
    };
    add(QStringLiteral("title"), window->windowTitle());
    for (QWidget* w : controlsOf<QWidget>(window)) {
        add(where(w) + QStringLiteral(" text"), shownText(w));
        add(where(w) + QStringLiteral(" tooltip"), w->toolTip());
        add(where(w) + QStringLiteral(" name"), w->accessibleName());
        if (auto* pages = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < pages->count(); ++i)
                add(where(pages->widget(i)) + QStringLiteral(" tab"), pages->tabText(i));
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        add(where(action) + QStringLiteral(" item"), action->text());
        add(where(action) + QStringLiteral(" item tooltip"), action->toolTip());
    }
    return texts;
}

// Whether text is in a language: addresses and the members of the character classes are not.
bool inLanguage(const QString& text) {
    if (text.contains(u"://")) return false;
    for (const char16_t* members : {charsets::Digits, charsets::Lower, charsets::Upper})
        if (text == u'(' + QString::fromUtf16(members) + u')') return false;
    return true;
}

// The texts that language keeps as they are in English (OK, "%1 bits"), as patterns.
QList<QRegularExpression> sameInTranslation(const QString& language) {
    QFile file(QStringLiteral(QUILLON_SOURCE_DIR "/translations/quillon_%1.ts").arg(language));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QRegularExpression> same;
    QXmlStreamReader xml(&file);
    QString source;
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"source") source = xml.readElementText();
        if (xml.name() == u"translation" && xml.readElementText() == source)
            same << QRegularExpression(
                QRegularExpression::anchoredPattern(QRegularExpression::escape(withoutAccessKey(source))
                                                        .replace(QRegularExpression(R"(\\%\d)"), ".*")));
    }
    return same;
}

struct Window {
    const char* name;
    // Opens the window, filled as a user sees it.
    std::function<std::unique_ptr<QWidget>(TempApp&)> open;
};

const Window Windows[] = {
    {"main",
     [](TempApp& app) -> std::unique_ptr<QWidget> {
         auto form = std::make_unique<TAppForm>(app.environment);
         form->show();
         QTest::mouseClick(findIn<QToolButton>(form.get(), "Button1"), Qt::LeftButton); // the strength bar
         return form;
     }},
    {"main, with a typed password found in the breach list",
     [](TempApp& app) -> std::unique_ptr<QWidget> {
         // The longest the line says: the guesser's figure, a warning and a count.
         const QString list = app.folder.filePath("breaches.txt");
         if (!QFile::exists(list)) writeBreachList(list, {{"correcthorsebatterystaple", 1234567}}, 100);
         app.writeSettings("[Settings]\r\nBreachList=" + list.toUtf8() + "\r\n");
         auto form = std::make_unique<TAppForm>(app.environment);
         form->show();
         auto* field = findIn<QLineEdit>(form.get(), "Edit1");
         field->setFocus();
         QTest::keyClicks(field, "correcthorsebatterystaple");
         auto* line = findIn<QLabel>(form.get(), "generatorBitsLine");
         EXPECT_TRUE(QTest::qWaitFor([&] { return line->text().contains(u"567"); }, 5000))
             << line->text().toStdString();
         return form;
     }},
    {"multiple passwords",
     [](TempApp&) -> std::unique_ptr<QWidget> {
         auto window = std::make_unique<TFormMultiPassword>([] { return PasswordOptions(); });
         window->show();
         QTest::mouseClick(findIn<QPushButton>(window.get(), "Button1"), Qt::LeftButton);
         EXPECT_TRUE(QTest::qWaitFor([&] { return !window->busy(); }, 10'000));
         return window;
     }},
    {"about",
     [](TempApp& app) -> std::unique_ptr<QWidget> {
         loadIdentity(app.environment.executablePath);
         auto about = std::make_unique<TAboutBox>(app.environment);
         about->setAttribute(Qt::WA_DeleteOnClose, false); // the test owns it
         about->show();
         return about;
     }},
    {"feedback",
     [](TempApp& app) -> std::unique_ptr<QWidget> {
         loadIdentity(app.environment.executablePath);
         auto feedback = std::make_unique<TFeedbackForm>(app.environment);
         feedback->show();
         return feedback;
     }},
    {"QR code",
     [](TempApp&) -> std::unique_ptr<QWidget> {
         auto code = std::make_unique<QrCodeWindow>(QStringLiteral("x7#Kp!q2"), 60);
         code->setAttribute(Qt::WA_DeleteOnClose, false); // the test owns it
         code->show();
         return code;
     }},
    {"update notice",
     [](TempApp& app) -> std::unique_ptr<QWidget> {
         auto notice =
             std::make_unique<TNewVer>("Quillon", "2.3", "https://quillon.example/d", app.environment);
         EXPECT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 2000));
         QTest::qWait(150); // the unfolding
         return notice;
     }},
};

class EveryWindowTest : public ::testing::TestWithParam<QString> {};

TEST_P(EveryWindowTest, IsTranslatedFitsAndHasAccessKeys) {
    const QString language = GetParam();
    const QList<QRegularExpression> same =
        language == English ? QList<QRegularExpression>() : sameInTranslation(language);
    for (const Window& window : Windows) {
        SCOPED_TRACE(window.name);
        TempApp app;
        std::map<QString, QString> english;
        if (language != English) {
            const std::unique_ptr<QWidget> original = window.open(app);
            english = textsOf(original.get());
        }
        const Translators translators =
            language == English ? Translators() : installTranslation(Folder, language);
        const std::unique_ptr<QWidget> shown = window.open(app);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
        onEveryPage(shown.get(), [&] { expectTextsFit(shown.get()); });
        expectAccessKeys(shown.get());
        for (const auto& [at, text] : textsOf(shown.get())) {
            const auto before = english.find(at);
            if (before == english.end() || before->second != text || !inLanguage(text)) continue;
            const bool kept = std::any_of(same.begin(), same.end(),
                                          [&](const auto& p) { return p.match(text).hasMatch(); });
            EXPECT_TRUE(kept || text.contains(u"Quillon") || text.contains(u"quillon.example"))
                << at.toStdString() << " is still in English: " << text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryWindowTest, ::testing::ValuesIn(languages()),
                         [](const auto& info) { return info.param.toStdString(); });

} // namespace

namespace {
// A refusal of the options is worded in the window's language, with its numbers.
TEST(TranslatedRefusals, TheWindowRefusesInItsLanguage) {
    const struct {
        QString language;
        const char* text;
    } cases[] = {
        {English, "The length must be at least 4 to use each of the 4 chosen classes."},
        {QStringLiteral("de"),
         "Die Länge muss mindestens 4 betragen, damit jede der 4 gewählten Klassen vorkommt."},
        {QStringLiteral("fr"),
         "La longueur doit être d'au moins 4 pour utiliser chacune des 4 classes choisies."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        const Translators translators =
            c.language == English ? Translators() : installTranslation(Folder, c.language);
        TempApp app;
        TAppForm form(app.environment);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        findIn<QAction>(&form, "eachClass")->trigger();
        findIn<SpinEdit>(&form, "SpinEdit1")->setValue(3);
        const auto box = answerMessageBox([&] { findIn<QToolButton>(&form, "Button1")->click(); });
        ASSERT_TRUE(box);
        EXPECT_EQ(box->icon, QMessageBox::Warning);
        EXPECT_EQ(box->text, QString::fromUtf8(c.text));
    }
}
} // namespace
