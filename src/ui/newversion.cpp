#include "ui/newversion.h"

#include "platform/shell.h"
#include "ui/accessible.h"
#include "ui/controls.h"
#include "ui/linklabel.h"
#include "ui/picturebox.h"
#include "ui/windowdrag.h"

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int ClientWidth = 320;
constexpr int ClientHeight = 68;
constexpr int ScreenMargin = 5;
constexpr int AnimationMs = 100;

// text, or as much of its start as fits box with an ellipsis after it, wrapped at word
// boundaries and aligned by flags as a label draws it.
QString fittedText(const QString& text, const QFontMetrics& metrics, const QRect& box, int flags) {
    const auto fits = [&](const QString& t) {
        return box.contains(metrics.boundingRect(box, flags | Qt::TextWordWrap, t));
    };
    if (fits(text)) return text;
    const QChar ellipsis(0x2026);
    qsizetype kept = 0; // the longest start found to fit; the ellipsis alone always does
    for (qsizetype tooLong = text.size(); tooLong - kept > 1;) {
        const qsizetype middle = (kept + tooLong) / 2;
        if (fits(text.first(middle) + ellipsis))
            kept = middle;
        else
            tooLong = middle;
    }
    if (kept > 0 && text[kept - 1].isHighSurrogate()) --kept; // never half a character
    return text.first(kept) + ellipsis;
}

// A tool tip that shows text as it is, also when it looks like markup.
QString plainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
} // namespace

TNewVer::TNewVer(const QString& productName, const QString& ServerVersion, const QString& DownloadURL,
                 const Environment& environment, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), DownloadURL(DownloadURL),
      environment(environment) {
    loadResources();
    setObjectName(QStringLiteral("NewVer"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleRole(this, QAccessible::Window); // not a pane of another window
    buildLayout();
    FormCreate(productName, ServerVersion);
}

void TNewVer::buildLayout() {
    setFixedSize(ClientWidth, ClientHeight);
    setFont(tahoma(11));
    setCursor(Qt::ArrowCursor);
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    Panel1 = make<QFrame>(this, "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    fill->addWidget(Panel1);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    row->addLayout(buildPicture());
    row->addWidget(buildText(), 1);
    row->addWidget(buildCloseStrip());

    auto* drag = new WindowDrag(this);
    for (QWidget* part : std::initializer_list<QWidget*>{this, Panel1, Image1, Label1, Panel3})
        drag->watch(part);
    connect(Label2, &LinkLabel::clicked, this, &TNewVer::Label2Click);
    connect(Button1, &QPushButton::clicked, this, &TNewVer::Button1Click);

    startTimers();
}

QLayout* TNewVer::buildPicture() {
    Image1 = make<QLabel>(Panel1, "Image1");
    Image1->setFixedSize(60, 60);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(QIcon(QStringLiteral(":/icons/quillon.svg")).pixmap(48)); // the application's icon
    auto* imageBox = new QVBoxLayout;
    imageBox->setContentsMargins(3, 3, 3, 3);
    imageBox->addWidget(Image1);
    return imageBox;
}

// The heading and the link.
QWidget* TNewVer::buildText() {
    // Presses on the link's panel stay there: only the frame, the picture, the
    // heading and the close button's strip move the window.
    Panel2 = make<QWidget>(Panel1, "Panel2");
    Panel2->setAttribute(Qt::WA_NoMousePropagation);
    auto* labels = new QVBoxLayout(Panel2);
    labels->setContentsMargins(0, 0, 0, 0);
    labels->setSpacing(0);
    Label1 = make<QLabel>(Panel2, "Label1");
    QFont heading = tahoma(13);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFixedHeight(16);
    Label1->setTextFormat(Qt::PlainText);
    auto* headingBox = new QVBoxLayout;
    headingBox->setContentsMargins(3, 3, 3, 3);
    headingBox->addWidget(Label1);
    labels->addLayout(headingBox);
    Label2 = make<LinkLabel>(Panel2, "Label2"); // plain text: the version comes from the server
    Label2->setFont(tahoma(13));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    labels->addWidget(Label2, 1);
    return Panel2;
}

QWidget* TNewVer::buildCloseStrip() {
    Panel3 = make<QWidget>(Panel1, "Panel3");
    Panel3->setFixedWidth(22);
    auto* strip = new QVBoxLayout(Panel3);
    strip->setContentsMargins(0, 0, 0, 0);
    Button1 = make<QPushButton>(Panel3, "Button1");
    Button1->setFixedSize(22, 22);
    Button1->setIcon(glyphIcon(QStringLiteral(":/icons/close.svg"), Button1));
    Button1->setIconSize(QSize(16, 16));
    Button1->setFlat(true);
    Button1->setAccessibleName(tr("Close"));
    Button1->setCursor(Qt::PointingHandCursor);
    strip->addWidget(Button1);
    strip->addStretch();
    return Panel3;
}

void TNewVer::startTimers() {
    const auto timer = [this](const char* name, int interval, void (TNewVer::*handler)()) {
        auto* t = make<QTimer>(this, name);
        t->setInterval(interval);
        connect(t, &QTimer::timeout, this, handler);
        t->start();
        return t;
    };
    TimerStart = timer("TimerStart", 1, &TNewVer::TimerStartTimer);
    TimerClose = timer("TimerClose", 1000, &TNewVer::TimerCloseTimer);
    TimerLink = timer("TimerLink", 100, &TNewVer::TimerLinkTimer);
    animation = new QVariantAnimation(this);
    animation->setDuration(AnimationMs);
}

void TNewVer::FormCreate(const QString& productName, const QString& ServerVersion) {
    // The top right corner of the primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + area.width() - width() - ScreenMargin, area.y() + ScreenMargin);
    }
    Label1->setText(tr("UPDATE AVAILABLE"));
    setWindowTitle(Label1->text()); // what screen readers call the window
    Label2->setText(tr("Click to download %1 %2").arg(productName, ServerVersion));
}

void TNewVer::animate(bool unfold, std::function<void()> done) {
    animation->stop();
    animation->disconnect(this);
    animation->setStartValue(unfold ? 1 : width());
    animation->setEndValue(unfold ? width() : 1);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const int shown = value.toInt();
        setMask(QRegion((width() - shown) / 2, 0, shown, height()));
    });
    connect(animation, &QVariantAnimation::finished, this, [this, unfold, done] {
        if (unfold) clearMask();
        if (done) done();
    });
    setMask(QRegion((width() - 1) / 2, 0, 1, height()));
    animation->start();
}

void TNewVer::TimerStartTimer() {
    TimerStart->stop();
    show(); // without taking the focus: the main window keeps it
    fitLink();
    animate(true);
}

void TNewVer::fitLink() {
    // The label has its size once the window is shown. What does not fit it is cut
    // off; the whole text is its tool tip.
    const QString link = Label2->text();
    const QString shown =
        fittedText(link, Label2->fontMetrics(), Label2->contentsRect(), int(Label2->alignment()));
    if (shown == link) return;
    Label2->setText(shown);
    Label2->setToolTip(plainToolTip(link));
}

void TNewVer::TimerCloseTimer() {
    if (--closeCountdown > 0) return;
    TimerClose->stop();
    animate(false, [this] { close(); });
}

void TNewVer::TimerLinkTimer() {
    const bool over = Label2->rect().contains(Label2->mapFromGlobal(QCursor::pos()));
    QPalette colours = Label2->palette();
    colours.setColor(QPalette::WindowText,
                     palette().color(over ? QPalette::Highlight : QPalette::WindowText));
    Label2->setPalette(colours);
}

void TNewVer::Label2Click() {
    // Without an address of its own, the link leads to the vendor's web site.
    const QString address = DownloadURL.isEmpty() ? serviceAddress(environment, u"http") : DownloadURL;
    environment.shell->openUrl(address); // the shell opens http and https only; a failure is not shown
    close();
}

void TNewVer::Button1Click() {
    close();
}
