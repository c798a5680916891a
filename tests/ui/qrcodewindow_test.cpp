// File > Show as QR Code... and its window: what a phone's camera reads from it, how long
// it stays, and what screen readers hear.

#include "engine/charsets.h"
#include "support/mainwindow.h"
#include "support/qrdecode.h"
#include "ui/qrcodewindow.h"

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// What zbarimg reads from the code as the window draws it.
QByteArray readDrawnCode(QrCodeWindow& window) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // QBuffer writes straight into png, so the bytes are there once save returns. The check is an
    // EXPECT because gtest's ASSERT macros only work in functions that return void.
    EXPECT_TRUE(window.findChild<QrCodeView*>("qrCodeView")->grab().save(&buffer, "PNG"));
    return decodeQrImage(png, "png");
}

// Every name, description and value that the window's accessibility tree says.
void collectSaid(QAccessibleInterface* node, QStringList& said) {
    // A null root leaves the list empty, which the caller notices because it also looks for a text
    // that must be there.
    if (!node) return;
    for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        said.append(node->text(t));
    for (int i = 0; i < node->childCount(); ++i)
        collectSaid(node->child(i), said);
}

TEST(QrCodeWindow, ACameraReadsTheTextFromTheDrawnCodeAndAScreenReaderNeverHearsIt) {
    const QString others = QString::fromUtf16(charsets::DefaultOthers);
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words.append(QStringLiteral("Staple%1").arg(i));
    // The third text is the long one: 10 words of 7 characters, 30 of 8 and 39 hyphens make 349
    // characters.
    const QString texts[] = {QStringLiteral("Aq7") + others, others, words.join(u'-')};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QrCodeWindow window(text, 60);
        // The window lives on the stack here, so closing it must not delete it.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(readDrawnCode(window), text.toUtf8());
        QStringList said;
        collectSaid(QAccessible::queryAccessibleInterface(&window), said);
        // This also proves that the tree was walked; on an empty list the loop below would pass
        // without checking anything.
        EXPECT_TRUE(said.contains("QR code of the password"));
        // Looking for the first eight characters, such as "Staple0-", also catches a text that is
        // read out only in part.
        for (const QString& s : std::as_const(said))
            EXPECT_FALSE(s.contains(text.left(8))) << s.toStdString();
        EXPECT_EQ(window.findChild<QrCodeView*>()->contextMenuPolicy(), Qt::PreventContextMenu);
    }
}

TEST(QrCodeWindow, ClosesByItselfWhenItsTimeIsUp) {
    // QPointer turns null when the window is destroyed, so the wait below tells deletion from mere
    // hiding.
    QPointer<QrCodeWindow> window = new QrCodeWindow(QStringLiteral("secret"), 1);
    window->show();
    EXPECT_EQ(window->findChild<QLabel*>("closeNote")->text(), "Closes in 1 s");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000)) << "closed and gone";
    // Reached with a live window only if the wait ran out.
    if (window) delete window;
}

class ShowAsQrCodeTest : public MainWindowFixture {
protected:
    void SetUp() override { startMainWindow(); }
    QrCodeWindow* show() {
        find<QAction>("showQrCode")->trigger();
        // The search is by type alone, so an earlier window must be gone before show() is called
        // again, or it could be returned instead.
        return form->findChild<QrCodeWindow*>();
    }
};

TEST_F(ShowAsQrCodeTest, ShowsThePasswordOfTheFieldAndGoesWithTheClipboardsCopy) {
    QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton);
    const QString password = find<QLineEdit>("Edit1")->text();
    ASSERT_FALSE(password.isEmpty());
    QPointer<QrCodeWindow> window = show();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    EXPECT_EQ(readDrawnCode(*window), password.toUtf8());
    EXPECT_EQ(window->findChild<QLabel*>("closeNote")->text(), "Closes in 30 s") << "the clipboard's time";
    QTest::mouseClick(window->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    // Two seconds is far below the 30 the window gives itself, so its own countdown cannot be what
    // closes it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));

    // Copied, then cleared from the clipboard: the code goes with the copy.
    QTest::mouseClick(find<QPushButton>("BitBtn2"), Qt::LeftButton);
    window = show();
    ASSERT_TRUE(window);
    find<QAction>("clearClipboardNow")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000)) << "closed with the clear";
    if (window) delete window;
}
} // namespace
