/*
 * Shows the program's modal message boxes and its file dialog, and words the messages that go into
 * them. The warning and error helpers go through showMessage, while CaptionedMessageDlg builds its
 * own box because it renames buttons. Both kinds belong to the active window and show plain text,
 * so markup in a message appears as typed. A call returns only when the user has closed the box or
 * dialog.
 */
#include "ui/dialogs.h"

#include "base/identity.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>

#include <cmath>

namespace {
// The name filters of a filter of name|pattern pairs, as the file dialog takes them.
QStringList nameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList names;
    // Only the names are kept, since Qt reads the pattern from the brackets in a name. A last name
    // without a pattern is dropped: "A (*.a)|*.a|B" gives just "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        names << parts[i];
    return names;
}
} // namespace

QString askForFile(QFileDialog*& dialog, QWidget* owner, const char* name, const QString& filter,
                   const std::function<void(QFileDialog&)>& setUp) {
    // The caller's variable must be null before the first call. The dialog is owned by owner, so
    // the variable must not be used after owner is gone. setUp runs last and can override the name
    // or filters.
    if (!dialog) {
        dialog = new QFileDialog(owner);
        dialog->setObjectName(QLatin1String(name));
        dialog->setNameFilters(nameFilters(filter));
        setUp(*dialog);
    }
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return dialog->selectedFiles().constFirst();
}

QString withFullStop(const QString& message) {
    // "Done" becomes "Done.", while "Done." and "Done!" stay, as the code of "!" (33) is below
    // that of the full stop (46).
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void showWarning(const QString& text) {
    showMessage(QMessageBox::Warning, QCoreApplication::translate("TAppForm", "Warning"), text);
}

QString refusalMessage(const OptionsRefused& refusal) {
    const QString text = QCoreApplication::translate("refusals", refusalText(refusal.reason()));
    return refusalSentence(refusal, text, [](double n) {
        const QLocale language;
        // Whole numbers show no decimals, others two: 12 stays 12, and 2.5 gets the digits 2, 5
        // and 0.
        return n == std::floor(n) ? language.toString(qint64(n)) : language.toString(n, 'f', 2);
    });
}

void showErrorBox(const QString& message) {
    showMessage(QMessageBox::Critical, QString::fromLatin1(ApplicationTitle), withFullStop(message));
}

QMessageBox::StandardButton CaptionedMessageDlg(const QString& message, QMessageBox::Icon type,
                                                QMessageBox::StandardButtons buttons, const QString& caption,
                                                const QStringList& buttonTexts) {
    QMessageBox box(type, caption, message, buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // Name the buttons in the order in which the toolkit creates them.
    qsizetype k = 0;
    // Each standard button is one bit, tried from the lowest up, so buttonTexts must follow that
    // order and not the order on the screen. With Yes and No, the first text goes to Yes. Buttons
    // left without a text keep their standard one.
    for (unsigned flag = QMessageBox::FirstButton; flag <= QMessageBox::LastButton && k < buttonTexts.size();
         flag <<= 1) {
        if (QAbstractButton* b = box.button(QMessageBox::StandardButton(flag))) b->setText(buttonTexts[k++]);
    }
    if (buttons.testFlag(QMessageBox::Yes)) box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box then counts as No.
    if (buttons.testFlag(QMessageBox::No)) box.setEscapeButton(QMessageBox::No);
    box.exec();
    return box.standardButton(box.clickedButton());
}
