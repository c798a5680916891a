#include "support/mainwindow.h"
#include "tools/darkpalette.h"
#include "ui/about.h"
#include "ui/controls.h"
#include "ui/newversion.h"
#include "ui/picturebox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// The windows on a dark desktop: the colours that the layouts fix stay, and what is drawn
// over them still shows.

namespace {

// The colours of the opaque pixels of a picture, each once.
QList<QColor> inkOf(const QImage& picture) {
    QList<QColor> ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.alpha() == 255 && !ink.contains(c)) ink << c;
        }
    return ink;
}

// Each case on the desktop's own colours (light) and on dark ones.
// Gives the application new colours and tells every widget, as the toolkit does once its
// event loop runs (the tests never start it).
void setDesktopPalette(const QPalette& palette) {
    QApplication::setPalette(palette);
    QEvent change(QEvent::ApplicationPaletteChange);
    for (QWidget* widget : QApplication::allWidgets())
        QApplication::sendEvent(widget, &change);
}

class PaletteTest : public MainWindowFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (GetParam()) QApplication::setPalette(darkPalette());
        startMainWindow();
    }
    void TearDown() override { QApplication::setPalette(light); }

    const QPalette light = QApplication::palette();
};

} // namespace

TEST_P(PaletteTest, TheStrengthLabelShowsOnTheGradientAndOnTheCover) {
    QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton);
    auto* label = find<QLabel>("LabelPercent");
    const QColor text = label->palette().color(label->foregroundRole());
    const QColor cover = find<PictureBox>("Image2")->picture().toImage().pixelColor(0, 0);
    ASSERT_EQ(cover, QColor(195, 195, 195)) << "the cover keeps its grey";
    EXPECT_GE(contrastRatio(text, cover), 4.5) << text.name().toStdString();
    // The gradient under the label, from its left edge to its right.
    const QImage gradient = find<PictureBox>("Image1")->grab().toImage();
    for (const int x : {label->x(), label->x() + label->width() / 2, label->x() + label->width() - 1})
        EXPECT_GE(contrastRatio(text, gradient.pixelColor(x, gradient.height() / 2)), 4.5) << x;
    // On a light desktop the label keeps the desktop's text colour.
    if (!GetParam()) {
        EXPECT_EQ(text, form->palette().color(QPalette::WindowText));
    }
    // A change of the desktop's colours while the window is open is followed: a text
    // colour that shows on the bar is taken as it is.
    QPalette navy = GetParam() ? light : darkPalette();
    navy.setColor(QPalette::WindowText, QColor(10, 10, 40));
    setDesktopPalette(navy);
    EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(10, 10, 40));
}

TEST_P(PaletteTest, TheArrowOfInfoAndTheCrossOfTheNoticeAreDrawnInTheButtonsTextColour) {
    TAboutBox about(app.environment);
    about.show();
    TNewVer notice("Quillon", "2.3", "https://quillon.example/download/", app.environment, form.get());
    const auto check = [&](const char* when) {
        for (QPushButton* button :
             {findIn<QPushButton>(&about, "BitBtn2"), findIn<QPushButton>(&notice, "Button1")}) {
            SCOPED_TRACE(button->objectName().toStdString() + " " + when);
            const QList<QColor> ink = inkOf(button->icon().pixmap(QSize(32, 32)).toImage());
            ASSERT_FALSE(ink.isEmpty());
            const QColor text = button->palette().color(QPalette::ButtonText);
            for (const QColor& c : ink)
                EXPECT_EQ(c.rgb(), text.rgb()) << c.name().toStdString();
            EXPECT_GE(contrastRatio(ink.first(), button->palette().color(QPalette::Button)), 3.0);
        }
    };
    check("at the start");
    setDesktopPalette(GetParam() ? light : darkPalette());
    check("after the desktop's colours changed");
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, PaletteTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });
