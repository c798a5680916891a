#include "ui/controls.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <algorithm>

QFont tahoma(int pixelSize) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

QPoint centredFrameTopLeft(QSize frame, const QRect& available) {
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(available.center());
    const auto clamp = [](int at, int low, int size, int room) {
        return std::max(low, std::min(at, low + room - size));
    };
    return {clamp(placed.left(), available.left(), frame.width(), available.width()),
            clamp(placed.top(), available.top(), frame.height(), available.height())};
}

namespace {
void placeCentred(QWidget* window) {
    if (const QScreen* screen = window->screen())
        window->move(centredFrameTopLeft(window->frameGeometry().size(), screen->availableGeometry()));
}

class WhenFramed : public QObject {
public:
    WhenFramed(QWidget* window, std::function<void()> then)
        : QObject(window), window(window), then(std::move(then)) {
        window->installEventFilter(this);
        QTimer::singleShot(2000, this, &QObject::deleteLater); // a window system that adds none
    }
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool placedOrShown = type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize;
        if (placedOrShown && window->isVisible() && window->frameGeometry().size() != window->size()) {
            window->removeEventFilter(this);
            deleteLater();
            then();
        }
        return false;
    }

private:
    QWidget* window;
    std::function<void()> then;
};
} // namespace

void whenFramed(QWidget* window, std::function<void()> then) {
    new WhenFramed(window, std::move(then));
}

void centreOnScreen(QWidget* window) {
    placeCentred(window);
    whenFramed(window, [window] { placeCentred(window); });
}

void drawFocusMark(QWidget* widget) {
    if (!widget->hasFocus()) return;
    QPainter painter(widget);
    QStyleOptionFocusRect focus;
    focus.initFrom(widget);
    focus.rect = widget->contentsRect().adjusted(1, 1, -1, -1);
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, widget);
}

void loadResources() {
    Q_INIT_RESOURCE(resources);
}
