#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>

// A vector picture rendered at size (device-independent pixels) for a device pixel ratio.
QPixmap renderPicture(const QString& svgPath, QSize size, qreal ratio);

// A one-colour picture (an arrow, a cross) for a button, drawn at any size in the
// button's text colour of the moment: it follows the palette, light or dark.
QIcon glyphIcon(const QString& svgPath, QWidget* button);

// Shows a picture stretched to the widget's size.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr) : QWidget(parent) {}

    void setPicture(const QPixmap& pixmap);
    const QPixmap& picture() const { return pixmap; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap;
};
