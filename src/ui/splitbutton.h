#pragma once

#include <QToolButton>

// A button with a drop-down menu beside its main part. Like any focused button it
// acts on Enter, Return and Space; Alt+Down and F4 open its menu.
class SplitButton : public QToolButton {
    Q_OBJECT

public:
    explicit SplitButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
