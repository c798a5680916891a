// Types long rules texts into "Add from Site Rules..." one key at a time, as a person
// types, and reports the window's longest pause: the longest time between two ticks of a
// timer of 1 ms on the window's thread while the keys go in and the counts come back
// (the counts themselves run off that thread). Then the time until the last count is shown.
// Usage: quillon-siterulestyping [DELAY_MS]   (the time between two keys, default 30; run
// under QT_QPA_PLATFORM=offscreen or xcb)
#include "ui/profiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int delay = argc > 1 ? QByteArray(argv[1]).toInt() : 30;
    const char* const texts[] = {
        "minlength: 1024; required: lower; required: upper; required: digit; allowed: [@]; max-consecutive: "
        "1",
        "minlength: 1024; required: lower; required: upper; required: digit; required: [!]; required: [@]; "
        "required: [#]; max-consecutive: 2",
    };
    // The same keys into the name field first, which counts nothing: the window's own
    // pauses for a key, beside which those of the rules field stand.
    for (int round = 0; round < 3; ++round) {
        const char* text = texts[round == 0 ? 0 : round - 1];
        const bool reference = round == 0;
        SiteRulesDialog dialog;
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) return 1;
        QWidget* edit = reference
                            ? static_cast<QWidget*>(dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit")))
                            : dialog.findChild<QPlainTextEdit*>(QStringLiteral("rulesEdit"));
        edit->setFocus();
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer ticks;
        ticks.setInterval(1);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        clock.start();
        ticks.start();
        QElapsedTimer typing;
        typing.start();
        for (const char* c = text; *c; ++c) {
            QTest::keyClicks(edit, QString(QLatin1Char(*c)));
            QTest::qWait(delay);
        }
        const double typed = typing.nsecsElapsed() / 1e6;
        QElapsedTimer settle;
        settle.start();
        while (dialog.counting() ||
               dialog.findChild<QLabel*>(QStringLiteral("figureLabel"))->text().isEmpty())
            QTest::qWait(1);
        const double settled = settle.nsecsElapsed() / 1e6;
        ticks.stop();
        std::printf("%s%s\n  %zu keys %d ms apart in %.0f ms: longest pause of the window %.1f ms; "
                    "last figure %.1f ms after the last key:\n  %s\n",
                    reference ? "into the name field: " : "", text, std::strlen(text), delay, typed,
                    longest / 1e6, settled,
                    qPrintable(dialog.findChild<QLabel*>(QStringLiteral("figureLabel"))->text()));
    }
    return 0;
}
