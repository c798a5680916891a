#pragma once

#include "base/environment.h"
#include "ui/matrixrain.h"

#include <QDialog>
#include <QPen>
#include <QStaticText>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class LinkLabel;
class PictureBox;

// The About window: the product's name and version and the vendor's logo over green
// characters that rain down on black, the Info menu with its links and the licence,
// and a picture hidden under the content panel. Modal; destroyed when closed.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(const Environment& environment, QWidget* parent = nullptr);

    // Renders the logo, the hidden picture and the icon for the window's present scale.
    void HighDPIImageYukle();

    const MatrixRain& rain() const { return matrix; }
    // The millisecond tick count behind the Info menu's rule; tests put their own clock here.
    void setTickCount(std::function<std::uint32_t()> clock);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the rain last put into a grid cell that has not been painted since.
    struct SurfaceCell {
        char16_t character = 0; // 0: black
        std::uint8_t level = 0;
        bool dirty = false;
    };

    void buildLayout();
    void buildHiddenPicture();
    void buildContent();
    void buildButtons();
    void buildLink();
    void buildMenu();
    void connectHandlers();
    void FormCreate();
    void StartMatrix();
    void ResetMatrix();
    void clearSurface();
    void putCell(const RainCell& cell);
    QRect cellRect(int column, int row) const;
    bool underPanel(const QRect& rect) const;

    void tmTimerTimer();
    void TimerEggTimer();
    void Image1DblClick();
    void ImageEggDblClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void Label5Click();
    void Credits1Click();
    void Howtouninstall1Click();
    void LicensePrivacyPolicy1Click();
    // Opens menu under button; a click that comes within 100 ms after the menu closed
    // (the click that closed it) does not open it again.
    void PopupUnderButton(QAbstractButton* button, QMenu* menu);

    Environment environment;

    MatrixRain matrix;
    QFont rainFont;
    std::array<QStaticText, 3> glyphs; // the characters of the rain, in the order of matrixChars
    std::array<QPen, 256> pens;        // the pen of every colour level
    std::vector<SurfaceCell> surface;  // matrixWidth x (matrixHeight + 2), row by row
    std::vector<int> dirtyCells;       // indices into surface, capacity for all of them

    std::function<std::uint32_t()> tickCount;
    std::uint32_t lastPopupTick = 0;
    QAbstractButton* lastPopupButton = nullptr;
    QMenu* lastPopupMenu = nullptr;

    QFrame* PanelEgg = nullptr;
    PictureBox* ImageEgg = nullptr;
    QFrame* Panel1 = nullptr;
    PictureBox* Image2 = nullptr;
    QFrame* Bevel1 = nullptr;
    PictureBox* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    LinkLabel* Label5 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Credits1 = nullptr;
    QAction* Howtouninstall1 = nullptr;
    QAction* LicensePrivacyPolicy1 = nullptr;
    QTimer* tmTimer = nullptr;
    QTimer* TimerEgg = nullptr;
};
