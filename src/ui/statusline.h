#pragma once

#include <QStatusBar>

// A status line inside a window's fixed client area: a message longer than the line is
// shortened in its middle and shown whole in the tooltip.
class StatusLine : public QStatusBar {
public:
    explicit StatusLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
