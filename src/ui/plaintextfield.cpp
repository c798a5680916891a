#include "ui/plaintextfield.h"

#include <QKeyEvent>
#include <QTextDocument>

PlainTextField::PlainTextField(QWidget* parent) : QPlainTextEdit(parent) {}

QString PlainTextField::exactText() const {
    // The raw text has U+2029 between paragraphs, the lines of the field.
    return document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

void PlainTextField::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers breakModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (event->modifiers() & breakModifiers)) {
        QKeyEvent enter(event->type(), key, event->modifiers() & ~breakModifiers, event->text(),
                        event->isAutoRepeat(), ushort(event->count()));
        QPlainTextEdit::keyPressEvent(&enter);
        event->setAccepted(enter.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
