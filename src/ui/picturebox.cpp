#include "ui/picturebox.h"

#include <QPainter>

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
