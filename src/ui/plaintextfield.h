#pragma once

#include <QPlainTextEdit>

// A multi-line field of plain text that keeps every character it is given: what it
// shows is what it holds. Every key that makes a line break (Enter with Shift, Ctrl or
// Meta too) makes the same break as Enter, so that no line separator is typed into
// the text; one that is pasted stays a character of the text.
class PlainTextField : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit PlainTextField(QWidget* parent = nullptr);

    // The exact text: every unit (no-break spaces, line separators), lines joined by LF.
    // (The toolkit's plain-text form turns those into spaces and line breaks.)
    QString exactText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
