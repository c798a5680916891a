#pragma once

#include "engine/passwordlist.h"

#include <QAbstractScrollArea>

#include <optional>

// A read-only list of passwords kept in a file (KeptList); only the lines in sight are
// read, so it scrolls through any number of them. Lines can be selected with the mouse
// and the keyboard and copied, as secrets, like every copy of a password.
class SpoolView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // A selection larger than this is not copied: Save... writes any list.
    static constexpr qint64 MaxCopyBytes = 64 << 20;

    explicit SpoolView(QWidget* parent = nullptr);

    // Shows the first count records of list (not owned).
    void setRecords(const KeptList* list, quint64 count);
    void clear() { setRecords(nullptr, 0); }

    quint64 count() const { return records; }
    quint64 firstVisible() const;
    // The password at index, read from the file.
    QString record(quint64 index) const;

    // The selected lines, first to last; none when selectionSize() is 0.
    quint64 selectionStart() const { return std::min(anchor, current); }
    quint64 selectionSize() const { return selected ? std::max(anchor, current) - selectionStart() + 1 : 0; }
    // The line moved by keys and the mouse; none before the first move.
    std::optional<quint64> currentLine() const { return selected ? std::optional(current) : std::nullopt; }
    // Where line is drawn in the view, in its coordinates; empty when it is out of sight.
    QRect lineRect(quint64 line) const;
    // The line at y in the view (the last one below it); 0 when there is none.
    quint64 lineAt(int y) const;
    void selectAll();
    // Puts the selected passwords on the clipboard, one a line; a selection too large
    // to copy is refused with a message.
    void copySelection();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int lineHeight() const;
    int linesInSight() const;
    void updateScrollRange();
    // Moves the current line (and the anchor too unless extend), keeping it in sight.
    void moveTo(quint64 line, bool extend);
    // Tells screen readers which line is current now.
    void sayCurrent();

    const KeptList* list = nullptr;
    quint64 records = 0;
    bool selected = false;
    quint64 anchor = 0;  // where the selection started
    quint64 current = 0; // where it ends: the line moved by keys and the mouse
};
