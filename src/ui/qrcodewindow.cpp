/*
 * Draws a password as a QR code and shows it in a dialog that closes itself at a deadline. The
 * dialog's constructor sets the deadline and starts a repeating timer, and each tick either closes
 * the window or refreshes the countdown text. The drawing widget works out its scale from its
 * current size at every paint, so resizing needs no other step.
 */
#include "ui/qrcodewindow.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Pixels a module at the least, and as the window first shows it.
constexpr int LeastModule = 2;
constexpr int ShownModule = 5;

// The quiet zone lies on both sides of the code, hence twice. Painting and both size hints share
// this count, so the sizes asked for always have room for the margin.
int modulesAcross(const QrCode& code) {
    return code.size() + 2 * QrCode::QuietZone;
}
} // namespace

QrCodeView::QrCodeView(const QString& text, QWidget* parent) : QWidget(parent), qr(text) {
    setObjectName(QStringLiteral("qrCodeView"));
    setContextMenuPolicy(Qt::PreventContextMenu); // nothing to copy or save
    setAccessibleName(tr("QR code of the password"));
    setAccessibleDescription(tr("A phone's camera reads the password from this code."));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize QrCodeView::sizeHint() const {
    const int side = modulesAcross(qr) * ShownModule;
    return {side, side};
}

QSize QrCodeView::minimumSizeHint() const {
    const int side = modulesAcross(qr) * LeastModule;
    return {side, side};
}

void QrCodeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int across = modulesAcross(qr);
    // Whole device pixels a module, so that no module blurs into its neighbour.
    const qreal ratio = devicePixelRatioF();
    // For example, a view of 200 by 240 at a ratio of 1.5 with 33 modules across has 300 device
    // pixels for them: 9.09 rounds down to 9, which is 6 logical pixels a module. At least 1 keeps
    // the code from vanishing in a tiny view.
    const int devicePixels = std::max(1, int(std::floor(std::min(width(), height()) * ratio / across)));
    const qreal module = devicePixels / ratio;
    const qreal side = module * across;
    const QPointF origin((width() - side) / 2, (height() - side) / 2);
    // The code's colours are fixed: a reader wants dark modules on a light ground.
    painter.fillRect(QRectF(origin, QSizeF(side, side)), Qt::white);
    // Only dark modules are painted; light ones and the quiet zone are the white ground already
    // laid.
    for (int y = 0; y < qr.size(); ++y)
        for (int x = 0; x < qr.size(); ++x)
            if (qr.dark(x, y))
                painter.fillRect(QRectF(origin.x() + (x + QrCode::QuietZone) * module,
                                        origin.y() + (y + QrCode::QuietZone) * module, module, module),
                                 Qt::black);
}

QrCodeWindow::QrCodeWindow(const QString& password, int seconds, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("qrCodeWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("QR Code"));
    setAccessibleName(tr("QR Code"));
    auto* layout = new QVBoxLayout(this);
    view = new QrCodeView(password, this);
    layout->addWidget(view, 1);
    closeNote = new QLabel(this);
    closeNote->setObjectName(QStringLiteral("closeNote"));
    closeNote->setAlignment(Qt::AlignCenter);
    layout->addWidget(closeNote);
    auto* closeButton = new QPushButton(tr("&Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(closeButton, 0, Qt::AlignCenter);
    // Zero or negative seconds still give the window one second.
    deadline = QDeadlineTimer(std::chrono::seconds(std::max(seconds, 1)));
    ticker = new QTimer(this);
    ticker->setInterval(250);
    connect(ticker, &QTimer::timeout, this, &QrCodeWindow::tick);
    ticker->start();
    // The timer first fires after 250 ms, so this call fills the note at once. It needs the
    // deadline, the note and the ticker to exist already.
    tick();
}

void QrCodeWindow::clipboardCleared() {
    close();
}

void QrCodeWindow::tick() {
    if (deadline.hasExpired()) {
        ticker->stop();
        close();
        return;
    }
    // Rounds up to whole seconds: 4001 to 5000 ms left show 5, and the last millisecond still
    // shows 1.
    const auto left = int((deadline.remainingTime() + 999) / 1000);
    closeNote->setText(tr("Closes in %1 s").arg(left));
}
