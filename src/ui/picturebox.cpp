#include "ui/picturebox.h"

#include <QPainter>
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
