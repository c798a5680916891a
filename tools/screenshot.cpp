// Saves pictures of the windows for the documentation: the main window after one
// Generate, the multiple-password window with an editable and a read-only list, the
// update notice and the feedback window filled in.
#include "base/identity.h"
#include "tools/windowdriver.h"
#include "ui/feedback.h"
#include "ui/main.h"
#include "ui/multipasswords.h"
#include "ui/newversion.h"
#include "ui/spinedit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillon-screenshot FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // No update check leaves this program: the service has no host here.
    Environment environment = systemEnvironment();
    environment.serviceHost.clear();
    TAppForm form(environment);
    form.show();
    bool saved = true;
    QTimer::singleShot(200, [&] {
        form.findChild<QToolButton*>(QStringLiteral("Button1"))->click();
        QApplication::processEvents();
        saved &= form.grab().save(folder.filePath(QStringLiteral("main-window.png")));

        form.findChild<QAction*>(QStringLiteral("GenerateMultiplePasswords1"))->trigger();
        auto* window = form.findChild<TFormMultiPassword*>();
        auto* count = window->findChild<SpinEdit*>(QStringLiteral("SpinEdit1"));
        auto* generate = window->findChild<QPushButton*>(QStringLiteral("Button1"));
        generate->click();
        waitUntilIdle(*window);
        saved &= window->grab().save(folder.filePath(QStringLiteral("multiple-passwords.png")));
        count->setValue(1'000'000);
        generate->click();
        waitUntilIdle(*window);
        saved &= window->grab().save(folder.filePath(QStringLiteral("multiple-passwords-large.png")));

        TNewVer notice(AppProductName, QStringLiteral("2.3"),
                       QStringLiteral("https://quillon.example/download/"), environment, &form);
        QTimer::singleShot(300, [&] {
            saved &= notice.grab().save(folder.filePath(QStringLiteral("update-notice.png")));
            TFeedbackForm feedback(environment, &form);
            feedback.show();
            QApplication::processEvents();
            QWidget* like = feedback.findChild<QWidget*>(QStringLiteral("likePanel"));
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), like->mapToGlobal(QPointF(20, 20)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20),
                                like->mapToGlobal(QPointF(20, 20)), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(like, &press);
            QApplication::sendEvent(like, &release);
            feedback.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))
                ->setPlainText(QStringLiteral("Quick to start, and the strength bar helps."));
            feedback.findChild<QLineEdit*>(QStringLiteral("Edit1"))
                ->setText(QStringLiteral("me@example.org"));
            QApplication::processEvents();
            saved &= feedback.grab().save(folder.filePath(QStringLiteral("feedback.png")));
            app.quit();
        });
        QEventLoop showing;
        QTimer::singleShot(400, &showing, &QEventLoop::quit);
        showing.exec();
    });
    app.exec();
    return saved ? 0 : 1;
}
