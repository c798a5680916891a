#pragma once

#include <QLabel>

// A web link shown as underlined plain text (never markup: link texts may come from a
// server), with the pointing hand over it. Tab reaches it (it then shows a focus mark).
// A left click on it emits clicked(), and so do Enter, Return and Space. Its mouse
// events never reach the window under it, so pressing it does not drag that window.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};
