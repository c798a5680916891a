#include "ui/generatorbits.h"

#include "ui/controls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStyle>

#include <cmath>

namespace {
constexpr int IconSize = 16;
// Amber: dark on a light face, light on a dark one.
const QColor WarningOnLight(150, 75, 0);
const QColor WarningOnDark(255, 190, 90);
} // namespace

GeneratorBits::GeneratorBits(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    icon = make<QLabel>(this, "generatorBitsIcon");
    icon->setFixedSize(IconSize, IconSize);
    icon->hide(); // its picture is looked up in the theme when a warning first shows
    row->addWidget(icon, 0, Qt::AlignVCenter);
    line = make<QLabel>(this, "generatorBitsLine");
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(line, 1);
}

void GeneratorBits::showBits(double generator, int estimate) {
    // The figure as it is shown, to one decimal, is what is compared with the bar's.
    const double shown = std::round(generator * 10) / 10;
    const QString figure = QLocale().toString(shown, 'f', 1);
    warning = shown < estimate;
    line->setText(warning ? tr("The generator gives %1 bits: the bar counts characters, not how the "
                               "password was made.")
                                .arg(figure)
                          : tr("The generator gives %1 bits.").arg(figure));
    if (warning && icon->pixmap().isNull())
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(IconSize, IconSize));
    icon->setVisible(warning);
    line->setAccessibleName(warning ? tr("Warning: %1").arg(line->text()) : line->text());
    colours();
}

void GeneratorBits::withdraw() {
    warning = false;
    line->clear();
    line->setAccessibleName({});
    icon->hide();
    colours();
}

QString GeneratorBits::text() const {
    return line->text();
}

void GeneratorBits::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) colours();
}

void GeneratorBits::colours() {
    const QColor face = palette().color(backgroundRole());
    const QColor text = palette().color(QPalette::WindowText);
    QPalette p = line->palette();
    p.setColor(QPalette::WindowText,
               warning ? contrastingColour(face.lightness() < 128 ? WarningOnDark : WarningOnLight, {face})
                       : text);
    line->setPalette(p);
}
