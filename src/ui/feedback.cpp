/*
 * Shows the feedback dialog, checks what was entered and sends it while the window stays painted.
 * The constructor builds the controls first and sets their texts after, because FormCreate writes
 * into what buildLayout made. The two panels hold the choice in their own colours, and their click
 * handlers keep at most one selected. Send trims and checks the input, turns it into fields and
 * passes them to post with two functions: one sends, the other ends the busy state and reports the
 * outcome. Until then a Busy object keeps input from the window.
 */
#include "ui/feedback.h"

#include "base/identity.h"
#include "platform/textrules.h"
#include "ui/accessible.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int ClientWidth = 525;
constexpr int ClientHeight = 326;

} // namespace

// While it lives: the pointer for work in the background, and a window that takes
// no input (keys, mouse, closing) but still repaints.
class Busy : public QObject {
public:
    // The filter sits on the application, so it sees the events of the window's children too
    // without being installed on each. Override cursors form a stack, so this one has to be
    // matched by exactly one restore, in the destructor.
    explicit Busy(QWidget* window) : window(window) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        qApp->installEventFilter(this);
    }
    ~Busy() override {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close: {
            auto* widget = qobject_cast<QWidget*>(watched);
            // Other top-level windows are left alone; only this window and the widgets inside it
            // are blocked.
            if (widget && (widget == window || window->isAncestorOf(widget))) {
                // Both steps count: returning true keeps the event from the widget, and the
                // ignored state is what tells Qt not to close the window on a Close event.
                event->ignore();
                return true;
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    QWidget* window;
};

// One of the two choices: a panel with a face at its left edge and its text. It
// paints its own colours: the button face when unselected, the highlight when
// selected; a click on it or its picture chooses it, and so does Space once Tab has
// brought the focus to it. Screen readers hear it as a radio button.
class ChoicePanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool checked READ selected)

public:
    ChoicePanel(QWidget* parent, const char* name, const char* pictureName, const QString& picture,
                const QString& text)
        : QFrame(parent) {
        setObjectName(QString::fromLatin1(name));
        setAccessibleRole(this, QAccessible::RadioButton);
        setAccessibleName(withoutAccessKey(text));
        // A click therefore chooses without taking the focus away from the message; the focus
        // comes by Tab or the access key.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        // Without this the Window colour that setSelected changes would not be painted.
        setAutoFillBackground(true);
        setLineWidth(1);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(2, 2, 2, 2);
        auto* image = make<QLabel>(this, pictureName);
        image->setFixedSize(32, 32);
        image->setPixmap(QIcon(picture).pixmap(32));
        image->setAttribute(Qt::WA_TransparentForMouseEvents); // a click on the picture is one on the panel
        // Its access key chooses it (below), as a radio button's does.
        auto* caption = new QLabel(text, this);
        // The buddy makes the caption's access key give this panel the focus with the shortcut
        // reason, which focusInEvent turns into a choice.
        caption->setBuddy(this);
        caption->setFont(tahoma(16));
        caption->setAlignment(Qt::AlignCenter);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(image, 0, Qt::AlignVCenter);
        row->addWidget(caption, 1);
        // Gives the panel a definite colour from the start; the inherited Window colour may differ
        // from the button face and would then read as selected.
        setSelected(false);
    }

    // Selected exactly when its colour is not the button face.
    bool selected() const {
        // There is no separate flag, so this and setSelected must go on using the same colour
        // roles of the parent's palette.
        return palette().color(QPalette::Window) != parentWidget()->palette().color(QPalette::Button);
    }
    void setSelected(bool on) {
        // Colours come from the parent, because the panel's own palette holds what the last call
        // put there.
        const QPalette base = parentWidget()->palette();
        QPalette colours = palette();
        colours.setColor(QPalette::Window, base.color(on ? QPalette::Highlight : QPalette::Button));
        colours.setColor(QPalette::WindowText,
                         base.color(on ? QPalette::HighlightedText : QPalette::WindowText));
        setPalette(colours);
        setFrameStyle(QFrame::Panel | (on ? QFrame::Sunken : QFrame::Raised));
    }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press can be taken back by moving off the panel before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
    }
    // Accepting the press makes Qt send the release here as well; an ignored press would pass to
    // the parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void focusInEvent(QFocusEvent* event) override {
        QFrame::focusInEvent(event);
        // Reaching the panel with Tab has another reason, so walking through the controls chooses
        // nothing.
        if (event->reason() == Qt::ShortcutFocusReason) Q_EMIT clicked();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Other keys go on to the base class, so that Escape still reaches the dialog.
        if (event->key() != Qt::Key_Space) return QFrame::keyPressEvent(event);
        event->accept();
        Q_EMIT clicked();
    }
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        // Drawn after the frame so that the mark lies on top.
        drawFocusMark(this);
    }
};

TFeedbackForm::TFeedbackForm(const Environment& environment, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      environment(environment) {
    // The pictures must be registered before buildLayout asks for them.
    loadResources();
    setObjectName(QStringLiteral("FeedbackForm"));
    buildLayout();
    FormCreate();
}

// Defined after Busy, so that the complete type is known where busy is destroyed.
TFeedbackForm::~TFeedbackForm() = default;

void TFeedbackForm::buildLayout() {
    setFixedSize(ClientWidth, ClientHeight);
    setFont(tahoma(13));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(buildChoiceRow());
    rows->addLayout(buildMessage(), 1);
    rows->addWidget(buildEmailRow());
    rows->addWidget(buildButtonRow());

    // As the layout runs: the choice, the message, the address, Send.
    chainTabOrder({likePanel, dislikePanel, Memo1, Edit1, BitBtn1});
    // The tab chain starts at a panel, but typing should go to the message at once.
    Memo1->setFocus(Qt::OtherFocusReason);
    connect(BitBtn1, &QPushButton::clicked, this, guard(this, &TFeedbackForm::BitBtn1Click));
}

// Like and dislike.
QWidget* TFeedbackForm::buildChoiceRow() {
    auto* choiceRow = make<QWidget>(this, "choiceRow");
    choiceRow->setFixedHeight(46);
    auto* choices = new QHBoxLayout(choiceRow);
    choices->setContentsMargins(0, 0, 0, 0);
    choices->setSpacing(0);
    // The markers that are sent (LikeMarker, DislikeMarker) as the user reads them.
    likePanel = new ChoicePanel(choiceRow, "likePanel", "Image1", QStringLiteral(":/icons/like.svg"),
                                tr("I &like it!"));
    dislikePanel = new ChoicePanel(choiceRow, "dislikePanel", "Image2", QStringLiteral(":/icons/dislike.svg"),
                                   tr("I &dislike it!"));
    connect(likePanel, &ChoicePanel::clicked, this, guard(this, &TFeedbackForm::Image1Click));
    connect(dislikePanel, &ChoicePanel::clicked, this, guard(this, &TFeedbackForm::Image2Click));
    // Leaves 525 - 256 = 269 pixels to the like panel, which takes the stretch.
    dislikePanel->setFixedWidth(256);
    choices->addWidget(likePanel, 1);
    choices->addWidget(dislikePanel);
    return choiceRow;
}

// The prompts and the box of the message.
QLayout* TFeedbackForm::buildMessage() {
    auto* middle = new QVBoxLayout;
    middle->setContentsMargins(8, 6, 8, 4);
    middle->setSpacing(4);
    Label1 = make<QLabel>(this, "Label1");
    Label1->setFont(tahoma(16));
    QFont bold = tahoma(13);
    bold.setBold(true);
    Label2 = make<QLabel>(this, "Label2");
    Label2->setFont(bold);
    Memo1 = make<QPlainTextEdit>(this, "Memo1");
    Memo1->setFont(tahoma(13));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab would otherwise be typed into the message, and the keyboard could not move on to the
    // address.
    Memo1->setTabChangesFocus(true);
    // Typing or pasting past the limit keeps what fits. A paste into an empty box
    // reports one character more than the text holds (the end of the last block).
    connect(Memo1->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        // characterCount includes the end of the last block, so an empty box counts 1.
        const int length = Memo1->document()->characterCount() - 1;
        const int excess = length - MemoLimit;
        // The removal below changes the document and so comes back here; the text is then at the
        // limit, and this ends it.
        if (excess <= 0) return;
        // What is cut is the tail of the new text, not the end of the message, so words after the
        // cursor survive. With a limit of 100, 5 characters added at position 10 to a text of 98
        // give length 103, excess 3 and end 15, and positions 12 to 15 go. The min keeps end
        // inside the text when added is reported one too high.
        const int end = std::min(position + added, length);
        QTextCursor cut(Memo1->document());
        cut.setPosition(end - excess);
        cut.setPosition(end, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    });
    middle->addWidget(Label1);
    middle->addWidget(Label2);
    middle->addWidget(Memo1, 1);
    return middle;
}

QWidget* TFeedbackForm::buildEmailRow() {
    auto* emailRow = make<QWidget>(this, "emailRow");
    emailRow->setFixedHeight(30);
    auto* email = new QHBoxLayout(emailRow);
    email->setContentsMargins(8, 2, 8, 2);
    Label3 = make<QLabel>(emailRow, "Label3");
    Label3->setFont(tahoma(13));
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Edit1 = make<QLineEdit>(emailRow, "Edit1");
    Edit1->setFont(tahoma(13));
    Edit1->setMaxLength(EmailLimit);
    email->addWidget(Label3);
    email->addWidget(Edit1, 1);
    return emailRow;
}

QWidget* TFeedbackForm::buildButtonRow() {
    auto* buttonRow = make<QWidget>(this, "buttonRow");
    buttonRow->setFixedHeight(39);
    auto* buttons = new QHBoxLayout(buttonRow);
    buttons->setContentsMargins(8, 3, 8, 3);
    buttons->addStretch();
    BitBtn1 = make<QPushButton>(buttonRow, "BitBtn1");
    BitBtn1->setFixedSize(172, 33);
    BitBtn1->setFont(tahoma(16));
    BitBtn1->setAutoDefault(false); // Enter in the boxes sends nothing
    auto* envelope = make<QLabel>(BitBtn1, "envelope");
    envelope->setPixmap(QIcon(QStringLiteral(":/icons/envelope.svg")).pixmap(16));
    // The picture is a child of the button and in no layout, so it is placed by hand: (33 - 16) /
    // 2 gives 8 pixels from the top. Changing the button's height means changing the 33 here too.
    envelope->setGeometry(5, (33 - 16) / 2, 16, 16);
    envelope->setAttribute(Qt::WA_TransparentForMouseEvents);
    buttons->addWidget(BitBtn1);
    return buttonRow;
}

void TFeedbackForm::FormCreate() {
    setWindowTitle(tr("%1 feedback").arg(AppProductName));
    Label1->setText(tr("We would really appreciate your feedback."));
    Label2->setText(tr("&What did you like or dislike?"));
    Label3->setText(tr("Include my &e-mail:"));
    BitBtn1->setText(tr("&Send"));
    labelFor(Label2, Memo1);
    labelFor(Label3, Edit1);
    // The fixed size was set in buildLayout, so the window can be centred before it shows.
    centreOnScreen(this);
}

// Works like a radio button: choosing the selected panel again leaves it selected, so after the
// first choice there is no way back to none.
void TFeedbackForm::Image1Click() {
    if (!likePanel->selected()) likePanel->setSelected(true);
    if (dislikePanel->selected()) dislikePanel->setSelected(false);
}

void TFeedbackForm::Image2Click() {
    if (!dislikePanel->selected()) dislikePanel->setSelected(true);
    if (likePanel->selected()) likePanel->setSelected(false);
}

// None is the answer until a panel has been chosen, and it does not stop the sending.
FeedbackChoice TFeedbackForm::choice() const {
    if (likePanel->selected()) return FeedbackChoice::Like;
    if (dislikePanel->selected()) return FeedbackChoice::Dislike;
    return FeedbackChoice::None;
}

void TFeedbackForm::BitBtn1Click() {
    // toPlainText returns a copy, so the box keeps its own line ends. The limit counted a line
    // break as one character and here it becomes two, so the text sent may be longer than
    // MemoLimit.
    const QString text = trimBlanks(Memo1->toPlainText().replace(u'\n', QStringLiteral("\r\n"))).toString();
    if (text.isEmpty()) {
        Memo1->setFocus(Qt::OtherFocusReason);
        QApplication::beep();
        return;
    }
    const QString email = trimBlanks(Edit1->text()).toString();
    // The address may be left empty; only one that was typed is checked. The focus is set before
    // the box opens, so the user is back in the field when it closes.
    if (!email.isEmpty() && !IsValidEmail(email)) {
        Edit1->setFocus(Qt::OtherFocusReason);
        showMessage(QMessageBox::Critical, tr("Failure"), tr("Invalid e-mail address!"));
        return;
    }
    QStringList fields;
    try {
        // The controls are read before the work starts, so the sending function needs no widget.
        fields = feedbackFields(AppTitle, AppVersion, choice(), text, email);
    } catch (const std::exception&) {
        return showOutcome(false); // any error on the way counts as a failed send
    }
    // Set before the start, so that Send cannot be pressed again while a sending runs.
    busy = std::make_unique<Busy>(this);
    // The first function owns copies of environment and fields and does not use the form; the
    // second one does, through this.
    post.start(
        [environment = environment, fields](std::stop_token stop) {
            // An exception gives the same false as an answer that does not confirm receipt, so the
            // second function has a single kind of failure to show.
            try {
                return isFeedbackReceived(sendFeedback(environment, fields, std::move(stop)));
            } catch (const std::exception&) {
                return false;
            }
        },
        [this](bool received) {
            // Has to come first: showOutcome waits in a modal box, and the busy pointer would stay
            // until that box was closed.
            busy.reset();
            showOutcome(received);
        });
}

void TFeedbackForm::showOutcome(bool received) {
    if (received) {
        showMessage(QMessageBox::Information, tr("Success"), tr("Your feedback is received.\n\nThank you!"));
        // Only success closes the dialog. After a failure it stays open with the text and choice
        // in place, so the user can press Send again.
        accept();
    } else {
        showMessage(
            QMessageBox::Critical, tr("Failure"),
            tr("Something went wrong. Your feedback could not be delivered.\n\nPlease try again later."));
    }
}

#include "feedback.moc"
