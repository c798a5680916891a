// Times the multiple-password window on a large count: Generate through the real
// window (off its thread, into its temporary list), then Save... to a file.
// Usage: quillon-windowbulk COUNT OUTPUT.txt [LENGTH]   (under /usr/bin/time -v for the peak memory)
#include "tools/windowdriver.h"
#include "ui/main.h"
#include "ui/multipasswords.h"
#include "ui/spinedit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: quillon-windowbulk COUNT OUTPUT.txt [LENGTH]\n");
        return 2;
    }
    QApplication app(argc, argv);
    const int count = QByteArray(argv[1]).toInt();
    const QString output = QString::fromLocal8Bit(argv[2]);
    QFile::remove(output); // so that the save dialog asks nothing more
    Environment environment = systemEnvironment();
    environment.serviceHost.clear(); // a timing run asks no web service
    TAppForm form(environment);
    if (argc == 4)
        form.findChild<SpinEdit*>(QStringLiteral("SpinEdit1"))->setValue(QByteArray(argv[3]).toInt());
    form.findChild<QAction*>(QStringLiteral("GenerateMultiplePasswords1"))->trigger();
    auto* window = form.findChild<TFormMultiPassword*>();
    window->findChild<SpinEdit*>(QStringLiteral("SpinEdit1"))->setValue(count);

    QElapsedTimer clock;
    clock.start();
    window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    waitUntilIdle(*window);
    const double generated = clock.nsecsElapsed() / 1e9;

    // Answer the save dialog with the output name.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            answer.stop();
            dialog->selectFile(output);
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    answer.start(5);
    clock.restart();
    window->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    waitUntilIdle(*window);
    const double saved = clock.nsecsElapsed() / 1e9;
    std::printf("generate %d: %.3f s (%.0f passwords/s); save: %.3f s (%.0f passwords/s)\n", count, generated,
                count / generated, saved, count / saved);
    return 0;
}
