#pragma once

#include "base/environment.h"
#include "online/feedback.h"
#include "ui/offthread.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Busy;
class ChoicePanel;

// The feedback window: what the user likes or dislikes, an optional e-mail address,
// sent to the vendor's web service as one form post. The posts run off the window
// thread; meanwhile the pointer shows work in the background and the window takes
// no input, but still repaints.
class TFeedbackForm : public QDialog {
    Q_OBJECT

public:
    explicit TFeedbackForm(const Environment& environment, QWidget* owner = nullptr);
    ~TFeedbackForm() override;

    // The longest texts the boxes take.
    static constexpr int MemoLimit = 10000;
    static constexpr int EmailLimit = 100;

private:
    void buildLayout();
    QWidget* buildChoiceRow();
    QLayout* buildMessage();
    QWidget* buildEmailRow();
    QWidget* buildButtonRow();
    void FormCreate();
    void Image1Click();
    void Image2Click();
    void BitBtn1Click();
    FeedbackChoice choice() const;
    // Says whether the feedback was received; closes the window when it was.
    void showOutcome(bool received);

    Environment environment;
    ChoicePanel* likePanel = nullptr;
    ChoicePanel* dislikePanel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // While the post runs: the window takes no input and cannot be closed.
    std::unique_ptr<Busy> busy;
    // Last, so that it goes first: a window that goes stops its post at once.
    OffThread post;
};
