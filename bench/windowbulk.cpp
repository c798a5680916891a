// Times the multiple-password window on a large count: Generate through the real
// window (off its thread, into its kept list), Save... to a file, with --again Save...
// once more to OUTPUT.txt.copy.txt, then closing the window. The first save of a list
// kept in the saved form on the target's file system only names the kept file; the
// second one copies. For each step it also gives the longest time the window's thread
// did not answer.
// Usage: quillon-windowbulk COUNT OUTPUT.txt [LENGTH] [--again]   (under /usr/bin/time -v for the peak
// memory)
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

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
// The longest gap between the ticks of a 5 ms timer on the window's thread.
class StallWatch {
public:
    StallWatch() {
        QObject::connect(&tick, &QTimer::timeout, [this] {
            longest = std::max(longest, since.nsecsElapsed() / 1e6);
            since.restart();
        });
    }
    // Runs step, then handles events until the window is idle; returns seconds taken.
    double time(const std::function<void()>& step) {
        longest = 0;
        since.start();
        tick.start(5);
        QElapsedTimer clock;
        clock.start();
        step();
        const double seconds = clock.nsecsElapsed() / 1e9;
        tick.stop();
        return seconds;
    }
    double longestMs() const { return longest; }

private:
    QTimer tick;
    QElapsedTimer since;
    double longest = 0;
};
} // namespace

int main(int argc, char** argv) {
    const bool again = argc > 3 && QByteArray(argv[argc - 1]) == "--again";
    if (again) --argc;
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: quillon-windowbulk COUNT OUTPUT.txt [LENGTH] [--again]\n");
        return 2;
    }
    QApplication app(argc, argv);
    const int count = QByteArray(argv[1]).toInt();
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QString copy = output + QStringLiteral(".copy.txt");
    QFile::remove(output); // so that the save dialog asks nothing more
    QFile::remove(copy);
    Environment environment = systemEnvironment();
    environment.serviceHost.clear(); // a timing run asks no web service
    TAppForm form(environment);
    if (argc == 4)
        form.findChild<SpinEdit*>(QStringLiteral("SpinEdit1"))->setValue(QByteArray(argv[3]).toInt());
    form.findChild<QAction*>(QStringLiteral("GenerateMultiplePasswords1"))->trigger();
    auto* window = form.findChild<TFormMultiPassword*>();
    window->findChild<SpinEdit*>(QStringLiteral("SpinEdit1"))->setValue(count);
    StallWatch watch;

    const double generated = watch.time([&] {
        window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        waitUntilIdle(*window);
    });
    const double generateStall = watch.longestMs();

    // Save... answered with a file name.
    const auto saveAs = [&](const QString& name) {
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                answer.stop();
                typeFileName(dialog, name);
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        answer.start(5);
        return watch.time([&] {
            window->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            waitUntilIdle(*window);
        });
    };
    const double saved = saveAs(output);
    const double saveStall = watch.longestMs();
    const double copied = again ? saveAs(copy) : 0;
    const double copyStall = watch.longestMs();
    const double closed = watch.time([&] {
        window->close();
        QApplication::processEvents();
    });
    const double closeStall = watch.longestMs();

    std::printf("generate %d: %.3f s (%.0f passwords/s), longest stall %.0f ms\n", count, generated,
                count / generated, generateStall);
    std::printf("save:        %.3f s (%.0f passwords/s), longest stall %.0f ms\n", saved, count / saved,
                saveStall);
    std::printf("second save: %.3f s (%.0f passwords/s), longest stall %.0f ms\n", copied, count / copied,
                copyStall);
    std::printf("close:       %.3f s, longest stall %.0f ms\n", closed, closeStall);
    return 0;
}
