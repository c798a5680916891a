#pragma once

#include "ui/multipasswords.h"

#include <QApplication>
#include <QEventLoop>

// Waits, running the event loop, until the multiple-password window's current run is over.
inline void waitUntilIdle(TFormMultiPassword& window) {
    QEventLoop loop;
    QObject::connect(&window, &TFormMultiPassword::workFinished, &loop, &QEventLoop::quit);
    if (window.busy()) loop.exec();
    QApplication::processEvents();
}
