// Saves pictures of the windows for the documentation: the main window after one
// Generate, and the multiple-password window with an editable and a read-only list.
#include "tools/windowdriver.h"
#include "ui/main.h"
#include "ui/multipasswords.h"
#include "ui/spinedit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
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
    TAppForm form;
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
        app.quit();
    });
    app.exec();
    return saved ? 0 : 1;
}
