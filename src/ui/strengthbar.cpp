/*
 * Stacks a gradient picture, a grey cover and a label inside a framed panel. The layouts size
 * Image1 alone; showBits places the cover and the label by hand from Image1's size at that moment,
 * so it counts on the layout having run.
 */
#include "ui/strengthbar.h"

#include "engine/strength.h"
#include "ui/accessible.h"
#include "ui/controls.h"
#include "ui/picturebox.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr QSize GradientSize(500, 100);
const QColor CoverGrey(195, 195, 195);
} // namespace

StrengthBar::StrengthBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel5"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFixedHeight(25);
    setAccessibleRole(this, QAccessible::ProgressBar);
    setAutoFillBackground(true);
    auto* barLayout = new QVBoxLayout(this);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barClient = make<QWidget>(this, "barClient");
    barLayout->addWidget(barClient);
    auto* imageLayout = new QVBoxLayout(barClient);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    Image1 = make<PictureBox>(barClient, "Image1");
    imageLayout->addWidget(Image1);
    Image2 = make<PictureBox>(barClient, "Image2");
    QPixmap grey(180, 78);
    grey.fill(CoverGrey);
    Image2->setPicture(grey);
    // In no layout, so nothing is covered until showBits gives it a size.
    Image2->setGeometry(0, 0, 0, 0);
    LabelPercent = make<QLabel>(barClient, "LabelPercent");
    LabelPercent->setFont(tahoma(13));
    LabelPercent->setAlignment(Qt::AlignCenter);
}

void StrengthBar::setColours(const QColor& windowText) {
    QPalette bar = palette();
    bar.setColor(QPalette::Window, Qt::white);
    bar.setColor(QPalette::WindowText,
                 contrastingColour(windowText, {QColor(Qt::white), CoverGrey, QColor(Qt::red),
                                                QColor(Qt::yellow), QColor(Qt::green)}));
    setPalette(bar);
}

void StrengthBar::loadGradient(qreal ratio) {
    Image1->setPicture(QPixmap());
    Image1->setPicture(renderPicture(QStringLiteral(":/images/gradient.svg"), GradientSize, ratio));
}

void StrengthBar::showBits(int bits, const QString& text, bool centred) {
    if (bits >= MeterFullBits) {
        Image2->resize(0, Image2->height());
    } else {
        const int w = coverWidth(coverPercent(bits), width());
        // The cover is set against the right edge: with Image1 300 wide and w 120 it starts at x
        // 181 and leaves the left of the gradient in sight.
        Image2->setGeometry(Image1->width() - w + 1, Image1->y(), w, Image1->height());
    }
    LabelPercent->setText(text);
    // Sized to the new text first, since the centring below uses the label's width and height;
    // when centred is false the label keeps its old corner.
    LabelPercent->adjustSize();
    setAccessibleDescription(text);
    if (centred) {
        LabelPercent->move((Image1->width() - LabelPercent->width()) / 2,
                           (Image1->height() - LabelPercent->height()) / 2);
        LabelPercent->raise();
    }
}
