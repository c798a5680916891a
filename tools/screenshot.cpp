// Saves a picture of the main window after one Generate, for the documentation.
#include "ui/main.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillon-screenshot OUTPUT.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    TAppForm form;
    form.show();
    int status = 1;
    QTimer::singleShot(200, [&] {
        form.findChild<QToolButton*>(QStringLiteral("Button1"))->click();
        QApplication::processEvents();
        status = form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
