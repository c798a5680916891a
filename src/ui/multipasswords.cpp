/*
 * Runs a window that makes a list of passwords and saves it, with the long work kept off the
 * window's thread. Button1Click chooses between the editable field and a kept file; it and
 * saveSpool each hand startWork one function for the work and one for its end. The two threads
 * meet in progressDone, which the work writes and showProgress reads on a timer. A non-null spool
 * means that the current list is the read-only one, and saving follows from that. A run must be
 * stopped before its spool is let go.
 */
#include "ui/multipasswords.h"

#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/oserror.h"
#include "ui/accessible.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/plaintextfield.h"
#include "ui/spinedit.h"
#include "ui/spoolview.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The macro only marks the text for translation; askFileName looks it up with tr, so the context
// named here has to stay this class's name.
constexpr char SaveFilter[] =
    QT_TRANSLATE_NOOP("TFormMultiPassword", "Text File (*.txt)|*.txt|Any File (*.*)|*.*");
constexpr int ProgressSteps = 1000;

QString number(quint64 n) {
    return QLocale().toString(n);
}

} // namespace

// The parameter hides the member of the same name: in the body, options would mean the emptied
// parameter. The progress bar and Cancel start hidden and Save... disabled, the state that
// setBusy(false) gives before a first list.
TFormMultiPassword::TFormMultiPassword(std::function<PasswordOptions()> options, QWidget* owner)
    : QWidget(owner, Qt::Window), options(std::move(options)) {
    setObjectName(QStringLiteral("FormMultiPassword"));
    setWindowTitle(tr("Generate Multiple Passwords"));
    setFont(tahoma(11));
    resize(504, 369);
    setMinimumSize(456, 220); // Generate and Save... stay in sight

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto* Panel1 = make<QWidget>(this, "Panel1");
    Panel1->setFixedHeight(41);
    auto* Label1 = make<QLabel>(Panel1, "Label1", tr("&How many:"));
    Label1->move(16, 14);
    SpinEdit1 = make<SpinEdit>(Panel1, "SpinEdit1");
    SpinEdit1->setGeometry(88, 11, 121, 22);
    // The upper limit fits a 32-bit int, and showProgress can multiply it by ProgressSteps in 64
    // bits without overflow.
    SpinEdit1->setRange(1, 999'999'999);
    SpinEdit1->setValue(10);
    labelFor(Label1, SpinEdit1);
    Button1 = make<QPushButton>(Panel1, "Button1", tr("&Generate"));
    Button1->setGeometry(224, 9, 100, 25);
    Button2 = make<QPushButton>(Panel1, "Button2", QIcon(QStringLiteral(":/icons/save.svg")), tr("&Save..."));
    Button2->setGeometry(340, 9, 100, 25);
    Button2->setIconSize(QSize(16, 16));
    Button2->setEnabled(false);
    Button2->setShortcut(QKeySequence::Save);
    rows->addWidget(Panel1);

    listArea = new QStackedWidget(this);
    listArea->setContentsMargins(3, 3, 3, 3);
    Memo1 = make<PlainTextField>(listArea, "Memo1");
    markCopiesSecret(Memo1); // a list of passwords
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    // One password a line, however long: a wrapped tail would look like a password of its
    // own. The same look as the read-only view of long lists.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    spoolView = make<SpoolView>(listArea, "spoolView");
    Memo1->setFont(spoolView->font());
    for (QWidget* list : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(spoolView)})
        list->setAccessibleName(tr("Passwords"));
    listArea->addWidget(Memo1);
    listArea->addWidget(spoolView);
    rows->addWidget(listArea, 1);

    auto* statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(6, 0, 6, 6);
    statusLabel = make<QLabel>(this, "statusLabel");
    statusLabel->setWordWrap(true);
    statusLabel->setTextFormat(Qt::PlainText);
    progressBar = make<QProgressBar>(this, "progressBar");
    progressBar->setRange(0, ProgressSteps);
    progressBar->setFixedWidth(120);
    progressBar->setTextVisible(false);
    progressBar->setAccessibleName(tr("Progress"));
    cancelButton = make<QPushButton>(this, "cancelButton", tr("&Cancel"));
    for (QPushButton* button : {Button1, Button2, cancelButton})
        button->setAutoDefault(true); // Enter and Return press a focused button
    statusRow->addWidget(statusLabel, 1);
    statusRow->addWidget(progressBar);
    statusRow->addWidget(cancelButton);
    rows->addLayout(statusRow);
    progressBar->hide();
    cancelButton->hide();

    chainTabOrder({Memo1, spoolView, SpinEdit1, Button1, Button2, cancelButton});
    Memo1->setFocus();

    progressTimer = new QTimer(this);
    progressTimer->setInterval(100);
    connect(progressTimer, &QTimer::timeout, this, &TFormMultiPassword::showProgress);
    connect(Button1, &QPushButton::clicked, this, guard(this, &TFormMultiPassword::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guard(this, &TFormMultiPassword::Button2Click));
    connect(SpinEdit1, &SpinEdit::returnPressed, this, guard(this, &TFormMultiPassword::Button1Click));
    connect(cancelButton, &QPushButton::clicked, this, guard(this, &TFormMultiPassword::cancelClick));

    centreOnScreen(this);
}

// The work's functions hold this and a bare pointer to the kept list, so the run is stopped while
// the members still exist.
TFormMultiPassword::~TFormMultiPassword() {
    stopWork();
}

void TFormMultiPassword::closeEvent(QCloseEvent* event) {
    // Closing only hides the window; a run stops and no password stays behind.
    stopWork();
    setBusy(false);
    Memo1->clear();
    // This has to come after stopWork, as a run in progress reads or writes the spool through a
    // bare pointer.
    dropSpool();
    QWidget::closeEvent(event);
}

// Only a plain Escape is handled here; other keys, and Escape with a modifier, go to the base
// class. During a run, any answer but Yes leaves it going. The run is stopped by closeEvent, which
// close() brings about.
void TFormMultiPassword::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return QWidget::keyPressEvent(event);
    event->accept();
    if (busy() &&
        CaptionedMessageDlg(tr("%1 is not finished. Stop it and close the window?").arg(progressVerb),
                            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, windowTitle(),
                            {tr("&Stop and Close"), tr("&Go On")}) != QMessageBox::Yes)
        return;
    close();
}

void TFormMultiPassword::Button1Click() {
    if (busy()) return;
    const PasswordOptions chosen = options();
    // The generator is built and the folder chosen before the old list is cleared, so options that
    // are refused or a lack of room leave that list in place. The pointer is shared because a
    // std::function must be able to copy what its lambda captures.
    const auto bulk = std::make_shared<const BulkGenerator>(chosen);
    phrases = chosen.mode == PasswordMode::Passphrase;
    const qint64 requested = SpinEdit1->value();
    const quint64 count = requested > 0 ? quint64(requested) : 0;
    // 10,000 passwords still go into the field and 10,001 into a file, unless the password length
    // is 0, which keeps any count in the field.
    const bool editable = count <= EditableLimit || bulk->passwordLength() == 0;
    // A long list is kept in a file, in the saved form when its passwords are ASCII or
    // passphrases.
    const SpoolLayout layout = SpoolLayout::of(*bulk);
    const QString folder = editable ? QString() : spoolFolder(count, layout.bytesFor(count));
    if (!editable && folder.isEmpty()) return;

    Memo1->clear();
    dropSpool();
    // The empty field stands in during a long run too; showList turns to the read-only view once
    // there are records to show.
    listArea->setCurrentWidget(Memo1);
    if (!editable) {
        spool = std::make_unique<KeptList>(folder, layout);
        spoolFolderName = folder;
    }
    // A null file means an editable list, whose lines gather in the outcome instead. The bare
    // pointer holds good during the run because Button1Click returns early while busy and
    // closeEvent stops the run before dropping the spool.
    startWork(
        count, tr("Generating"),
        [bulk, count, file = spool.get()](const ListControl& control, Outcome& outcome) {
            const ListSink toFile = [file](QByteArrayView records) { file->append(records); };
            const ListSink toText = [&](QByteArrayView lines) { outcome.text.append(lines); };
            if (file)
                writeRecords(*bulk, count, toFile, control);
            else
                writeLines(*bulk, count, "\n", toText, control);
        },
        [this, count, editable](const Outcome& outcome) { showList(count, editable, outcome); });
}

void TFormMultiPassword::showList(quint64 count, bool editable, const Outcome& outcome) {
    // startWork has already called setBusy(false), which on the first run still found listMade
    // false, so the button is enabled here as well.
    listMade = true;
    Button2->setEnabled(true);
    QString status;
    if (editable) {
        Memo1->setPlainText(QString::fromUtf8(outcome.text.view()));
        status = tr("Editable list of %1.").arg(passwords(outcome.made));
    } else {
        // The count made, not the count asked for: after a cancelled run or an error the file
        // holds fewer records, and the view and saveSpool must stop there.
        spoolCount = outcome.made;
        spoolView->setRecords(spool.get(), spoolCount);
        listArea->setCurrentWidget(spoolView);
        status = tr("Read-only view of %1, kept in a temporary file in %2 until this window closes; "
                    "Save... writes them all.")
                     .arg(passwords(spoolCount), QDir::toNativeSeparators(spoolFolderName));
    }
    // A cancel that comes after the last password is not reported, as made then equals count. An
    // error is thrown on only at the end, when the list and the status are already in place;
    // runGuarded in startWork receives it.
    if (outcome.error)
        status = tr("Stopped by an error: %1 of %2 were made and are kept. ")
                     .arg(number(outcome.made), passwords(count)) +
                 status;
    else if (outcome.cancelled && outcome.made < count)
        status =
            tr("Cancelled: %1 of %2 were made and are kept. ").arg(number(outcome.made), passwords(count)) +
            status;
    statusLabel->setText(status);
    if (outcome.error) std::rethrow_exception(outcome.error);
}

// Tries the runtime folder first and then the temporary one, each needing the list's size plus the
// reserve: a list of 100 MiB asks for 164 MiB free.
QString TFormMultiPassword::spoolFolder(quint64 count, quint64 needed) {
    // Room left to everything else in the folder.
    constexpr quint64 Reserve = quint64(64) << 20;
    const QString runtime = runtimeFolder();
    const std::optional<quint64> inRuntime = runtime.isEmpty() ? std::nullopt : freeSpace(runtime);
    if (inRuntime && *inRuntime >= needed + Reserve) return runtime;
    const QString temporary = temporaryFolder();
    const std::optional<quint64> inTemporary = freeSpace(temporary);
    // Unknown free space rules out the runtime folder but not the temporary one, the last choice:
    // there the list is tried anyway.
    if (!inTemporary || *inTemporary >= needed + Reserve) return temporary;
    const QLocale locale;
    showMessage(QMessageBox::Warning, tr("Warning"),
                tr("%1 need %2 of room while they are shown, but the temporary folder %3 has only %4 free. "
                   "Choose fewer passwords, or make room there.")
                    .arg(passwords(count), locale.formattedDataSize(qint64(needed)),
                         QDir::toNativeSeparators(temporary),
                         locale.formattedDataSize(qint64(*inTemporary))));
    return {};
}

QString TFormMultiPassword::askFileName() {
    // The dialog appends ".txt" to a name without an extension before it asks whether to
    // replace a file of that name: the name it gives is the one it asked about.
    return askForFile(SaveDialog1, this, "SaveDialog1", tr(SaveFilter), [](QFileDialog& dialog) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
    });
}

void TFormMultiPassword::Button2Click() {
    if (busy()) return;
    const QString path = askFileName();
    if (path.isEmpty()) return;
    // A kept list is saved off the window's thread, and saveSpool reports its end. The field is
    // saved right here, with whatever changes the user has made to it.
    if (spool) {
        saveSpool(path);
        return;
    }
    saveListText(path, Memo1->exactText());
    statusLabel->setText(tr("Saved to %1.").arg(QDir::toNativeSeparators(path)));
}

void TFormMultiPassword::saveSpool(const QString& path) {
    const quint64 count = spoolCount;
    // The work leaves its Outcome unnamed because startWork fills in made from the progress
    // reports; a made below count with no error is taken as a cancel.
    startWork(
        count, tr("Saving"),
        [path, list = spool.get(), count](const ListControl& control, Outcome&) {
            saveSpooledList(*list, count, path, control);
        },
        [this, path, count](const Outcome& outcome) {
            if (outcome.error) {
                statusLabel->setText(tr("Nothing was saved."));
                std::rethrow_exception(outcome.error);
            }
            if (outcome.made < count)
                statusLabel->setText(tr("Saving cancelled: no file was written."));
            else
                statusLabel->setText(
                    tr("Saved %1 to %2.").arg(passwords(count), QDir::toNativeSeparators(path)));
        });
}

void TFormMultiPassword::cancelClick() {
    // This only asks: the window stays busy until the run ends and its done function shows what
    // was made.
    worker.requestStop();
}

void TFormMultiPassword::startWork(quint64 total, const QString& verb, Work work,
                                   std::function<void(const Outcome&)> done) {
    // The progress fields are set before the worker starts; a reset after that could wipe out
    // counts already reported.
    progressDone = 0;
    progressTotal = total;
    progressVerb = verb;
    startedMs = QDateTime::currentMSecsSinceEpoch();
    worker.start(
        [this, work = std::move(work)](std::stop_token stop) {
            Outcome outcome;
            // Each report sets both the count for the window's timer and the one in the outcome,
            // so after an exception made still holds the last count reported.
            const ListControl control{stop, [&](quint64 made) { progressDone = outcome.made = made; }};
            try {
                work(control, outcome);
            } catch (...) {
                outcome.error = std::current_exception(); // what was made so far is kept
            }
            outcome.cancelled = stop.stop_requested();
            return outcome;
        },
        [this, done = std::move(done)](const Outcome& outcome) {
            // The controls come back before done runs, so that done can set them further, as
            // showList does with Save... and the status text.
            setBusy(false);
            runGuarded([&] { done(outcome); });
            Q_EMIT workFinished();
        });
    setBusy(true);
    showProgress();
}

void TFormMultiPassword::stopWork() {
    worker.stop();
}

void TFormMultiPassword::setBusy(bool busy) {
    Button1->setEnabled(!busy);
    Button2->setEnabled(!busy && listMade);
    SpinEdit1->setEnabled(!busy);
    progressBar->setVisible(busy);
    cancelButton->setVisible(busy);
    if (busy) {
        // Disabling the button just pressed would leave the keyboard without a useful place, so
        // focus moves to Cancel, which must be visible by then.
        cancelButton->setFocus();
        progressTimer->start();
    } else {
        progressTimer->stop();
    }
}

void TFormMultiPassword::showProgress() {
    // The count is read once, so that the bar, the number and the rate agree while the worker goes
    // on.
    const quint64 done = progressDone;
    // Multiplying first keeps the fraction: 2,500 of 10,000 gives step 250, where dividing first
    // would give 0. A total of 0 shows an empty bar.
    progressBar->setValue(progressTotal ? int(done * ProgressSteps / progressTotal) : 0);
    // At least one millisecond is counted, which avoids a division by zero on the call made
    // straight from startWork. 500 passwords after 250 ms show as 2,000 a second.
    const double seconds = std::max<qint64>(1, QDateTime::currentMSecsSinceEpoch() - startedMs) / 1000.0;
    statusLabel->setText(tr("%1: %2 of %3 (%4 a second)...")
                             .arg(progressVerb, number(done), passwords(progressTotal),
                                  number(quint64(double(done) / seconds))));
}

void TFormMultiPassword::dropSpool() {
    // The view holds a bare pointer to the list, so it lets go first. Moving spool out leaves it
    // null, which marks the next list as editable until Button1Click makes a new file.
    spoolView->clear();
    // Letting go of a very long list takes the system a while (a second for a billion
    // passwords): that happens off the window's thread.
    if (spool) spoolRelease.start([list = std::move(spool)](std::stop_token) mutable { list.reset(); });
    spoolCount = 0;
}

QString TFormMultiPassword::passwords(quint64 n) const {
    if (phrases) return n == 1 ? tr("1 passphrase") : tr("%1 passphrases").arg(number(n));
    return n == 1 ? tr("1 password") : tr("%1 passwords").arg(number(n));
}
