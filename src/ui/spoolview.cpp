#include "ui/spoolview.h"

#include "platform/spoolfile.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

SpoolView::SpoolView(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void SpoolView::setRecords(const SpoolFile* spool, SpoolLayout spoolLayout, quint64 count) {
    file = spool;
    layout = spoolLayout;
    records = file && layout.units > 0 ? count : 0;
    verticalScrollBar()->setValue(0);
    updateScrollRange();
    viewport()->update();
}

int SpoolView::linesInSight() const {
    return std::max(1, viewport()->height() / fontMetrics().lineSpacing());
}

quint64 SpoolView::firstVisible() const {
    return static_cast<quint64>(verticalScrollBar()->value());
}

void SpoolView::updateScrollRange() {
    const int page = linesInSight();
    const quint64 last = records > quint64(page) ? records - page : 0;
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<quint64>(last, INT_MAX)));
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setSingleStep(1);
}

QString SpoolView::record(quint64 index) const {
    if (index >= records) return {};
    QByteArray bytes(layout.recordBytes(), Qt::Uninitialized);
    try {
        file->readAt(index * quint64(bytes.size()), bytes);
    } catch (const std::exception&) {
        return {}; // a line that cannot be read shows empty
    }
    if (layout.asciiLines) return QString::fromLatin1(bytes.constData(), layout.units);
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), layout.units);
}

void SpoolView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QFontMetrics metrics = fontMetrics();
    const int lines = linesInSight() + 1;
    const quint64 first = firstVisible();
    for (int i = 0; i < lines && first + i < records; ++i) {
        const int y = i * metrics.lineSpacing();
        painter.drawText(QRect(4, y, viewport()->width() - 8, metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, record(first + i));
    }
}

void SpoolView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void SpoolView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Home:
        bar->setValue(bar->minimum());
        break;
    case Qt::Key_End:
        bar->setValue(bar->maximum());
        break;
    case Qt::Key_Up:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}
