#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

// Small helpers that every window uses to build its controls.

// The windows' face: Tahoma at a height in pixels, the system's sans-serif where it is missing.
QFont tahoma(int pixelSize);

// Creates a child control of parent with an object name (tests find controls by it).
template <class Widget, class... Args> Widget* make(QWidget* parent, const char* name, Args&&... args) {
    auto* w = new Widget(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A menu of bar with an object name, in the desktop's menu font: a window's own font
// is for its controls.
QMenu* addMenu(QMenuBar* bar, const char* name, const QString& text);
// An item of menu with an object name and, where given, the picture ":/icons/<icon>.svg".
QAction* makeAction(QMenu* menu, const char* name, const QString& text, const char* icon = nullptr);

// Sets the Tab order of a window's controls: each of chain after the one before it.
void chainTabOrder(std::initializer_list<QWidget*> chain);

// The width that button needs to show its caption whole in its font and style, and no
// less than least (the width its layout gives it).
int captionWidth(const QPushButton* button, int least);

// Gives field's text the largest pixel size from largest down to smallest at which it
// fits; text longer still scrolls, and the field's tooltip then shows it whole.
void fitTextToField(QLineEdit* field, int largest, int smallest);

// Draws the style's focus mark inside widget's contents, when widget has the focus; for
// controls that paint themselves.
void drawFocusMark(QWidget* widget);

// Gives the application the toolkit's style of this desktop, with the menu bar's overflow
// arrow drawn from a picture of ours: the toolkit would read its own arrow by trying every
// image-format plugin at the start of each run, for an arrow that a fixed-size window never
// shows.
void useApplicationStyle();

// Registers the pictures compiled into this library (":/icons/...", ":/images/...");
// calling it again does no harm.
void loadResources();

// How far apart two colours are to the eye, as the contrast ratio of the Web Content
// Accessibility Guidelines: 1 (the same) to 21 (black and white).
double contrastRatio(const QColor& a, const QColor& b);
// A colour for text and lines drawn over fixed colours: preferred (the palette's) when it
// contrasts with each of them as text needs (4.5), else black or white, whichever does
// better.
QColor contrastingColour(const QColor& preferred, std::initializer_list<QColor> backgrounds);

// Runs then once, when the window system has framed a top-level window: it adds the
// frame only once the window shows. Not at all where it adds none.
void whenFramed(QWidget* window, std::function<void()> then);

// Centres a top-level window, frame included, on the available area of its screen,
// before it is shown and once more when the window system has framed it.
void centreOnScreen(QWidget* window);
// Where a frame of that size goes to be centred on available; a frame larger than
// available keeps its top-left corner, and so its title bar, in sight.
QPoint centredFrameTopLeft(QSize frame, const QRect& available);
