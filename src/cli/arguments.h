#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdio>
#include <stdexcept>

// The shared parsing of quillon-cli's command lines.
namespace cli {
// A mistake in the command line; command is the command line whose help explains it.
class UsageError : public std::runtime_error {
public:
    UsageError(const QString& message, const QString& command)
        : std::runtime_error(message.toStdString()), command(command) {}
    QString command;
};

// Command-line arguments are bytes, which need not be UTF-8. Each byte that is not
// part of well-formed UTF-8 becomes a lone surrogate, U+DC00 plus the byte's value
// (which no UTF-8 text decodes to), so that the parser passes it on and
// nativeArgument() gives the bytes back.
QString decodeArgument(QByteArrayView bytes);

// Whether an argument was well-formed UTF-8.
bool isUtf8Text(QStringView text);

// The bytes that an argument was given as.
QByteArray nativeArgument(QStringView text);

// The value of a text option; a usage error unless it is UTF-8.
QString textValue(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& command);

// The value of a text option that must not hold a line break, as each password is one line.
QString oneLineValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                     const QString& command);

// The value of a number option; a usage error unless it is a whole number from low to high.
qint64 numberValue(const QCommandLineParser& parser, const QCommandLineOption& option, qint64 low,
                   qint64 high, const QString& command);

QCommandLineOption addHelpOption(QCommandLineParser& parser);

// The parser's help text under our own usage line.
QString helpText(const QCommandLineParser& parser, const QString& usage);

// Parses a command's arguments; true when its help was asked for and written.
bool parseCommand(QCommandLineParser& parser, const QStringList& args, const QString& usage, std::FILE* out);
} // namespace cli
