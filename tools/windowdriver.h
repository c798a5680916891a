#pragma once

#include "ui/multipasswords.h"

#include <QApplication>

// Handles events until the multiple-password window's current run is over.
inline void waitUntilIdle(const TFormMultiPassword& window) {
    while (window.busy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QApplication::processEvents();
}
