#include "ui/main.h"

#include "base/datafolder.h"
#include "base/identity.h"
#include "base/storedoptions.h"
#include "engine/charsets.h"
#include "engine/messages.h"
#include "engine/strength.h"
#include "platform/clipboard.h"
#include "platform/shell.h"
#include "platform/textrules.h"
#include "platform/wipe.h"
#include "ui/about.h"
#include "ui/accessible.h"
#include "ui/clipboardclear.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/feedback.h"
#include "ui/generatorbits.h"
#include "ui/mainmenus.h"
#include "ui/mainmodel.h"
#include "ui/mainonline.h"
#include "ui/multipasswords.h"
#include "ui/newversion.h"
#include "ui/passphrasepage.h"
#include "ui/picturebox.h"
#include "ui/plaintextfield.h"
#include "ui/profiles.h"
#include "ui/qrcodewindow.h"
#include "ui/spinedit.h"
#include "ui/splitbutton.h"
#include "ui/statusline.h"
#include "ui/storedfields.h"
#include "ui/strengthbar.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace {
constexpr int ClientWidth = 470;
constexpr int ClientHeight = 430;

QFrame* makePanel(QWidget* parent, const char* name, QFrame::Shape shape, QFrame::Shadow shadow) {
    auto* panel = make<QFrame>(parent, name);
    panel->setFrameStyle(shape | shadow);
    panel->setLineWidth(1);
    return panel;
}
} // namespace

TAppForm::TAppForm(const Environment& environment, QWidget* parent)
    : QMainWindow(parent), environment(environment), random(std::make_unique<SystemRandom>()) {
    loadResources();
    setObjectName(QStringLiteral("AppForm"));
    clipboardClear = new ClipboardClear(this, clipboardNeedsFocus(), [processes = environment.processes] {
        return clipboardHistoryKeeper(processes);
    });
    model = new MainModel(this);
    buildLayout();
    markCopiesSecret(Edit1); // the password field; other fields hold ordinary text
    menus = std::make_unique<MainMenus>(menuBar(), this, [this] { return currentOptions(); });
    buildBreachListItems();
    bindStoredOptions();
    runGuarded([this] { FormCreate(); });
    // Restoring the options is not a change of them: the handlers that store
    // options come in only now, so a start writes nothing.
    connectHandlers();
    updateCheck = new UpdateCheckLink(environment, menus->UpdateNotifications1, this);
}

TAppForm::~TAppForm() {
    wipeText(Edit1->text()); // the password shown goes from memory with the window
}

void TAppForm::setRandomSource(std::unique_ptr<RandomSource> source) {
    random = std::move(source);
}

void TAppForm::buildLayout() {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(tahoma(11));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    client->setAutoFillBackground(true);
    QPalette face = client->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    client->setPalette(face);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    auto* rows = new QVBoxLayout(client);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    rows->addWidget(buildLengthRow(client));
    rows->addWidget(buildOptionPages(client), 1);
    // What the generator gave, above the bar that estimates the text; shown with the bar.
    bitsLine = make<GeneratorBits>(client, "bitsLine");
    bitsLine->setFixedHeight(32);
    bitsLine->hide();
    rows->addWidget(bitsLine);
    // Hidden until the first estimate, then directly above the action row.
    Panel5 = new StrengthBar(client);
    Panel5->setAccessibleName(tr("Strength"));
    Panel5->setColours(palette().color(QPalette::WindowText));
    Panel5->hide();
    rows->addWidget(Panel5);
    rows->addWidget(buildActionRow(client));
    // While a copy waits to be cleared from the clipboard, under Copy.
    clipboardNote = make<QLabel>(client, "clipboardNote");
    clipboardNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    clipboardNote->setContentsMargins(4, 0, 6, 2);
    clipboardNote->hide();
    rows->addWidget(clipboardNote);
    // Says that options are not being saved, while that is so; the options above give it room.
    statusLine = make<StatusLine>(client, "statusBar");
    statusLine->hide();
    rows->addWidget(statusLine);
    // Text past the bound, even from settings.ini at the start, is left out and the status
    // line says so for a while; then it shows the saving problem again, or goes.
    connect(statusLine, &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (!message.isEmpty()) return;
        if (savingProblem.isEmpty())
            statusLine->hide();
        else
            statusLine->showMessage(savingProblem);
    });
    connect(Memo1, &PlainTextField::cut, this, [this] {
        constexpr int NoteMilliseconds = 15'000;
        statusLine->showMessage(tr("Others holds at most %1 characters: the rest was left out.")
                                    .arg(QLocale().toString(MaxOthersText)),
                                NoteMilliseconds);
        statusLine->show();
    });

    othersSave = make<QTimer>(this, "othersSave");
    othersSave->setSingleShot(true);
    othersSave->setInterval(0);

    chainTabOrder({Button1, Edit1, BitBtn2, SpinEdit1, bitsWanted, PageControl1, CheckBox1, CheckBox2,
                   CheckBox3, CheckBox4, Memo1, Edit2});
    passphrase->setTabOrderAfter(Edit2);
}

QWidget* TAppForm::buildLengthRow(QWidget* client) {
    Panel3 = makePanel(client, "Panel3", QFrame::Panel, QFrame::Raised);
    Panel3->setFixedHeight(42);
    Label2 = make<QLabel>(Panel3, "Label2", tr("&Length:"));
    Label2->setFont(tahoma(16));
    // 54 pixels hold the caption in Tahoma; a wider stand-in font gets what it needs.
    Label2->setGeometry(4, 1, std::max(54, Label2->sizeHint().width()), 40);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SpinEdit1 = make<SpinEdit>(Panel3, "SpinEdit1");
    SpinEdit1->setFont(tahoma(16));
    SpinEdit1->setGeometry(135, 7, 121, 29);
    SpinEdit1->setRange(1, 999);
    SpinEdit1->setValue(defaultPasswordOptions().length);
    labelFor(Label2, SpinEdit1);
    // The bits wanted set the length to the shortest that gives them; 0 leaves it be.
    bitsLabel = make<QLabel>(Panel3, "bitsLabel", tr("&Bits wanted:"));
    bitsLabel->setFont(tahoma(13));
    bitsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bitsWanted = make<SpinEdit>(Panel3, "bitsWanted");
    bitsWanted->setFont(tahoma(16));
    bitsWanted->setRange(0, 9999);
    bitsWanted->setValue(0);
    bitsWanted->setToolTip(tr("Random passwords get the shortest length whose bits reach this; 0 for off"));
    bitsWanted->setGeometry(ClientWidth - 4 - 72, 7, 72, 29);
    bitsLabel->setGeometry(262, 1, bitsWanted->x() - 4 - 262, 40);
    labelFor(bitsLabel, bitsWanted);
    return Panel3;
}

QWidget* TAppForm::buildOptionPages(QWidget* client) {
    Panel1 = makePanel(client, "Panel1", QFrame::Panel, QFrame::Raised);
    auto* pageLayout = new QVBoxLayout(Panel1);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = make<QTabWidget>(Panel1, "PageControl1");
    PageControl1->setAccessibleName(tr("Options"));
    pageLayout->addWidget(PageControl1);
    PageControl1->addTab(buildRandomPage(), tr("&Random"));

    TabSheet2 = make<QWidget>(nullptr, "TabSheet2");
    auto* Label5 = make<QLabel>(TabSheet2, "Label5", tr("&Keyword:"));
    Label5->setFont(tahoma(16));
    Label5->move(8, 11);
    Label5->adjustSize();
    Edit2 = make<QLineEdit>(TabSheet2, "Edit2", defaultPasswordOptions().keyword);
    Edit2->setFont(tahoma(16));
    Edit2->setGeometry(130, 8, 247, 27);
    labelFor(Label5, Edit2);
    PageControl1->addTab(TabSheet2, tr("&Memorable"));
    passphrase = new PassphrasePage(environment.wordListFolders);
    PageControl1->addTab(passphrase, tr("&Passphrase"));
    return Panel1;
}

QWidget* TAppForm::buildRandomPage() {
    TabSheet1 = make<QWidget>(nullptr, "TabSheet1");
    const QFont controlFont = tahoma(16);
    struct ClassRow {
        QCheckBox*& box;
        const char* boxName;
        QString caption;
        const char* labelName;
        const char16_t* members;
        int top;
    };
    const ClassRow classRows[] = {
        {CheckBox1, "CheckBox1", tr("&Integers:"), "Label1", charsets::Digits, 6},
        {CheckBox2, "CheckBox2", tr("Lower&case:"), "Label3", charsets::Lower, 33},
        {CheckBox3, "CheckBox3", tr("&Uppercase:"), "Label4", charsets::Upper, 61},
        {CheckBox4, "CheckBox4", tr("O&thers:"), nullptr, nullptr, 88},
    };
    for (const ClassRow& row : classRows) {
        row.box = make<QCheckBox>(TabSheet1, row.boxName, row.caption);
        row.box->setFont(controlFont);
        row.box->setChecked(true);
        // As wide as the caption needs where a language's is longer than the layout's.
        row.box->setGeometry(4, row.top, std::max(124, row.box->sizeHint().width()), 22);
        if (row.labelName) {
            auto* label =
                make<QLabel>(TabSheet1, row.labelName, u'(' + QString::fromUtf16(row.members) + u')');
            label->setFont(controlFont);
            label->move(std::max(135, row.box->geometry().right() + 5), row.top);
            label->adjustSize();
            label->setFixedHeight(22);
        }
    }
    Memo1 = make<PlainTextField>(TabSheet1, "Memo1");
    Memo1->setFont(controlFont);
    Memo1->setGeometry(130, 88, 330, 65);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    Memo1->setMaximumLength(MaxOthersText);
    Memo1->setPlainText(defaultPasswordOptions().othersText);
    Memo1->setAccessibleName(tr("Others")); // what CheckBox4 says
    profileNote = make<QLabel>(TabSheet1, "profileNote");
    profileNote->setFont(tahoma(13));
    profileNote->setWordWrap(true);
    profileNote->setTextFormat(Qt::PlainText);
    profileNote->setGeometry(4, 160, 340, 80); // to the page's foot: four lines
    profileNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    noProfileButton = make<QPushButton>(TabSheet1, "noProfileButton", tr("&No profile"));
    noProfileButton->setFont(tahoma(13));
    noProfileButton->setAutoDefault(true);
    noProfileButton->setGeometry(350, 160, 110, 28);
    profileNote->hide();
    noProfileButton->hide();
    return TabSheet1;
}

QWidget* TAppForm::buildActionRow(QWidget* client) {
    const QFont controlFont = tahoma(16);
    Panel2 = make<QFrame>(client, "Panel2");
    Panel2->setFixedHeight(45);
    auto* actions = new QHBoxLayout(Panel2);
    actions->setContentsMargins(4, 4, 4, 4);
    actions->setSpacing(4);
    Button1 = make<SplitButton>(Panel2, "Button1");
    Button1->setText(tr("&Generate"));
    Button1->setFont(controlFont);
    Button1->setFixedWidth(125);
    Button1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    PopupMenu1 = make<QMenu>(Button1, "PopupMenu1");
    PopupMenu1->setFont(QApplication::font("QMenu"));
    GenerateMultiplePasswords1 =
        makeAction(PopupMenu1, "GenerateMultiplePasswords1", tr("Generate &Multiple Passwords..."));
    Button1->setMenu(PopupMenu1);
    // The toolkit lets screen readers open its menu, not press it.
    setAccessibleRole(Button1, QAccessible::ButtonMenu);
    Edit1 = make<QLineEdit>(Panel2, "Edit1");
    Edit1->setAccessibleName(tr("Password"));
    Edit1->setFont(controlFont);
    Edit1->setFixedHeight(29);
    BitBtn2 = make<QPushButton>(Panel2, "BitBtn2", tr("Cop&y"));
    BitBtn2->setFont(controlFont);
    BitBtn2->setAutoDefault(true); // Enter and Return press it when it has the focus
    BitBtn2->setFixedWidth(captionWidth(BitBtn2, 77));
    BitBtn2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    actions->addWidget(Button1);
    actions->addWidget(Edit1, 1, Qt::AlignVCenter);
    actions->addWidget(BitBtn2);
    return Panel2;
}

void TAppForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) Panel5->setColours(palette().color(QPalette::WindowText));
}

void TAppForm::connectHandlers() {
    connect(Button1, &QToolButton::clicked, this, guard(this, &TAppForm::Button1Click));
    connect(BitBtn2, &QPushButton::clicked, this, guard(this, &TAppForm::BitBtn2Click));
    connect(Edit1, &QLineEdit::textChanged, this, guard(this, &TAppForm::Edit1Change));
    connect(Memo1, &PlainTextField::textChanged, this, guard(this, &TAppForm::Memo1Change));
    connect(menus->Exit1, &QAction::triggered, this, guard(this, &TAppForm::Exit1Click));
    connect(menus->showQrCode, &QAction::triggered, this, guard(this, &TAppForm::showQrCodeClick));
    connect(PageControl1, &QTabWidget::currentChanged, this, guard(this, &TAppForm::pageChanged));
    // Generate pressed while the first word list was read goes on once it is.
    connect(passphrase, &PassphrasePage::wordListRead, this, [this] {
        if (std::exchange(generateWhenRead, false) && PageControl1->currentWidget() == passphrase)
            runGuarded([this] { Button1Click(); });
    });
    connect(noProfileButton, &QPushButton::clicked, this,
            [this] { runGuarded([this] { menus->profiles->choose({}); }); });
    // The controls tell the model, and the window follows the model.
    connect(menus->profiles, &ProfilesMenu::chosenChanged, model, [this] {
        runGuarded(
            [this] { model->setProfile(menus->profiles->chosenName(), menus->profiles->chosenRules()); });
    });
    connect(bitsWanted, &SpinEdit::changed, model, [this] { model->setBitsWanted(bitsWanted->value()); });
    connect(menus->clipboardSeconds, &QActionGroup::triggered, model, [this](QAction* chosen) {
        runGuarded([&] { model->setClipboardSeconds(chosen->data().toInt()); });
    });
    connect(model, &MainModel::profileChanged, this, guard(this, &TAppForm::profileChosen));
    connect(model, &MainModel::bitsWantedChanged, this, [this] {
        enableLengthControls();
        showLengthForBits();
    });
    connect(model, &MainModel::clipboardSecondsChanged, clipboardClear, &ClipboardClear::setSeconds);
    connect(model, &MainModel::savingChanged, this, [this](const QString& problem) {
        savingProblem = problem;
        statusLine->showMessage(problem);
        statusLine->setVisible(!problem.isEmpty());
    });
    storedFields->storeChanges();
    connect(menus->ResettoDefaults1, &QAction::triggered, this,
            guard(this, &TAppForm::ResettoDefaults1Click));
    connect(menus->Help2, &QAction::triggered, this, guard(this, &TAppForm::Help2Click));
    connect(GenerateMultiplePasswords1, &QAction::triggered, this,
            guard(this, &TAppForm::GenerateMultiplePasswords1Click));
    connect(menus->About1, &QAction::triggered, this, guard(this, &TAppForm::About1Click));
    connect(menus->SendFeedback1, &QAction::triggered, this, guard(this, &TAppForm::SendFeedback1Click));
    connect(menus->clearClipboardNow, &QAction::triggered, clipboardClear, &ClipboardClear::clearNow);
    // Shows whether a copy waits to be cleared from the clipboard.
    connect(clipboardClear, &ClipboardClear::changed, this, [this] {
        const QString note = clipboardClear->note();
        clipboardNote->setText(note);
        clipboardNote->setVisible(!note.isEmpty());
        menus->clearClipboardNow->setEnabled(clipboardClear->pending());
    });
}

void TAppForm::FormCreate() {
    loadIdentity(environment.executablePath);
    setWindowTitle(AppTitle);
    AppDataPath = dataFolder({environment.namedDataFolder, environment.executableFolder,
                              environment.roamingFolder, AppCompanyName, AppProductName},
                             DataFolderUser::Window);
    model->open(AppDataPath);
    if (!model->settings()->setAside().isEmpty()) {
        statusLine->showMessage(tr("settings.ini could not be read: it was moved to \"%1\", and the options "
                                   "start from their defaults.")
                                    .arg(QDir::toNativeSeparators(model->settings()->setAside())));
        statusLine->show();
    }
    storedFields->restore(*model->settings());
    // A time of the user's own from settings.ini is offered beside the others; one out of
    // range reads as the default.
    const int seconds = model->restoredClipboardSeconds(ClipboardClear::DefaultSeconds);
    clipboardClear->setSeconds(seconds);
    QAction* chosen = findChild<QAction*>(QStringLiteral("clipboardSeconds%1").arg(seconds));
    if (!chosen) chosen = menus->addClipboardSeconds(seconds, tr("%1 seconds").arg(seconds));
    chosen->setChecked(true);
    restoreBreachList();
    menus->profiles->open(AppDataPath + QStringLiteral("profiles.ini"),
                          model->settings()->read(StoredOptions::Profile, {}));
    model->restoreProfile(menus->profiles->chosenName(), menus->profiles->chosenRules());
    profileChosen();
    HighDPIGradientYukle();
}

void TAppForm::HighDPIGradientYukle() {
    Panel5->loadGradient(devicePixelRatioF());
}

void TAppForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) runGuarded([this] { FormShow(); });
}

void TAppForm::FormShow() {
    // Enter acts on the focused control from the start: the focus is marked before the
    // first Tab too, whatever the style.
    setAttribute(Qt::WA_KeyboardFocusChange);
    Button1->setFocus(Qt::OtherFocusReason);
}

QString TAppForm::SifreOlustur() {
    showLengthForBits();
    PasswordBuilder builder(currentOptions());
    generatorBits = builder.entropy();
    return builder.next(*random);
}

void TAppForm::BitHesapla(const QString& sifre) {
    const bool firstCall = Panel5->isHidden();
    if (firstCall) {
        Panel5->show();
        bitsLine->show();
        centralWidget()->layout()->activate();
        Panel5->layout()->activate();
        Panel5->barClient->layout()->activate();
    }

    const int bits = ToplamBit(sifre);
    Panel5->showBits(bits, tr("%1 bits").arg(bits), firstCall);
    // Beside the estimate of what the field shows, the bits of the generator that made it.
    QString tip = tr("Estimate: %1 bits").arg(bits);
    if (generatorBits) tip += tr("; generator: %1 bits").arg(QLocale().toString(*generatorBits, 'f', 1));
    Panel5->setToolTip(tip);
    if (generatorBits)
        bitsLine->showBits(*generatorBits, bits);
    else
        showGuesses(sifre, bits);
}

void TAppForm::Button1Click() {
    // While the page reads its first word list, Generate waits for it without holding
    // the window: it goes on once the list is read.
    generateWhenRead = PageControl1->currentWidget() == passphrase && passphrase->waitingForList();
    if (generateWhenRead) return;
    if (ruledGenerate.busy()) return; // one Generate at a time
    if (PageControl1->currentWidget() == TabSheet1 && model->profileRules()) {
        // Under a profile's rules: counted and drawn off the window's thread, which
        // answers meanwhile, with the busy pointer over the window.
        showLengthForBits();
        struct Generated {
            QString password;
            double bits = 0;
            std::exception_ptr refused; // rules that allow no password at this length, say
        };
        setCursor(Qt::BusyCursor);
        ruledGenerate.start(
            [options = currentOptions()](const std::stop_token&) {
                Generated made;
                try {
                    PasswordBuilder builder(options);
                    SystemRandom source;
                    made.password = builder.next(source);
                    made.bits = builder.entropy();
                } catch (...) {
                    made.refused = std::current_exception();
                }
                return made;
            },
            [this](const Generated& made) {
                unsetCursor();
                if (made.refused) std::rethrow_exception(made.refused);
                generatorBits = made.bits;
                showGenerated(made.password);
            });
        return;
    }
    showGenerated(SifreOlustur());
}

void TAppForm::showGenerated(const QString& password) {
    if (password.isEmpty()) generatorBits.reset();
    BitHesapla(password);
    if (password.isEmpty()) {
        showMessage(QMessageBox::Warning, tr("Warning"),
                    QCoreApplication::translate("messages", messages::EmptyCharacterSet));
        return;
    }
    // The old password goes from memory: the field's text, and what the generator
    // still holds of the random bytes that made it.
    const QString old = Edit1->text();
    puttingGenerated = true;
    Edit1->setText(password);
    puttingGenerated = false;
    wipeText(old);
    random->forgetUsed();
    Edit1->setCursorPosition(0); // a password longer than the field shows its start
    if (menus->AutoCopyPassword1->isChecked()) putSecretOnClipboard(password);
}

void TAppForm::BitBtn2Click() {
    Edit1->selectAll();
    if (Edit1->hasSelectedText()) putSecretOnClipboard(Edit1->selectedText());
}

void TAppForm::Edit1Change() {
    // A password changed by anything but Generate (typed, pasted, or set through the
    // accessibility interface by a screen reader or voice control) is no longer the
    // generator's.
    if (!puttingGenerated) generatorBits.reset();
    // A passphrase of six words, say, takes a smaller font that still reads easily.
    fitTextToField(Edit1, 16, 10);
    BitHesapla(Edit1->text());
}

void TAppForm::ResettoDefaults1Click() {
    const auto answer =
        CaptionedMessageDlg(tr("Restart Application?"), QMessageBox::Question,
                            QMessageBox::Yes | QMessageBox::No, tr("Confirmation"), {tr("&Yes"), tr("&No")});
    if (answer != QMessageBox::Yes) return;
    // A file that stays would be read again by the new instance: say so and go on running.
    othersSave->stop();
    model->resetSettings();
    QCoreApplication::processEvents();
    environment.shell->startProgram(environment.executablePath);
    close();
}

void TAppForm::Help2Click() {
    const QString slug = asciiLower(AppProductName).replace(u' ', u'-');
    // Whether the browser could be started is not the user's concern here.
    environment.shell->openUrl(serviceAddress(environment, u"http", QStringLiteral("/help/") + slug + u'/'));
}

void TAppForm::GenerateMultiplePasswords1Click() {
    // A new window each time, several at once; closing one hides it, and the main
    // window takes them all along when it goes.
    auto* window = new TFormMultiPassword([this] { return currentOptions(); }, this, clipboardClear);
    window->show();
}

void TAppForm::About1Click() {
    // A new window each time, modal; it destroys itself when closed.
    (new TAboutBox(environment, this))->exec();
}

// The password in the field, as a QR code for a phone, for as long as a copy would stay
// on the clipboard (30 seconds where copies stay), and no longer than the copy does.
void TAppForm::showQrCodeClick() {
    const QString password = Edit1->text();
    if (password.isEmpty()) {
        showWarning(tr("There is no password to show: generate one first."));
        return;
    }
    const int seconds =
        clipboardClear->seconds() > 0 ? clipboardClear->seconds() : ClipboardClear::DefaultSeconds;
    auto* window = new QrCodeWindow(password, seconds, this);
    connect(clipboardClear, &ClipboardClear::changed, window,
            [this, window, waiting = clipboardClear->pending()]() mutable {
                if (clipboardClear->pending())
                    waiting = true;
                else if (waiting)
                    window->clipboardCleared();
            });
    window->show();
}

void TAppForm::Exit1Click() {
    close();
}

void TAppForm::closeEvent(QCloseEvent* event) {
    if (othersSave->isActive()) {
        othersSave->stop();
        storedFields->store(StoredOptions::Others);
    }
    QMainWindow::closeEvent(event);
    // The application ends with its main window, whatever other windows are open.
    if (event->isAccepted()) QCoreApplication::quit();
}

void TAppForm::SendFeedback1Click() {
    TFeedbackForm feedback(environment, this);
    feedback.exec();
}
