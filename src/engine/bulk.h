#pragma once

#include "engine/orderedhandover.h"
#include "engine/passwordbuilder.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <memory>
#include <stop_token>
#include <string_view>

// Where each generating thread takes its random bytes from.
using RandomSourceFactory = std::function<std::unique_ptr<RandomSource>()>;
RandomSourceFactory systemRandomFactory();

// How the passwords of a bulk run are laid out: UTF-8 lines, each password followed by a
// line end, or fixed-size records of UTF-16 units with nothing between them (only for
// passwords of one length).
struct PasswordForm {
    static PasswordForm lines(std::string_view lineEnd) { return {false, lineEnd}; }
    static PasswordForm utf16Records() { return {true, {}}; }

    bool utf16 = false;
    std::string_view lineEnd;
};

// Builds many passwords of one set of options, on every core, in order.
class BulkGenerator {
public:
    // starter starts each generating thread; when it fails, run() stops the threads
    // already started and passes the failure on. Throws OptionsRefused as the builder does.
    explicit BulkGenerator(const PasswordOptions& options,
                           RandomSourceFactory factory = systemRandomFactory(),
                           ThreadStarter starter = startThread);

    // Units in each password, or in the longest when they differ; 0 when the options
    // allow none (every result is skipped).
    qsizetype passwordLength() const { return prototype.length(); }
    // True unless the passwords differ in length (passphrases).
    bool sameLength() const { return prototype.sameLength(); }
    // UTF-8 bytes of the longest password.
    qsizetype longestBytes() const { return prototype.longestBytes(); }
    // True when every password is plain ASCII, one byte a unit in UTF-8.
    bool asciiOnly() const { return prototype.ascii(); }
    // The bits of each password (PasswordBuilder::entropy()).
    double entropy() const { return prototype.entropy(); }

    // Makes count passwords in form and hands them to sink, on the calling thread, in
    // chunks of whole passwords with the number of passwords in each. The generating
    // threads lay the chunks out; lines of ASCII passwords and of passphrases are written
    // as UTF-8 from the start. Stops after the chunk during which a stop was requested.
    // Returns how many passwords were handed on. A failure of the random source or of
    // starting a thread, or an exception from sink, propagates.
    using Sink = std::function<void(QByteArrayView chunk, quint64 passwords)>;
    quint64 run(quint64 count, PasswordForm form, const Sink& sink, std::stop_token stop = {}) const;

    // Passwords per chunk handed to the sink.
    quint64 chunkPasswords() const;

private:
    PasswordBuilder prototype; // each generating thread works on a copy
    RandomSourceFactory factory;
    ThreadStarter starter;
};

// Writes fixed-size UTF-16 password records as UTF-8 lines, each followed by lineEnd, to
// out, which has room for 3 bytes a unit and the line ends. Returns the bytes written.
qsizetype writeUtf8Lines(std::u16string_view records, qsizetype length, std::string_view lineEnd, char* out);
