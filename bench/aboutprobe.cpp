// Quillon's main window, and with --about its About window opened from Help > About...
// as a user would; runs until it is ended. bench/about-cpu.sh measures it.
#include "ui/main.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <cstring>

int main(int argc, char** argv) {
    const bool about = argc > 1 && std::strcmp(argv[1], "--about") == 0;
    QApplication app(argc, argv);
    TAppForm form(systemEnvironment());
    form.show();
    if (about)
        QTimer::singleShot(500, &form,
                           [&] { form.findChild<QAction*>(QStringLiteral("About1"))->trigger(); });
    return app.exec();
}
