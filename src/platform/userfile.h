#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

// Reads a file of the user's choosing (a word list, say) whole. Only a regular file is
// read: a named pipe, a device, a socket or a folder is refused at once, without
// waiting for a writer, and so is a file larger than maxBytes. Failures throw, with a
// message that names the file as kind (for instance "word list") and path.
QByteArray readUserFile(const QString& path, qint64 maxBytes, std::string_view kind);
