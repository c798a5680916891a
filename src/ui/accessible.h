#pragma once

#include <QAccessible>
#include <QString>

class QLabel;
class QWidget;

// What screen readers are told about the controls of the windows.

// A control's text as it is shown and spoken: without the marker of its access key
// ("&Length:" is "Length:"), a doubled marker standing for itself ("&&" is "&").
QString withoutAccessKey(const QString& text);

// Names field after its visible label, without its access-key marker and a closing
// colon, and makes the label its buddy, so that the label's access key goes to the field.
void labelFor(QLabel* label, QWidget* field);

// Tells screen readers that widget plays role (a link, a strength bar, a radio button)
// where the toolkit would describe it by its class, or would not let them press it.
// Its name is its accessible name, else its text (a window's: its title); one with a
// click() slot or a clicked() signal can be pressed, one with a showMenu() slot opens a
// menu, and one with a "checked" property is checkable and checked when that says so.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);
