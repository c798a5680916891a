/*
 * Turns SVG pictures into pixmaps and icons at the size asked for, and shows a pixmap stretched
 * over a widget. renderPicture() keeps the picture's own colours; glyphIcon() hands its path to an
 * icon engine that renders afresh on each call and tints the shape from a palette.
 */
#include "ui/picturebox.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

QPixmap renderPicture(const QString& svgPath, QSize size, qreal ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(svgPath).render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

namespace {
class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(const QString& svgPath, QWidget* button) : svgPath(svgPath), button(button) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QSvgRenderer(svgPath).render(&painter);
        // SourceIn keeps the alpha of what is drawn and takes the colour from the fill: the
        // shape's smooth edges stay, its own colours go.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour(mode));
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // A 16 by 16 rect at ratio 2 gives 32 by 32 pixels, marked with ratio 2 so that they cover
        // 16 by 16 again.
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }
    QIconEngine* clone() const override { return new GlyphEngine(svgPath, button); }

private:
    QColor colour(QIcon::Mode mode) const {
        // The QPointer is null once the button is gone; the application's palette then serves.
        const QPalette palette = button ? button->palette() : QGuiApplication::palette();
        return palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                             QPalette::ButtonText);
    }

    QString svgPath;
    QPointer<QWidget> button;
};
} // namespace

QIcon glyphIcon(const QString& svgPath, QWidget* button) {
    return QIcon(new GlyphEngine(svgPath, button));
}

void PictureBox::setPicture(const QPixmap& p) {
    pixmap = p;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (pixmap.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), pixmap);
}
