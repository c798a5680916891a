#pragma once

#include "ui/multipasswords.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>

// Waits, running the event loop, until the multiple-password window's current run is over.
inline void waitUntilIdle(TFormMultiPassword& window) {
    QEventLoop loop;
    QObject::connect(&window, &TFormMultiPassword::workFinished, &loop, &QEventLoop::quit);
    if (window.busy()) loop.exec();
    QApplication::processEvents();
}

// Types path into an open file dialog's name field, as a user would. (selectFile()
// leaves the field alone while it has the focus, which it keeps when the dialog is
// shown again.)
inline void typeFileName(QFileDialog* dialog, const QString& path) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) qFatal("the file dialog has no name field");
    name->setText(path);
}
