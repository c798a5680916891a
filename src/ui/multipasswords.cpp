#include "ui/multipasswords.h"

#include "engine/bulk.h"
#include "engine/listformat.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/oserror.h"
#include "platform/spoolfile.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/spinedit.h"
#include "ui/spoolview.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr char SaveFilter[] = "Text File (*.txt)|*.txt|Any File (*.*)|*.*";
constexpr int ProgressSteps = 1000;

// The name filters of a filter string of name|pattern pairs, as the file dialog takes them.
QStringList nameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList names;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        names << parts[i];
    return names;
}

QString number(quint64 n) {
    return QLocale().toString(n);
}

} // namespace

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
    auto* Label1 = make<QLabel>(Panel1, "Label1", tr("How many:"));
    Label1->move(16, 14);
    SpinEdit1 = make<SpinEdit>(Panel1, "SpinEdit1");
    SpinEdit1->setGeometry(88, 11, 121, 22);
    SpinEdit1->setRange(1, 999'999'999);
    SpinEdit1->setValue(10);
    Button1 = make<QPushButton>(Panel1, "Button1", tr("Generate"));
    Button1->setGeometry(224, 9, 100, 25);
    Button2 = make<QPushButton>(Panel1, "Button2", QIcon(QStringLiteral(":/icons/save.svg")), tr("Save..."));
    Button2->setGeometry(340, 9, 100, 25);
    Button2->setIconSize(QSize(16, 16));
    Button2->setEnabled(false);
    rows->addWidget(Panel1);

    listArea = new QStackedWidget(this);
    listArea->setContentsMargins(3, 3, 3, 3);
    Memo1 = make<QPlainTextEdit>(listArea, "Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    spoolView = make<SpoolView>(listArea, "spoolView");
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
    cancelButton = make<QPushButton>(this, "cancelButton", tr("Cancel"));
    for (QPushButton* button : {Button1, Button2, cancelButton})
        button->setAutoDefault(true); // Enter and Return press a focused button
    statusRow->addWidget(statusLabel, 1);
    statusRow->addWidget(progressBar);
    statusRow->addWidget(cancelButton);
    rows->addLayout(statusRow);
    progressBar->hide();
    cancelButton->hide();

    setTabOrder(Memo1, spoolView);
    setTabOrder(spoolView, SpinEdit1);
    setTabOrder(SpinEdit1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, cancelButton);
    Memo1->setFocus();

    progressTimer = new QTimer(this);
    progressTimer->setInterval(100);
    connect(progressTimer, &QTimer::timeout, this, &TFormMultiPassword::showProgress);
    connect(Button1, &QPushButton::clicked, this, guard(this, &TFormMultiPassword::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guard(this, &TFormMultiPassword::Button2Click));
    connect(cancelButton, &QPushButton::clicked, this, guard(this, &TFormMultiPassword::cancelClick));

    centreOnScreen(this);
}

TFormMultiPassword::~TFormMultiPassword() {
    stopWork();
}

void TFormMultiPassword::closeEvent(QCloseEvent* event) {
    // Closing only hides the window; a run stops and no password stays behind.
    stopWork();
    setBusy(false);
    Memo1->clear();
    dropSpool();
    QWidget::closeEvent(event);
}

void TFormMultiPassword::Button1Click() {
    if (busy()) return;
    const auto bulk = std::make_shared<const BulkGenerator>(options());
    const qint64 requested = SpinEdit1->value();
    const quint64 count = requested > 0 ? quint64(requested) : 0;
    const qsizetype length = bulk->passwordLength();
    const bool editable = count <= EditableLimit || length == 0;
    // A long list is kept in a file, in the saved form when its passwords are ASCII.
    SpoolLayout layout;
    QString folder;
    if (!editable) {
        const bool ascii = bulk->asciiOnly();
        layout = {length, ascii, ascii ? qsizetype(listformat::ByteOrderMark.size()) : 0};
        folder = spoolFolder(count, layout.bytesFor(count));
        if (folder.isEmpty()) return;
    }

    Memo1->clear();
    dropSpool();
    listArea->setCurrentWidget(Memo1);
    SpoolFile* file = nullptr;
    if (!editable) {
        spool = std::make_unique<SpoolFile>(folder);
        if (layout.start) spool->append(listformat::ByteOrderMark);
        spoolFolderName = folder;
        spoolLayout = layout;
        file = spool.get();
    }

    Work work = [this, bulk, count, length, file, layout] {
        Outcome outcome;
        QByteArray lines;
        try {
            bulk->run(
                count,
                [&](std::u16string_view chunk) {
                    if (!file) {
                        appendLines(chunk, length, "\n", outcome.text);
                    } else if (layout.asciiLines) {
                        lines.clear();
                        appendLines(chunk, length, listformat::LineEnd, lines);
                        file->append(lines);
                    } else {
                        file->append(QByteArrayView(reinterpret_cast<const char*>(chunk.data()),
                                                    qsizetype(chunk.size() * 2)));
                    }
                    outcome.made += chunk.size() / length; // only once the chunk is kept
                    progressDone = outcome.made;
                },
                &cancelRequested);
        } catch (...) {
            outcome.error = std::current_exception(); // what was made so far is kept
        }
        return outcome;
    };
    startWork(count, tr("Generating"), std::move(work), [this, count, editable](const Outcome& outcome) {
        listMade = true;
        Button2->setEnabled(true);
        QString status;
        if (editable) {
            Memo1->setPlainText(QString::fromUtf8(outcome.text));
            status = tr("Editable list of %1.").arg(passwords(outcome.made));
        } else {
            spoolCount = outcome.made;
            spoolView->setRecords(spool.get(), spoolLayout, spoolCount);
            listArea->setCurrentWidget(spoolView);
            status = tr("Read-only view of %1, kept in a temporary file in %2 until this window closes; "
                        "Save... writes them all.")
                         .arg(passwords(spoolCount), QDir::toNativeSeparators(spoolFolderName));
        }
        if (outcome.error)
            status = tr("Stopped by an error: %1 of %2 were made and are kept. ")
                         .arg(number(outcome.made), passwords(count)) +
                     status;
        else if (outcome.cancelled && outcome.made < count)
            status = tr("Cancelled: %1 of %2 were made and are kept. ")
                         .arg(number(outcome.made), passwords(count)) +
                     status;
        statusLabel->setText(status);
        if (outcome.error) std::rethrow_exception(outcome.error);
    });
}

QString TFormMultiPassword::spoolFolder(quint64 count, quint64 needed) {
    // Room left to everything else in the folder.
    constexpr quint64 Reserve = quint64(64) << 20;
    const QString runtime = runtimeFolder();
    const std::optional<quint64> inRuntime = runtime.isEmpty() ? std::nullopt : freeSpace(runtime);
    if (inRuntime && *inRuntime >= needed + Reserve) return runtime;
    const QString temporary = temporaryFolder();
    const std::optional<quint64> inTemporary = freeSpace(temporary);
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
    if (!SaveDialog1) {
        SaveDialog1 = make<QFileDialog>(this, "SaveDialog1");
        SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog1->setNameFilters(nameFilters(QString::fromLatin1(SaveFilter)));
        SaveDialog1->setDefaultSuffix(QStringLiteral("txt"));
    }
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) return {};
    QString path = SaveDialog1->selectedFiles().constFirst();
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
    return path;
}

void TFormMultiPassword::Button2Click() {
    if (busy()) return;
    const QString path = askFileName();
    if (path.isEmpty()) return;
    if (spool) {
        saveSpool(path);
        return;
    }
    writeFileWhole(path, listformat::fileBytes(Memo1->toPlainText()), FileAccess::OwnerOnly);
    statusLabel->setText(tr("Saved to %1.").arg(QDir::toNativeSeparators(path)));
}

void TFormMultiPassword::saveSpool(const QString& path) {
    SpoolFile* list = spool.get();
    const SpoolLayout layout = spoolLayout;
    const quint64 count = spoolCount;
    Work work = [this, path, list, layout, count] {
        Outcome outcome;
        outcome.made = count;
        // A list kept in the saved form on the target's file system only needs a name.
        if (layout.asciiLines && list->linkAs(path)) return outcome;
        outcome.made = 0;
        AtomicFileWriter file(path, FileAccess::OwnerOnly);
        file.write(listformat::ByteOrderMark);
        const auto recordBytes = quint64(layout.recordBytes());
        const quint64 perBlock = std::max<quint64>(1, (quint64(1) << 20) / recordBytes);
        QByteArray records;
        QByteArray lines;
        for (quint64 done = 0; done < count; done += perBlock) {
            if (cancelRequested) return outcome; // the unfinished file is discarded
            const quint64 n = std::min(perBlock, count - done);
            records.resize(qsizetype(n * recordBytes));
            list->readAt(layout.offset(done), records);
            if (layout.asciiLines) {
                file.write(records); // already in the saved form
            } else {
                lines.clear();
                appendLines(std::u16string_view(reinterpret_cast<const char16_t*>(records.constData()),
                                                std::size_t(n * layout.units)),
                            layout.units, listformat::LineEnd, lines);
                file.write(lines);
            }
            progressDone += n;
        }
        file.commit();
        outcome.made = count;
        return outcome;
    };
    startWork(count, tr("Saving"), std::move(work), [this, path, count](const Outcome& outcome) {
        if (outcome.error) {
            statusLabel->setText(tr("Nothing was saved."));
            std::rethrow_exception(outcome.error);
        }
        if (outcome.made < count)
            statusLabel->setText(tr("Saving cancelled: no file was written."));
        else
            statusLabel->setText(tr("Saved %1 to %2.").arg(passwords(count), QDir::toNativeSeparators(path)));
    });
}

void TFormMultiPassword::cancelClick() {
    cancelRequested = true;
}

void TFormMultiPassword::startWork(quint64 total, const QString& verb, Work work,
                                   std::function<void(const Outcome&)> done) {
    cancelRequested = false;
    progressDone = 0;
    progressTotal = total;
    progressVerb = verb;
    startedMs = QDateTime::currentMSecsSinceEpoch();
    setBusy(true);
    showProgress();
    const quint64 run = ++runNumber;
    worker = std::thread([this, run, work = std::move(work), done = std::move(done)] {
        Outcome outcome;
        try {
            outcome = work();
        } catch (...) {
            outcome.error = std::current_exception();
        }
        outcome.cancelled = cancelRequested;
        QMetaObject::invokeMethod(
            this, [this, run, outcome, done] { finishWork(run, outcome, done); }, Qt::QueuedConnection);
    });
}

void TFormMultiPassword::finishWork(quint64 run, const Outcome& outcome,
                                    const std::function<void(const Outcome&)>& done) {
    if (run != runNumber) return; // stopped and let go meanwhile
    if (worker.joinable()) worker.join();
    setBusy(false);
    runGuarded([&] { done(outcome); });
    Q_EMIT workFinished();
}

void TFormMultiPassword::stopWork() {
    cancelRequested = true;
    ++runNumber;
    if (worker.joinable()) worker.join();
}

void TFormMultiPassword::setBusy(bool busy) {
    Button1->setEnabled(!busy);
    Button2->setEnabled(!busy && listMade);
    SpinEdit1->setEnabled(!busy);
    progressBar->setVisible(busy);
    cancelButton->setVisible(busy);
    if (busy) {
        cancelButton->setFocus();
        progressTimer->start();
    } else {
        progressTimer->stop();
    }
}

void TFormMultiPassword::showProgress() {
    const quint64 done = progressDone;
    progressBar->setValue(progressTotal ? int(done * ProgressSteps / progressTotal) : 0);
    const double seconds = std::max<qint64>(1, QDateTime::currentMSecsSinceEpoch() - startedMs) / 1000.0;
    statusLabel->setText(tr("%1: %2 of %3 (%4 a second)...")
                             .arg(progressVerb, number(done), passwords(progressTotal),
                                  number(quint64(double(done) / seconds))));
}

void TFormMultiPassword::dropSpool() {
    spoolView->clear();
    // Letting go of a very long list takes the system a while (a second for a billion
    // passwords): that happens off the window's thread.
    if (spool) std::thread([list = std::move(spool)]() mutable { list.reset(); }).detach();
    spoolLayout = {};
    spoolCount = 0;
}

QString TFormMultiPassword::passwords(quint64 n) {
    return n == 1 ? tr("1 password") : tr("%1 passwords").arg(number(n));
}
