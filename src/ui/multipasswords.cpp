#include "ui/multipasswords.h"

#include "engine/bulk.h"
#include "engine/listformat.h"
#include "platform/atomicfile.h"
#include "platform/oserror.h"
#include "ui/dialogs.h"
#include "ui/main.h"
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
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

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

QFont tahoma(int pixelSize) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}
} // namespace

TFormMultiPassword::TFormMultiPassword(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("FormMultiPassword"));
    setWindowTitle(tr("Generate Multiple Passwords"));
    setFont(tahoma(11));
    resize(504, 369);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    auto* Label1 = new QLabel(tr("How many:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 14);
    SpinEdit1 = new SpinEdit(Panel1);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(88, 11, 121, 22);
    SpinEdit1->setRange(1, 999'999'999);
    SpinEdit1->setValue(10);
    Button1 = new QPushButton(tr("Generate"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(224, 9, 100, 25);
    Button2 = new QPushButton(QIcon(QStringLiteral(":/icons/save.svg")), tr("Save..."), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(340, 9, 100, 25);
    Button2->setIconSize(QSize(16, 16));
    Button2->setEnabled(false);
    rows->addWidget(Panel1);

    listArea = new QStackedWidget(this);
    listArea->setContentsMargins(3, 3, 3, 3);
    Memo1 = new QPlainTextEdit(listArea);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SpoolView1 = new SpoolView(listArea);
    SpoolView1->setObjectName(QStringLiteral("SpoolView1"));
    listArea->addWidget(Memo1);
    listArea->addWidget(SpoolView1);
    rows->addWidget(listArea, 1);

    auto* statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(6, 0, 6, 6);
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setWordWrap(true);
    LabelStatus->setTextFormat(Qt::PlainText);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, ProgressSteps);
    ProgressBar1->setFixedWidth(120);
    ProgressBar1->setTextVisible(false);
    ButtonCancel = new QPushButton(tr("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    statusRow->addWidget(LabelStatus, 1);
    statusRow->addWidget(ProgressBar1);
    statusRow->addWidget(ButtonCancel);
    rows->addLayout(statusRow);
    ProgressBar1->hide();
    ButtonCancel->hide();

    setTabOrder(Memo1, SpoolView1);
    setTabOrder(SpoolView1, SpinEdit1);
    setTabOrder(SpinEdit1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, ButtonCancel);
    Memo1->setFocus();

    progressTimer = new QTimer(this);
    progressTimer->setInterval(100);
    connect(progressTimer, &QTimer::timeout, this, &TFormMultiPassword::showProgress);
    connect(Button1, &QPushButton::clicked, this, guard(this, &TFormMultiPassword::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guard(this, &TFormMultiPassword::Button2Click));
    connect(ButtonCancel, &QPushButton::clicked, this, guard(this, &TFormMultiPassword::cancelClick));

    if (const QScreen* screen = QWidget::screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

TFormMultiPassword::~TFormMultiPassword() {
    stopWork();
}

void TFormMultiPassword::closeEvent(QCloseEvent* event) {
    // Closing only hides the window; a run stops and a kept list is let go.
    stopWork();
    setBusy(false);
    SpoolView1->clear();
    dropSpool();
    QWidget::closeEvent(event);
}

void TFormMultiPassword::Button1Click() {
    if (busy()) return;
    if (!AppForm) throw std::runtime_error("The main window is not open");
    const auto bulk = std::make_shared<const BulkGenerator>(AppForm->currentOptions());
    const qint64 requested = SpinEdit1->value();
    const quint64 count = requested > 0 ? quint64(requested) : 0;
    const qsizetype length = bulk->passwordLength();

    Memo1->clear();
    SpoolView1->clear();
    dropSpool();
    listArea->setCurrentWidget(Memo1);
    const bool editable = count <= EditableLimit || length == 0;
    int fd = -1;
    if (!editable) {
        spool = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/quillon-XXXXXX.list"));
        if (!spool->open()) {
            const QString reason = spool->errorString();
            spool.reset();
            throw std::runtime_error(("Cannot create a temporary list: " + reason).toStdString());
        }
        spool->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        fd = spool->handle();
        spoolLayout = {length, bulk->asciiOnly()};
    }
    const bool asciiLines = spoolLayout.asciiLines;

    Work work = [this, bulk, count, length, fd, asciiLines] {
        Outcome outcome;
        QByteArray lines;
        outcome.made = bulk->run(
            count,
            [&](std::u16string_view chunk) {
                if (fd < 0) {
                    appendLines(chunk, length, "\n", outcome.text);
                } else {
                    lines.clear();
                    if (asciiLines) appendLines(chunk, length, listformat::LineEnd, lines);
                    const QByteArrayView record =
                        asciiLines ? QByteArrayView(lines)
                                   : QByteArrayView(reinterpret_cast<const char*>(chunk.data()),
                                                    qsizetype(chunk.size() * 2));
                    if (const int code = writeAll(fd, record))
                        throw OsError(code, "Cannot write the list to a temporary file");
                }
                progressDone += chunk.size() / length;
            },
            &cancelRequested);
        return outcome;
    };
    startWork(count, tr("Generating"), std::move(work), [this, count, editable](const Outcome& outcome) {
        listMade = true;
        Button2->setEnabled(true);
        if (outcome.error) {
            dropSpool();
            LabelStatus->setText(tr("No list: making it failed."));
            std::rethrow_exception(outcome.error);
        }
        QString status;
        if (editable) {
            Memo1->setPlainText(QString::fromUtf8(outcome.text));
            status = tr("Editable list of %1 passwords.").arg(number(outcome.made));
        } else {
            spoolCount = outcome.made;
            SpoolView1->setRecords(spool->handle(), spoolLayout, spoolCount);
            listArea->setCurrentWidget(SpoolView1);
            status = tr("Read-only view of %1 passwords, kept in a temporary file until this window closes; "
                        "Save... writes them all.")
                         .arg(number(spoolCount));
        }
        if (outcome.cancelled && outcome.made < count)
            status = tr("Cancelled: %1 of %2 passwords were made and are kept. ")
                         .arg(number(outcome.made), number(count)) +
                     status;
        LabelStatus->setText(status);
    });
}

QString TFormMultiPassword::askFileName() {
    QFileDialog SaveDialog1(this);
    SaveDialog1.setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1.setNameFilters(nameFilters(QString::fromLatin1(SaveFilter)));
    SaveDialog1.setDefaultSuffix(QStringLiteral("txt"));
    if (SaveDialog1.exec() != QDialog::Accepted || SaveDialog1.selectedFiles().isEmpty()) return {};
    QString path = SaveDialog1.selectedFiles().constFirst();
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
    LabelStatus->setText(tr("Saved to %1.").arg(QDir::toNativeSeparators(path)));
}

void TFormMultiPassword::saveSpool(const QString& path) {
    const int fd = spool->handle();
    const SpoolLayout layout = spoolLayout;
    const quint64 count = spoolCount;
    Work work = [this, path, fd, layout, count] {
        Outcome outcome;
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
            if (::pread(fd, records.data(), size_t(records.size()), off_t(done * recordBytes)) !=
                records.size())
                throw OsError(errno ? errno : EIO, "Cannot read the temporary list");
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
            LabelStatus->setText(tr("Nothing was saved."));
            std::rethrow_exception(outcome.error);
        }
        if (outcome.made < count)
            LabelStatus->setText(tr("Saving cancelled: no file was written."));
        else
            LabelStatus->setText(
                tr("Saved %1 passwords to %2.").arg(number(count), QDir::toNativeSeparators(path)));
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
    ProgressBar1->setVisible(busy);
    ButtonCancel->setVisible(busy);
    if (busy) {
        ButtonCancel->setFocus();
        progressTimer->start();
    } else {
        progressTimer->stop();
    }
}

void TFormMultiPassword::showProgress() {
    const quint64 done = progressDone;
    ProgressBar1->setValue(progressTotal ? int(done * ProgressSteps / progressTotal) : 0);
    const double seconds = std::max<qint64>(1, QDateTime::currentMSecsSinceEpoch() - startedMs) / 1000.0;
    LabelStatus->setText(
        tr("%1: %2 of %3 passwords (%4 a second)...")
            .arg(progressVerb, number(done), number(progressTotal), number(quint64(double(done) / seconds))));
}

void TFormMultiPassword::dropSpool() {
    spool.reset(); // removes the file
    spoolLayout = {};
    spoolCount = 0;
}
