#pragma once

#include "engine/qrcode.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QWidget>

class QLabel;
class QTimer;

// The QR code of a password, drawn black on white with its quiet zone at a whole number of
// pixels a module, as large as the room allows. It offers no way to copy or save it.
class QrCodeView : public QWidget {
    Q_OBJECT

public:
    explicit QrCodeView(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    const QrCode& code() const { return qr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QrCode qr;
};

// "Show as QR Code...": the current password as a QR code in a small window of its own,
// for a phone's camera. The window closes by itself after seconds, and earlier when
// clipboardCleared() is called (the copy on the clipboard was cleared); it shows how long
// it stays. Screen readers hear what the code is, never the password. Destroyed when closed.
class QrCodeWindow : public QDialog {
    Q_OBJECT

public:
    QrCodeWindow(const QString& password, int seconds, QWidget* parent = nullptr);

    // The clipboard's copy of the password is gone: the code goes too.
    void clipboardCleared();

private:
    void tick();

    QDeadlineTimer deadline;
    QrCodeView* view = nullptr;
    QLabel* closeNote = nullptr;
    QTimer* ticker = nullptr;
};
