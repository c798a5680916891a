/*
 * Supplies the windows with fonts, menu items, tab chains, readable colours, placement on the
 * screen and text fitting, as free functions with no shared variables. Two things outlive the call
 * that makes them: an event filter that waits for a window's frame, so that the window can be
 * centred a second time, and the proxy style that the application keeps. Pictures are found by
 * resource path, so loadResources has to run before one is asked for; useApplicationStyle calls it
 * itself.
 */
#include "ui/controls.h"

#include "ui/accessible.h"
#include "ui/picturebox.h"

#include <QApplication>
#include <QProxyStyle>

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <algorithm>
#include <cmath>

QFont tahoma(int pixelSize) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& text) {
    QMenu* menu = bar->addMenu(text);
    menu->setObjectName(QLatin1String(name));
    menu->setFont(QApplication::font("QMenu"));
    return menu;
}

QAction* makeAction(QMenu* menu, const char* name, const QString& text, const char* icon) {
    auto* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    if (icon) action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
    return action;
}

void chainTabOrder(std::initializer_list<QWidget*> chain) {
    // chain needs at least one widget, because it + 1 is compared with the end before anything
    // else. {a, b, c} links a to b, then b to c.
    for (auto it = chain.begin(); it + 1 != chain.end(); ++it)
        QWidget::setTabOrder(it[0], it[1]);
}

namespace {
// Undoes the sRGB curve of each channel, then weights the linear values. The weights add up to 1,
// so black gives 0 and white 1.
double luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The lowest contrast of colour with any of backgrounds.
double leastContrast(const QColor& colour, std::initializer_list<QColor> backgrounds) {
    // 21 is the highest ratio there is, so a background can only lower it. An empty list leaves
    // 21, and contrastingColour then keeps the preferred colour.
    double least = 21;
    for (const QColor& b : backgrounds)
        least = std::min(least, contrastRatio(colour, b));
    return least;
}
} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of a and b does not matter. White and black
    // give (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor contrastingColour(const QColor& preferred, std::initializer_list<QColor> backgrounds) {
    constexpr double TextContrast = 4.5;
    if (leastContrast(preferred, backgrounds) >= TextContrast) return preferred;
    const QColor black(Qt::black), white(Qt::white);
    // The worst background decides for black and for white alike; when they tie, black is taken.
    return leastContrast(black, backgrounds) >= leastContrast(white, backgrounds) ? black : white;
}

QPoint centredFrameTopLeft(QSize frame, const QRect& available) {
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(available.center());
    // The near edge is applied last, so it wins when the frame is too large. A frame 1000 wide on
    // an area 800 wide that starts at 0 is centred at about -100; min gives -200, and max then
    // gives 0.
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

// Takes the window as framed once its frame geometry differs in size from the window itself. It is
// a child of the window and goes with it, so the bare pointer stays valid and nobody has to keep
// the object.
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
            // The filter goes before then runs: then may move the window, and that Move event
            // would come back here and run it again. deleteLater waits for the event loop, so the
            // function is still there while it runs.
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
    // No frame is known yet, so this centres the bare window; the second pass counts the title bar
    // and borders too.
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

namespace {
class ApplicationStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
            return glyphIcon(QStringLiteral(":/images/overflow.svg"), nullptr);
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};
} // namespace

void useApplicationStyle() {
    loadResources();
    // The style the toolkit chose (the desktop's, or the one asked for by -style or
    // QT_STYLE_OVERRIDE), in a wrapper of ours.
    QApplication::setStyle(new ApplicationStyle(QApplication::style()->name()));
}

void loadResources() {
    // The macro declares a function of the global namespace, so loadResources must stay outside
    // any namespace.
    Q_INIT_RESOURCE(resources);
}

void fitTextToField(QLineEdit* field, int largest, int smallest) {
    const QString text = field->text();
    const int room = field->width() - 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 8;
    QFont font = field->font();
    int size = largest;
    // The smallest size is used without being measured: from 20 to 12 the loop tries 20 down to 13
    // and falls back to 12. That is why the tooltip line measures again. The field needs its final
    // width before the call, since room comes from it.
    for (; size > smallest; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= room) break;
    }
    font.setPixelSize(size);
    field->setFont(font);
    field->setToolTip(QFontMetrics(font).horizontalAdvance(text) <= room ? QString() : text);
}

int captionWidth(const QPushButton* button, int least) {
    const QStyle* style = button->style();
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // The access key's mark is taken out first, as it is not drawn as a character and would make
    // the button too wide.
    const int needed = button->fontMetrics().horizontalAdvance(withoutAccessKey(button->text())) + icon +
                       2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                            style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    return std::max(least, needed);
}
