#pragma once

#include <QPlainTextEdit>

// A multi-line field of plain text that keeps every character it is given: what it
// shows is what it holds. Every key that makes a line break (Enter with Shift, Ctrl or
// Meta too) makes the same break as Enter, so that no line separator is typed into
// the text; one that is pasted stays a character of the text.
//
// The field can be bounded to a number of units (UTF-16, line breaks included): a text
// set, pasted or dropped is cut to what fits before it reaches the field, so that a long
// one is never laid out; typing past the end is taken back. Each cut says so with cut().
// A cut never splits a character of two units.
class PlainTextField : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit PlainTextField(QWidget* parent = nullptr);

    // The exact text: every unit (no-break spaces, line separators), lines joined by LF.
    // (The toolkit's plain-text form turns those into spaces and line breaks.)
    QString exactText() const;

    // The most units the field holds; 0, the default, for no bound.
    void setMaximumLength(qsizetype units);
    qsizetype maximumLength() const { return bound; }
    // Sets the text, cut to the bound (hides QPlainTextEdit::setPlainText).
    void setPlainText(const QString& text);

Q_SIGNALS:
    // A text was cut to the bound.
    void cut();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // text without what goes past room units.
    static QString fitted(QString text, qsizetype room);
    // Takes back what typing put past the bound.
    void trimToBound();
    qsizetype length() const;

    qsizetype bound = 0;
};
