#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <cstdio>

class BulkGenerator;

namespace cli {
// The options that generate and passphrase share: how many, where to, the bits and the QR code.
struct ListOptions {
    explicit ListOptions(const QString& what);

    void addTo(QCommandLineParser& parser) const;
    // What --output and --entropy do, for the description of a command.
    static QString description(const QString& what);

    QCommandLineOption count;
    QCommandLineOption output;
    QCommandLineOption entropy;
    QCommandLineOption qr;
};

// Makes the passwords of bulk as the shared options say.
// emptyReason follows the message when the options allow no password.
int writePasswords(const BulkGenerator& bulk, const QCommandLineParser& parser, const ListOptions& list,
                   const QString& command, std::FILE* out, std::FILE* err, const QString& emptyReason = {});
} // namespace cli
