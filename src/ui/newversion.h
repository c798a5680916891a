#pragma once

#include "base/environment.h"

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QLayout;
class LinkLabel;
class QPushButton;
class QTimer;
class QVariantAnimation;

// The notice of a newer version: a small borderless window in the top right corner
// of the primary screen that stays above other windows, takes no keyboard focus,
// can be dragged, offers a link to the download and folds away by itself after
// about eleven seconds. It shows itself; closing it only hides it.
class TNewVer : public QWidget {
    Q_OBJECT

public:
    // The notice of ServerVersion of productName. The link opens DownloadURL, or the
    // vendor's web site when that is empty, through the environment's shell.
    TNewVer(const QString& productName, const QString& ServerVersion, const QString& DownloadURL,
            const Environment& environment, QWidget* owner = nullptr);

private:
    void buildLayout();
    QLayout* buildPicture();
    QWidget* buildText();
    QWidget* buildCloseStrip();
    void startTimers();
    void FormCreate(const QString& productName, const QString& ServerVersion);
    void TimerStartTimer();
    // Cuts off what does not fit the link's label, which keeps the whole text in its tool tip.
    void fitLink();
    void TimerCloseTimer();
    void TimerLinkTimer();
    void Label2Click();
    void Button1Click();
    // Shows the window unfolding from its centre, or folds it into its centre and then
    // runs done; over 100 ms.
    void animate(bool unfold, std::function<void()> done = {});

    QString DownloadURL;
    Environment environment;

    qint64 closeCountdown = 11; // ticks of TimerClose until the notice closes

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    LinkLabel* Label2 = nullptr;
    QWidget* Panel3 = nullptr;
    QPushButton* Button1 = nullptr;
    QTimer* TimerStart = nullptr;
    QTimer* TimerClose = nullptr;
    QTimer* TimerLink = nullptr;
    QVariantAnimation* animation = nullptr;
};
