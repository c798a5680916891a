#pragma once

#include "engine/passwordbuilder.h"
#include "engine/passwordlist.h"
#include "ui/offthread.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QFileDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class PlainTextField;
class SpinEdit;
class SpoolView;

// Many passwords at once, from the main window's options, saved to a text file.
// Small lists go into an editable field; larger ones are kept in a temporary file
// and shown read-only. The work runs off the user-interface thread and can be
// cancelled; what was made until then is kept.
class ClipboardClear;
class QMessageBox;

class TFormMultiPassword : public QWidget {
    Q_OBJECT

public:
    // Lists of up to this many passwords are shown in the editable field.
    static constexpr quint64 EditableLimit = 10'000;

    // options gives the main window's options at the moment of each Generate; clipboard,
    // where given, is the program's timed clear, whose countdown the window shows.
    explicit TFormMultiPassword(std::function<PasswordOptions()> options, QWidget* owner = nullptr,
                                const ClipboardClear* clipboard = nullptr);
    ~TFormMultiPassword() override;

    bool busy() const { return worker.busy(); }

Q_SIGNALS:
    // A run of Generate or Save... is over, whatever its outcome.
    void workFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window; while a list is being made or saved, after asking.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The result of work done off the user-interface thread.
    struct Outcome {
        quint64 made = 0;
        SecretBytes text; // the lines of an editable list
        std::exception_ptr error;
        bool cancelled = false;
    };
    // Fills in the outcome; what it made counts from each progress report on.
    using Work = std::function<void(const ListControl& control, Outcome& outcome)>;

    void Button1Click();
    void Button2Click();
    void cancelClick();

    QString askFileName();
    // Where a list of count passwords taking needed bytes is kept while it is shown;
    // empty, after saying why, when no folder has the room.
    QString spoolFolder(quint64 count, quint64 needed);
    // "n passwords", or "n passphrases" when the list holds passphrases.
    QString passwords(quint64 n) const;
    // Shows the list of a Generate of count passwords.
    void showList(quint64 count, bool editable, const Outcome& outcome);
    void saveSpool(const QString& path);
    void startWork(quint64 total, const QString& verb, Work work, std::function<void(const Outcome&)> done);
    void stopWork();
    void showProgress();
    void dropSpool();
    void setBusy(bool busy);
    void showClipboardNote();

    std::function<PasswordOptions()> options;
    const ClipboardClear* clipboard;
    QLabel* clipboardNote = nullptr;
    // The question Escape asks during a run, while it is up: the end of the run withdraws it.
    QPointer<QMessageBox> stopQuestion;

    SpinEdit* SpinEdit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    // Made at the first Save... and kept with the window: it shows the last folder and
    // name again, and it writes the toolkit's own dialog settings (a flushed file) only
    // when the window goes, not while a large list is being saved.
    QFileDialog* SaveDialog1 = nullptr;
    QStackedWidget* listArea = nullptr;
    PlainTextField* Memo1 = nullptr;
    SpoolView* spoolView = nullptr;
    QLabel* statusLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    QPushButton* cancelButton = nullptr;
    QTimer* progressTimer = nullptr;

    std::atomic<quint64> progressDone{0};
    quint64 progressTotal = 0;
    QString progressVerb;
    qint64 startedMs = 0;

    bool listMade = false;           // Save... is offered from the first Generate on
    bool phrases = false;            // the list is of passphrases
    std::unique_ptr<KeptList> spool; // the passwords of a read-only list
    QString spoolFolderName;
    quint64 spoolCount = 0;

    // Generate and Save...; stopped first when the window goes, as it uses the members above.
    OffThread worker;
    // Lets go of kept lists: a very long one takes the system a while.
    OffThread spoolRelease;
};
