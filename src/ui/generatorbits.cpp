/*
 * Shows one line of text, with an icon beside it, in one of two modes: the generator's figure, or
 * a guesser's figure that a breach search may add to later. Each mode compares its figure with the
 * bar's estimate, rounded first as it is displayed, and that decides the text, the icon, the
 * accessible name and the colour together. An engaged guessBits marks the second mode, so the
 * guesser's figure has to be shown before breach results can take effect. Showing the generator's
 * figure or withdrawing the line ends that mode.
 */
#include "ui/generatorbits.h"

#include "ui/controls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStringList>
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

// Rounding comes before the comparison so that the text never contradicts the warning: with an
// estimate of 60, 59.96 shows as 60.0 and gives no warning, while 59.94 shows as 59.9 and does.
void GeneratorBits::showBits(double generator, int estimate) {
    // The figure as it is shown, to one decimal, is what is compared with the bar's.
    const double shown = std::round(generator * 10) / 10;
    const QString figure = QLocale().toString(shown, 'f', 1);
    warning = shown < estimate;
    line->setText(warning ? tr("The generator gives %1 bits: the bar counts characters, not how the "
                               "password was made.")
                                .arg(figure)
                          : tr("The generator gives %1 bits.").arg(figure));
    // The theme is asked only once; later warnings reuse the picture the label holds.
    if (warning && icon->pixmap().isNull())
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(IconSize, IconSize));
    // Leaving the guesser's mode makes a breach result that arrives later fall away instead of
    // overwriting this figure.
    guessBits.reset();
    line->setToolTip({});
    icon->setVisible(warning);
    // The icon and the colour say nothing to a screen reader, so the name carries the warning in
    // words.
    line->setAccessibleName(warning ? tr("Warning: %1").arg(line->text()) : line->text());
    colours();
}

// The guesser's estimate and breach part may keep old values here: they are read only while
// guessBits is set, and showGuesses() replaces them before that.
void GeneratorBits::withdraw() {
    warning = false;
    guessBits.reset();
    line->clear();
    line->setToolTip({});
    line->setAccessibleName({});
    line->setAccessibleDescription({});
    icon->hide();
    colours();
}

namespace {
QString patternName(GuessPattern pattern) {
    switch (pattern) {
    case GuessPattern::Word:
        return GeneratorBits::tr("a common password or word");
    case GuessPattern::WordWithSubstitutions:
        return GeneratorBits::tr("a common word with letters swapped for look-alikes");
    case GuessPattern::Repeat:
        return GeneratorBits::tr("repeated characters");
    case GuessPattern::Sequence:
        return GeneratorBits::tr("a sequence");
    case GuessPattern::KeyboardRow:
        return GeneratorBits::tr("a row of neighbouring keys");
    case GuessPattern::Date:
        return GeneratorBits::tr("a date or year");
    case GuessPattern::Year:
        return GeneratorBits::tr("a year");
    case GuessPattern::Random:
        return GeneratorBits::tr("characters that fit no pattern");
    case GuessPattern::Long:
        return GeneratorBits::tr("the rest of a long password");
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return {};
}
} // namespace

void GeneratorBits::showGuesses(const QString& password, const GuessEstimate& guesses, int estimate) {
    // Whole bits are enough for the line, so 41.5 becomes 42 and does not warn beside an estimate
    // of 42; the tooltip keeps one decimal for each pattern.
    guessBits = int(std::lround(guesses.bits));
    guessEstimate = estimate;
    breachPart.clear();
    breachWarning = false;
    // The patterns, each with its part of the password, which the field shows anyway.
    QStringList parts;
    for (const GuessMatch& m : guesses.matches) {
        QString part = tr("%1: \u201c%2\u201d, about 2^%3 guesses")
                           .arg(patternName(m.pattern), password.mid(m.begin, m.length))
                           .arg(QLocale().toString(m.bits, 'f', 1));
        if (m.repeated) part = tr("%1, again").arg(part);
        parts << part;
    }
    line->setToolTip(parts.isEmpty() ? QString()
                                     : tr("What a guesser would find:") + u'\n' + parts.join(u'\n'));
    line->setAccessibleDescription(line->toolTip());
    showGuessLine();
}

void GeneratorBits::showBreaches(std::uint64_t count) {
    // A count that comes while no guesser's figure is shown has nothing to belong to and is
    // dropped.
    if (!guessBits) return;
    breachWarning = count > 0;
    breachPart = count > 0 ? tr("Found %1 times in breaches").arg(QLocale().toString(qulonglong(count)))
                           : tr("Not found in the breach list");
    showGuessLine();
}

void GeneratorBits::showBreachFailure(const QString& reason) {
    if (!guessBits) return;
    // A failed search warns too, even where the guesser's figure reaches the bar's estimate.
    breachWarning = true;
    breachPart = tr("The breach list could not be searched");
    // The reason goes on a line below the patterns that showGuesses() put there.
    line->setToolTip(line->toolTip().isEmpty() ? reason : line->toolTip() + u'\n' + reason);
    showGuessLine();
}

// Needs guessBits set, as it is dereferenced unchecked; the callers see to that.
void GeneratorBits::showGuessLine() {
    // The figure as it is shown is what is compared with the bar's.
    const bool fewer = *guessBits < guessEstimate;
    warning = fewer || breachWarning;
    QString text = tr("A guesser would need about 2^%1 guesses").arg(*guessBits);
    if (!breachPart.isEmpty()) text = tr("%1. %2.").arg(text, breachPart);
    line->setText(text);
    if (warning && icon->pixmap().isNull())
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(IconSize, IconSize));
    icon->setVisible(warning);
    line->setAccessibleName(warning ? tr("Warning: %1").arg(text) : text);
    colours();
}

QString GeneratorBits::text() const {
    return line->text();
}

void GeneratorBits::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // This cannot loop: colours() changes the label's palette, not this widget's own.
    if (event->type() == QEvent::PaletteChange) colours();
}

// A colour set on the label no longer follows the parent's palette, so the plain text colour is
// set explicitly as well, both when a warning ends and when the palette changes.
void GeneratorBits::colours() {
    const QColor face = palette().color(backgroundRole());
    const QColor text = palette().color(QPalette::WindowText);
    QPalette p = line->palette();
    p.setColor(QPalette::WindowText,
               warning ? contrastingColour(face.lightness() < 128 ? WarningOnDark : WarningOnLight, {face})
                       : text);
    line->setPalette(p);
}
