#pragma once

#include "engine/orderedhandover.h"
#include "engine/passwordbuilder.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <stop_token>
#include <string_view>

// Where each generating thread takes its random bytes from.
using RandomSourceFactory = std::function<std::unique_ptr<RandomSource>()>;
RandomSourceFactory systemRandomFactory();

// Builds many passwords of one set of options, on every core, in order. Every
// password has the same length, so the output is a run of fixed-size records.
class BulkGenerator {
public:
    // starter starts each generating thread; when it fails, run() stops the threads
    // already started and passes the failure on.
    explicit BulkGenerator(const PasswordOptions& options,
                           RandomSourceFactory factory = systemRandomFactory(),
                           ThreadStarter starter = startThread);

    // Units in each password; 0 when the options allow none (every result is skipped).
    qsizetype passwordLength() const { return length; }
    // True when every password is plain ASCII, one byte a unit in UTF-8.
    bool asciiOnly() const { return ascii; }

    // Makes count passwords and hands them to sink, on the calling thread, in chunks of
    // whole passwords (passwordLength() UTF-16 units each, no separators). Stops after
    // the chunk during which a stop was requested. Returns how many passwords were handed on.
    // A failure of the random source or of starting a thread, or an exception from sink,
    // propagates.
    using Sink = std::function<void(std::u16string_view passwords)>;
    quint64 run(quint64 count, const Sink& sink, std::stop_token stop = {}) const;

    // Passwords per chunk handed to the sink.
    quint64 chunkPasswords() const;

private:
    PasswordOptions options;
    RandomSourceFactory factory;
    ThreadStarter starter;
    qsizetype length = 0;
    bool ascii = true;
};

// Appends fixed-size password records as UTF-8 lines, each followed by lineEnd.
void appendLines(std::u16string_view records, qsizetype length, std::string_view lineEnd, QByteArray& out);
