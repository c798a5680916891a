/*
 * Paints the message in place of QStatusBar's own drawing, inside 3-pixel side margins, while each
 * messageChanged signal copies the text, even an empty one, to the tooltip.
 */
#include "ui/statusline.h"

#include <QPainter>

StatusLine::StatusLine(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    connect(this, &QStatusBar::messageChanged, this, &QWidget::setToolTip);
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(3, 0, -3, 0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(currentMessage(), Qt::ElideMiddle, area.width()));
}
