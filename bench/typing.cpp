// Times one keystroke in the main window's Others field when it already holds a long
// text: the field's layout and the save of settings.ini at every change.
// Usage: quillon-typing [UNITS [ascii|words|unicode]]   (default 200000 ascii; run under
// QT_QPA_PLATFORM=offscreen or xcb)
#include "ui/main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// Calls seen at every paint of the watched widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<void()> seen) : seen(std::move(seen)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) seen();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> seen;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int units = argc > 1 ? QByteArray(argv[1]).toInt() : 200'000;
    const QByteArray kind = argc > 2 ? QByteArray(argv[2]) : QByteArray("ascii");
    QTemporaryDir folder; // a portable copy: settings.ini goes here
    Environment environment = systemEnvironment();
    environment.executableFolder = folder.path();
    TAppForm form(environment);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QString text;
    for (int i = 0; i < units; ++i) {
        if (kind == "words")
            text += i % 6 == 5 ? QChar(u' ') : QChar(u'a' + i % 26);
        else if (kind == "unicode")
            text += QChar(0x3000 + i % 2000);
        else
            text += QChar(u'!' + i % 90);
    }
    memo->setPlainText(text);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QApplication::processEvents();

    // From the key press to the field's repaint, and to the end of the work the key caused.
    QElapsedTimer clock;
    double shownMs = 0;
    PaintWatch watch([&] {
        if (shownMs == 0) shownMs = clock.nsecsElapsed() / 1e6;
    });
    memo->viewport()->installEventFilter(&watch);
    std::vector<double> shown, done;
    for (int i = 0; i < 21; ++i) {
        shownMs = 0;
        clock.start();
        QTest::keyClick(memo, Qt::Key_A);
        QApplication::processEvents();
        done.push_back(clock.nsecsElapsed() / 1e6);
        shown.push_back(shownMs);
    }
    const auto report = [](const char* what, std::vector<double>& ms) {
        std::sort(ms.begin(), ms.end());
        std::printf("  %-26s median %6.1f ms, min %6.1f ms, max %6.1f ms\n", what, ms[ms.size() / 2],
                    ms.front(), ms.back());
    };
    std::printf("keystroke with %d units (%s) in the Others field:\n", units, kind.constData());
    report("until it is shown", shown);
    report("until it is saved too", done);
    return 0;
}
