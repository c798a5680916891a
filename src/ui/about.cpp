/*
 * Shows the modal about dialog, with a rain of characters behind its content panel and a picture
 * hidden beneath that panel. The constructor builds the widgets, connects them, then fills in
 * texts and pictures and starts the rain, which begins anew once the window is framed. Each timer
 * tick hands changed cells to putCell(), which records them and requests a repaint; paintEvent()
 * draws them and empties the list. The recorded cells are indexed by the grid's width, so they are
 * cleared whenever the grid is set up again. A second timer slides the panel aside to reveal the
 * picture.
 */
#include "ui/about.h"

#include "base/identity.h"
#include "platform/shell.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/linklabel.h"
#include "ui/picturebox.h"
#include "ui/windowdrag.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <random>

namespace {
constexpr QSize ClientSize(446, 374);
constexpr QRect Panel1Rect(48, 42, 350, 291);
constexpr QSize PanelEggSize(324, 220);
constexpr QSize LogoSize(344, 105);
constexpr QSize PictureSize(320, 214);
constexpr QSize IconSize(32, 32);
constexpr int RainInterval = 50;
// Together with SlideStep this sets the speed of the slide: 5 pixels every 5 ms, about one pixel
// per millisecond.
constexpr int SlideInterval = 5;
constexpr int SlideStep = 5;
constexpr std::uint32_t PopupReopenDelay = 100;
const QColor LinkColour(0, 255, 0);

// Milliseconds of a clock that is never set back. The cast keeps the low 32 bits, so the count
// starts again at 0 after about 49.7 days: use the difference of two close readings, not their
// order.
std::uint32_t steadyTickCount() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The largest pixel size of font whose line height fits a cell of the rain.
QFont fittedFont(QFont font, int cellHeight) {
    int size = cellHeight;
    font.setPixelSize(size);
    // A font's line is usually taller than its pixel size, so the search starts at the cell height
    // and goes down. It stops at 1, the smallest size that setPixelSize accepts, even if that is
    // still too tall.
    while (size > 1 && QFontMetrics(font).height() > cellHeight)
        font.setPixelSize(--size);
    return font;
}
} // namespace

TAboutBox::TAboutBox(const Environment& environment, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      environment(environment), matrix(std::make_unique<SeededRainRandom>(std::random_device{}())),
      tickCount(steadyTickCount) {
    setObjectName(QStringLiteral("AboutBox"));
    // Closing deletes the object, so it must be created with new, and nothing may touch a member
    // after an event loop in which the window could have closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window paints every pixel it is asked for: black, and the rain on it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setModal(true);
    setFixedSize(ClientSize);
    buildLayout();
    connectHandlers();
    FormCreate();
    centreOnScreen(this);
    whenFramed(this, [this] { StartMatrix(); });
}

// Replaces the clock that PopupUnderButton() reads. It must count milliseconds, as
// PopupReopenDelay is compared with its differences.
void TAboutBox::setTickCount(std::function<std::uint32_t()> clock) {
    tickCount = std::move(clock);
}

void TAboutBox::buildLayout() {
    setFont(tahoma(11));
    QPalette black = palette();
    // The child panels take over this palette, so their filled backgrounds are black as well and
    // hide the rain behind them.
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);

    // The hidden picture lies below the content panel.
    buildHiddenPicture();
    buildContent();
    buildButtons();
    buildLink();
    buildMenu();

    // Has no interval yet: StartMatrix() gives it one when it starts the rain.
    tmTimer = make<QTimer>(this, "tmTimer");
    TimerEgg = make<QTimer>(this, "TimerEgg");
    TimerEgg->setInterval(SlideInterval);
    TimerEgg->setTimerType(Qt::PreciseTimer);

    chainTabOrder({BitBtn1, BitBtn2, Label5});

    // Pressing the content drags the window; the link and the buttons keep their clicks.
    auto* drag = new WindowDrag(this);
    for (QWidget* part : std::initializer_list<QWidget*>{this, Panel1, Image1, Image2, Label2, ImageEgg})
        drag->watch(part);
    // The hidden picture opens and closes with a double click of a picture.
    for (QWidget* picture : std::initializer_list<QWidget*>{Image1, ImageEgg})
        picture->installEventFilter(this);
}

void TAboutBox::buildHiddenPicture() {
    // Must be created before Panel1: later siblings are stacked on top, and Panel1 has to cover
    // this panel until it slides away.
    PanelEgg = make<QFrame>(this, "PanelEgg");
    PanelEgg->resize(PanelEggSize);
    PanelEgg->setAutoFillBackground(true);
    PanelEgg->hide();
    ImageEgg = make<PictureBox>(PanelEgg, "ImageEgg");
    // Leaves a margin of 2 pixels at the sides and 3 above and below, which makes exactly
    // PictureSize: 324 - 4 = 320 by 220 - 6 = 214.
    ImageEgg->setGeometry(2, 3, PanelEggSize.width() - 4, PanelEggSize.height() - 6);
}

// The panel with the logo, the icon and the product's name.
void TAboutBox::buildContent() {
    Panel1 = make<QFrame>(this, "Panel1");
    Panel1->setGeometry(Panel1Rect);
    Panel1->setAutoFillBackground(true);
    Image2 = make<PictureBox>(Panel1, "Image2");
    // Centred across the panel: (350 - 344) / 2 leaves 3 pixels on each side, the same as the gap
    // above.
    Image2->setGeometry((Panel1Rect.width() - LogoSize.width()) / 2, 3, LogoSize.width(), LogoSize.height());
    Bevel1 = make<QFrame>(Panel1, "Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // One pixel larger on every side than the 32 by 32 icon placed at (10, 123) below, so that the
    // frame stays visible around it.
    Bevel1->setGeometry(9, 122, 34, 34);
    Image1 = make<PictureBox>(Panel1, "Image1");
    Image1->setGeometry(10, 123, IconSize.width(), IconSize.height());
    Label2 = make<QLabel>(Panel1, "Label2");
    Label2->setFont(tahoma(16));
    Label2->setGeometry(49, 122, 290, 40);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setTextFormat(Qt::PlainText);
}

void TAboutBox::buildButtons() {
    BitBtn1 = make<QPushButton>(Panel1, "BitBtn1");
    BitBtn1->setFont(tahoma(16));
    BitBtn1->setGeometry(49, 224, 122, 33);
    BitBtn2 = make<QPushButton>(Panel1, "BitBtn2");
    BitBtn2->setFont(tahoma(16));
    BitBtn2->setGeometry(177, 224, 122, 33);
    BitBtn2->setIcon(glyphIcon(QStringLiteral(":/images/dropdown.svg"), BitBtn2));
    BitBtn2->setIconSize(QSize(12, 12));
    // The arrow goes to the right of the caption.
    BitBtn2->setLayoutDirection(Qt::RightToLeft);
}

// The web site's address at the foot of the panel.
void TAboutBox::buildLink() {
    QFont linkFont(QStringLiteral("MS Sans Serif"));
    linkFont.setStyleHint(QFont::SansSerif);
    linkFont.setPixelSize(11);
    Label5 = make<LinkLabel>(Panel1, "Label5");
    Label5->setFont(linkFont);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setFocusPolicy(Qt::StrongFocus); // Tab reaches it, Enter opens it
    QPalette lime = Label5->palette();
    lime.setColor(QPalette::WindowText, LinkColour);
    Label5->setPalette(lime);
    const int linkHeight = QFontMetrics(Label5->font()).height() + 2;
    // The height follows the font actually found, and the label's lower edge stays 4 pixels above
    // the panel's. A height of 15 gives a top of 291 - 4 - 15 = 272.
    Label5->setGeometry(1, Panel1Rect.height() - 4 - linkHeight, Panel1Rect.width() - 2, linkHeight);
}

// The menu of the second button.
void TAboutBox::buildMenu() {
    PopupMenu1 = make<QMenu>(this, "PopupMenu1");
    PopupMenu1->setFont(QApplication::font("QMenu")); // the desktop's menu font
    // The actions start without captions; FormCreate() sets the translated ones.
    Credits1 = makeAction(PopupMenu1, "Credits1", QString());
    Howtouninstall1 = makeAction(PopupMenu1, "Howtouninstall1", QString());
    LicensePrivacyPolicy1 = makeAction(PopupMenu1, "LicensePrivacyPolicy1", QString());
}

void TAboutBox::connectHandlers() {
    connect(tmTimer, &QTimer::timeout, this, guard(this, &TAboutBox::tmTimerTimer));
    connect(TimerEgg, &QTimer::timeout, this, guard(this, &TAboutBox::TimerEggTimer));
    connect(BitBtn1, &QPushButton::clicked, this, guard(this, &TAboutBox::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, guard(this, &TAboutBox::BitBtn2Click));
    connect(Label5, &LinkLabel::clicked, this, guard(this, &TAboutBox::Label5Click));
    connect(Credits1, &QAction::triggered, this, guard(this, &TAboutBox::Credits1Click));
    connect(Howtouninstall1, &QAction::triggered, this, guard(this, &TAboutBox::Howtouninstall1Click));
    connect(LicensePrivacyPolicy1, &QAction::triggered, this,
            guard(this, &TAboutBox::LicensePrivacyPolicy1Click));
}

void TAboutBox::FormCreate() {
    matrix.matrixChars = u"zuz";
    // glyphs[i] belongs to matrixChars[i], and paintEvent() relies on that pairing. A change of
    // the characters must come before this loop and leave at least as many of them as there are
    // glyphs.
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        glyphs[i].setText(QString(QChar(matrix.matrixChars[i])));
        glyphs[i].setTextFormat(Qt::PlainText);
    }
    // One pen for each brightness level, made once, so that painting only has to index by a cell's
    // level.
    for (int level = 0; level < int(pens.size()); ++level) {
        const RainColour c = rainColour(level);
        pens[level] = QPen(QColor(c.red, c.green, c.blue));
    }
    rainFont = fittedFont(font(), matrix.charHeight);
    StartMatrix();

    setWindowTitle(tr("About %1").arg(AppProductName));
    Label2->setText(AppProductName + u' ' + AppVersion);
    BitBtn1->setText(tr("&OK"));
    BitBtn2->setText(tr("&Info"));
    Credits1->setText(tr("&Acknowledgements..."));
    Howtouninstall1->setText(tr("How to &uninstall..."));
    LicensePrivacyPolicy1->setText(tr("&License..."));
    Label5->setText(environment.serviceHost);
    Label5->setToolTip(serviceAddress(environment, u"http", u"/"));
    HighDPIImageYukle();
    // Centred in the window, at ((446 - 324) / 2, (374 - 220) / 2) = (61, 77), which lies wholly
    // behind Panel1.
    PanelEgg->move((width() - PanelEgg->width()) / 2, (height() - PanelEgg->height()) / 2);
    BitBtn1->setFocus(Qt::OtherFocusReason);
}

// The rain's grid is measured on the window's outer size, again once the window system
// has framed the window. It covers at least the client area in whole cells: before the
// window is framed, or where it gets no frame, the outer size is the client size.
void TAboutBox::StartMatrix() {
    const QSize outer = frameGeometry().size();
    // Rounds up to a whole number of cells by integer division, from left to right. With cells 10
    // pixels wide, 446 becomes 455 / 10 * 10 = 450.
    const auto cells = [](int pixels, int cell) { return (pixels + cell - 1) / cell * cell; };
    matrix.StartMatrix(std::max(outer.width(), cells(width(), matrix.charWidth)),
                       std::max(outer.height(), cells(height(), matrix.charHeight)));
    // Has to follow the new measurement, because the surface takes its size and its row length
    // from the matrix.
    clearSurface();
    // Starting a running timer restarts it, so the second call, after framing, does not double the
    // speed of the rain.
    tmTimer->start(RainInterval);
}

void TAboutBox::ResetMatrix() {
    matrix.ResetMatrix();
    clearSurface();
}

void TAboutBox::clearSurface() {
    // Stored row by row, with two rows more than matrixHeight: a grid of 45 by 38 gets 45 * 40 =
    // 1800 cells. The lower bound of 0 keeps a negative dimension from turning into a huge
    // unsigned size.
    surface.assign(std::size_t(std::max(0, matrix.matrixWidth)) *
                       std::size_t(std::max(0, matrix.matrixHeight + 2)),
                   SurfaceCell{});
    dirtyCells.clear();
    // The dirty flag lets each cell into the list once between paints, so this capacity is enough
    // and putCell() causes no allocation.
    dirtyCells.reserve(surface.size());
    update();
}

QRect TAboutBox::cellRect(int column, int row) const {
    return {column * matrix.charWidth, row * matrix.charHeight, matrix.charWidth, matrix.charHeight};
}

bool TAboutBox::underPanel(const QRect& rect) const {
    for (const QWidget* panel : {static_cast<const QWidget*>(Panel1), static_cast<const QWidget*>(PanelEgg)})
        if (!panel->isHidden() && panel->geometry().contains(rect)) return true;
    return false;
}

// A cell that a drop paints: remembered until the next paint, and only where it shows.
void TAboutBox::putCell(const RainCell& cell) {
    const QRect rect = cellRect(cell.column, cell.row);
    // Comes before the surface is indexed: a cell with a negative row or column lies outside the
    // window and is dropped here, as is one below or to the right of it.
    if (!rect.intersects(this->rect()) || underPanel(rect)) return;
    SurfaceCell& s =
        surface[std::size_t(cell.row) * std::size_t(matrix.matrixWidth) + std::size_t(cell.column)];
    s.character = cell.character;
    s.level = static_cast<std::uint8_t>(cell.level);
    // The cell is already listed and its repaint requested. The new character and level have
    // replaced the old ones above, so only the latest state is drawn.
    if (s.dirty) return;
    s.dirty = true;
    // The index is row * matrixWidth + column, which paintEvent() takes apart again. In a grid 45
    // wide, column 3 of row 2 is 93, and 93 % 45 = 3, 93 / 45 = 2.
    dirtyCells.push_back(cell.row * matrix.matrixWidth + cell.column);
    update(rect);
}

void TAboutBox::tmTimerTimer() {
    matrix.StepMatrix([this](const RainCell& cell) { putCell(cell); });
}

// Whatever is to be painted turns black, and the cells that the rain changed since the
// last paint are drawn on it: the rest of the rain comes back as the drops pass.
void TAboutBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Qt does not erase an opaque widget beforehand, so this fill does it. putCell() requested
    // each changed cell's rectangle, so the fill also removes the character that stood there
    // before.
    for (const QRect& r : event->region())
        painter.fillRect(r, Qt::black);
    painter.setFont(rainFont);
    for (const int index : dirtyCells) {
        SurfaceCell& cell = surface[std::size_t(index)];
        // Reset together with the clearing of the list below. A flag left set would keep putCell()
        // from ever listing the cell again.
        cell.dirty = false;
        // A cell without a character stays black.
        if (cell.character == 0) continue;
        // The position found serves as the index into glyphs, so a cell may only hold characters
        // of matrixChars. With "zuz", z gives 0 and u gives 1; the second z is never reached, but
        // its glyph looks the same.
        const auto glyph = matrix.matrixChars.find(cell.character);
        painter.setPen(pens[cell.level]);
        painter.drawStaticText(cellRect(index % matrix.matrixWidth, index / matrix.matrixWidth).topLeft(),
                               glyphs[glyph]);
    }
    dirtyCells.clear();
}

void TAboutBox::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ResetMatrix();
}

bool TAboutBox::event(QEvent* event) {
    // The base class handles the event first; the pictures are then rendered for the pixel ratio
    // that applies afterwards.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::ScreenChangeInternal) HighDPIImageYukle();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange) HighDPIImageYukle();
#endif
    return handled;
}

// Renders the three pictures again for the window's current pixel ratio. Their layout sizes stay
// the same, so no widget has to move.
void TAboutBox::HighDPIImageYukle() {
    const qreal ratio = devicePixelRatioF();
    Image2->setPicture(renderPicture(QStringLiteral(":/images/logo.svg"), LogoSize, ratio));
    ImageEgg->setPicture(renderPicture(QStringLiteral(":/images/cat.svg"), PictureSize, ratio));
    Image1->setPicture(renderPicture(QStringLiteral(":/icons/quillon.svg"), IconSize, ratio));
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // These handlers are called directly and not through a connection made with guard(), so
        // they are wrapped here. The double click is not swallowed: it goes on to the base class's
        // filter.
        if (watched == Image1) runGuarded([this] { Image1DblClick(); });
        if (watched == ImageEgg) runGuarded([this] { ImageEggDblClick(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::Image1DblClick() {
    // A double click during the slide changes nothing. PanelEgg becomes visible bit by bit as
    // Panel1, which lies above it, moves to the right.
    if (TimerEgg->isActive()) return;
    PanelEgg->show();
    TimerEgg->start();
}

void TAboutBox::TimerEggTimer() {
    Panel1->move(Panel1->x() + SlideStep, Panel1->y());
    // Stops once the panel's left edge has passed the window's right one. From x = 48 that takes
    // 80 steps, as 48 + 80 * 5 = 448 is the first position beyond 446.
    if (width() < Panel1->x()) TimerEgg->stop();
}

void TAboutBox::ImageEggDblClick() {
    // The picture can be clicked while the panel is still moving. Resetting the panel then would
    // let the running timer push it out again, so the click is ignored until the slide has ended.
    if (TimerEgg->isActive()) return;
    PanelEgg->hide();
    // Back in one jump to the starting place: (446 - 350) / 2 = 48, the left edge in Panel1Rect.
    Panel1->move((width() - Panel1->width()) / 2, Panel1->y());
}

void TAboutBox::BitBtn1Click() {
    close();
}

void TAboutBox::BitBtn2Click() {
    PopupUnderButton(BitBtn2, PopupMenu1);
}

void TAboutBox::PopupUnderButton(QAbstractButton* button, QMenu* menu) {
    // Pressing the button while its menu is open closes the menu, and the click that follows would
    // open it again. A click less than 100 ms after the closing is therefore taken as part of it:
    // with a menu closed at 5000, one at 5060 does nothing and one at 5150 opens the menu.
    if (button == lastPopupButton && menu == lastPopupMenu &&
        tickCount() - lastPopupTick < PopupReopenDelay) {
        // Forgetting the pair makes the next click open the menu, however soon it comes.
        lastPopupButton = nullptr;
        lastPopupMenu = nullptr;
        return;
    }
    // The menu runs an event loop of its own, in which this window may be closed and so deleted.
    // The members below may only be written while the pointer still holds.
    const QPointer<TAboutBox> alive(this);
    menu->exec(button->mapToGlobal(QPoint(0, button->height())));
    if (!alive) return;
    // Read after the menu has closed, since the delay counts from the closing and not from the
    // opening.
    lastPopupTick = tickCount();
    lastPopupButton = button;
    lastPopupMenu = menu;
}

void TAboutBox::Label5Click() {
    // Whether the browser could be started is not shown.
    environment.shell->openUrl(serviceAddress(environment, u"http", u"/"));
}

void TAboutBox::Credits1Click() {
    environment.shell->openUrl(serviceAddress(environment, u"https", u"/blog/credits-and-acknowledgements/"));
}

void TAboutBox::Howtouninstall1Click() {
    environment.shell->openUrl(
        serviceAddress(environment, u"http", u"/blog/how-to-uninstall-brantel-software/"));
}

void TAboutBox::LicensePrivacyPolicy1Click() {
    const QString path = environment.executableFolder + QStringLiteral("/license.txt");
    // A folder of that name counts as missing too, and leads to the message.
    if (QFileInfo(path).isFile())
        environment.shell->openTextFile(path);
    else
        showMessage(QMessageBox::Critical, tr("License"), tr("File not found!"));
}
