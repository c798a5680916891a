#pragma once

#include "engine/optionsrefused.h"

#include <QMessageBox>
#include <QStringList>

#include <exception>
#include <functional>
#include <utility>

class QFileDialog;
class QWidget;

// An error message as the error box shows it: a full stop is added when the last
// character's code is above that of the full stop.
QString withFullStop(const QString& message);

// The standard error box: the application title, an error icon, OK.
void showErrorBox(const QString& message);
// A message box with a title and one icon, owned by the active window.
void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text);
// The message box "Warning" with its icon.
void showWarning(const QString& text);
// Why the options allow no password, in the window's language, its numbers formatted
// by the language too.
QString refusalMessage(const OptionsRefused& refusal);

// A message dialog with its own caption and button texts; returns the button that closed it.
QMessageBox::StandardButton CaptionedMessageDlg(const QString& message, QMessageBox::Icon type,
                                                QMessageBox::StandardButtons buttons, const QString& caption,
                                                const QStringList& buttonTexts);

// Asks for a file in dialog, which the first call makes (a child of owner named name,
// set up by setUp, with the filters of filter: pairs of a name and its pattern, as
// "Text File (*.txt)|*.txt|Any File (*)|*") and which is kept after that: it shows the
// last folder and name again. Returns the file chosen; empty when none was.
QString askForFile(QFileDialog*& dialog, QWidget* owner, const char* name, const QString& filter,
                   const std::function<void(QFileDialog&)>& setUp);

// Runs an event handler; an exception that leaves it is shown in the standard error
// box and the program goes on. Options that allow no password are not an error of the
// program: their reason is shown as a warning.
template <class Handler> void runGuarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const OptionsRefused& e) {
        showWarning(refusalMessage(e));
    } catch (const std::exception& e) {
        showErrorBox(QString::fromUtf8(e.what()));
    }
}

// A slot that runs a member handler through runGuarded.
template <class Object> auto guard(Object* object, void (Object::*handler)()) {
    return [object, handler] { runGuarded([&] { (object->*handler)(); }); };
}
