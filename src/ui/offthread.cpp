#include "ui/offthread.h"

quint64 OffThread::begin() {
    if (thread.joinable()) thread.join();
    return ++current;
}

void OffThread::stop() {
    thread.request_stop();
    if (thread.joinable()) thread.join();
    ++current; // a result on its way is dropped
    running = false;
}

void OffThread::handBack(quint64 run, std::function<void()> finish) {
    QMetaObject::invokeMethod(
        this,
        [this, run, finish = std::move(finish)] {
            if (run != current) return;
            thread.join(); // it ends as soon as this is posted
            running = false;
            runGuarded(finish);
        },
        Qt::QueuedConnection);
}
