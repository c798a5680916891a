/*
 * Turns mouse events of the watched widgets into moves of one window. The event filter hands
 * presses, moves and releases to three handlers that share the drag flag and the last pointer
 * position, and it keeps those events from the widgets themselves.
 */
#include "ui/windowdrag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget* window)
    : QObject(window), window(window),
      systemMove(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {}

void WindowDrag::watch(QWidget* part) {
    part->installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        FormMouseDown(static_cast<const QMouseEvent&>(*event));
        return true;
    case QEvent::MouseButtonDblClick:
        FormMouseDown(static_cast<const QMouseEvent&>(*event));
        return false;
    case QEvent::MouseMove:
        FormMouseMove(static_cast<const QMouseEvent&>(*event));
        return true;
    case QEvent::MouseButtonRelease:
        FormMouseUp();
        return true;
    default:
        return false;
    }
}

void WindowDrag::FormMouseDown(const QMouseEvent& event) {
    if (event.button() == Qt::RightButton) return;
    const QPoint p = event.globalPosition().toPoint();
    dragging = true;
    dx = p.x();
    dy = p.y();
}

void WindowDrag::FormMouseMove(const QMouseEvent& event) {
    if (!dragging) return;
    // Once the window system has taken the move, the flag is dropped; if it declines, the window
    // is moved below.
    if (systemMove && window->windowHandle() && window->windowHandle()->startSystemMove()) {
        dragging = false;
        return;
    }
    const QPoint p = event.globalPosition().toPoint();
    // Adds only the step since the last event: with dx 100 and the pointer at 107, the window goes
    // 7 to the right.
    window->move(window->x() + p.x() - dx, window->y() + p.y() - dy);
    dx = p.x();
    dy = p.y();
}

void WindowDrag::FormMouseUp() {
    dragging = false;
}
