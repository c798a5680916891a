#pragma once

#include <QObject>

class QMouseEvent;
class QWidget;

// Drags a window by the parts it watches: a press of any but the right button starts
// a drag, moving the mouse moves the window by as much, a release ends it. Where a
// program may not place its own windows (Wayland), the window system takes the drag
// over. Double clicks start a drag too and go on to the window's own handlers.
class WindowDrag : public QObject {
public:
    explicit WindowDrag(QWidget* window);

    // Drags the window by part too (the window itself, a panel, a picture).
    void watch(QWidget* part);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormMouseDown(const QMouseEvent& event);
    void FormMouseMove(const QMouseEvent& event);
    void FormMouseUp();

    QWidget* window;
    bool systemMove = false; // the window system moves windows
    bool dragging = false;
    int dx = 0;
    int dy = 0;
};
