/*
 * Keeps a plain text edit within an optional bound of UTF-16 units. Set and pasted text is cut by
 * fitted() before insertion; what else grows the document is caught afterwards by trimToBound(),
 * which runs on the document's contentsChanged. Both ways emit cut() when something was left out.
 */
#include "ui/plaintextfield.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

PlainTextField::PlainTextField(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChanged, this, &PlainTextField::trimToBound);
}

QString PlainTextField::exactText() const {
    // The raw text has U+2029 between paragraphs, the lines of the field.
    return document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

void PlainTextField::setMaximumLength(qsizetype units) {
    bound = std::max<qsizetype>(units, 0);
    trimToBound();
}

void PlainTextField::setPlainText(const QString& text) {
    const QString kept = fitted(text, bound > 0 ? bound : text.size());
    QPlainTextEdit::setPlainText(kept);
    if (kept.size() < text.size()) Q_EMIT cut();
}

qsizetype PlainTextField::length() const {
    return document()->characterCount() - 1; // without the end of the last paragraph
}

QString PlainTextField::fitted(QString text, qsizetype room) {
    room = std::max<qsizetype>(room, 0);
    if (text.size() <= room) return text;
    text.truncate(room);
    if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
    return text;
}

void PlainTextField::insertFromMimeData(const QMimeData* source) {
    if (bound == 0 || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    const QTextCursor cursor = textCursor();
    // The selection is replaced, so it takes no room: with a bound of 10, 8 units held and 3
    // selected, 5 are kept and 5 may come in.
    const qsizetype kept = length() - (cursor.selectionEnd() - cursor.selectionStart());
    const QString text = source->text();
    const QString fits = fitted(text, bound - kept);
    insertPlainText(fits);
    ensureCursorVisible();
    if (fits.size() < text.size()) Q_EMIT cut();
}

void PlainTextField::trimToBound() {
    if (bound == 0 || length() <= bound) return;
    // Typed past the end (or put there by an input method): the text past the bound goes.
    const QSignalBlocker quiet(document());
    QTextCursor cursor(document());
    // With a bound of 10, units 0 to 9 stay; if unit 9 is the first half of a pair, end drops to 9
    // and the pair goes whole.
    qsizetype end = bound;
    if (document()->characterAt(int(end - 1)).isHighSurrogate()) --end;
    cursor.setPosition(int(end));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // The blocked document tells the editor nothing, which also keeps this method from being
    // entered again, so textChanged() is emitted by hand.
    Q_EMIT textChanged();
    Q_EMIT cut();
}

void PlainTextField::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers breakModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (event->modifiers() & breakModifiers)) {
        // The base class gets a copy without the modifiers; whether it accepted the copy is
        // carried back to the real event.
        QKeyEvent enter(event->type(), key, event->modifiers() & ~breakModifiers, event->text(),
                        event->isAutoRepeat(), ushort(event->count()));
        QPlainTextEdit::keyPressEvent(&enter);
        event->setAccepted(enter.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
