#pragma once

#include "engine/uniformdraw.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

enum class PasswordMode { Random, Memorable };

// The options of one password, as the main window holds them.
struct PasswordOptions {
    PasswordMode mode = PasswordMode::Random;
    int length = 8;
    bool digits = true;
    bool lower = true;
    bool upper = true;
    bool others = true;
    QString othersText; // the Others lines; line breaks never enter the pool
    QString keyword;
};

PasswordOptions defaultPasswordOptions();

// Builds passwords of one set of options. Every password is a fixed part followed
// by units drawn uniformly from a pool: in random mode the whole password is drawn
// from the character classes; in memorable mode the fixed part is the normalised
// keyword and the drawn tail holds digits 1 to 9.
class PasswordBuilder {
public:
    explicit PasswordBuilder(const PasswordOptions& options);

    // True when the options allow no password: every result is the empty text.
    bool empty() const { return passwordLength == 0; }
    qsizetype length() const { return passwordLength; }

    // The next password, or the empty text when empty().
    QString next(RandomSource& source);
    // Writes the next password, length() units, to out.
    template <class Source> void write(Source& source, char16_t* out) { write(source, out, fixed, pool); }
    // The same as bytes, one a unit; only when ascii().
    template <class Source> void write(Source& source, char* out) {
        write(source, out, asciiFixed, asciiPool);
    }

    // The units drawn from, and the fixed part that starts every password.
    const QString& drawPool() const { return pool; }
    const QString& fixedPart() const { return fixed; }
    // True when every unit of the pool and of the fixed part is ASCII, one byte in UTF-8.
    bool ascii() const { return isAscii; }

    // The memorable form of a keyword: ASCII letters lower-cased, then the first unit upper-cased.
    static QString normaliseKeyword(const QString& keyword);

private:
    template <class Source, class Unit, class Text>
    void write(Source& source, Unit* out, const Text& fixedUnits, const Text& poolUnits) {
        const auto* from = reinterpret_cast<const Unit*>(fixedUnits.data());
        out = std::copy(from, from + fixedUnits.size(), out);
        const auto* units = reinterpret_cast<const Unit*>(poolUnits.data());
        draws.draw(source, drawn, [&](std::uint64_t i) { *out++ = units[i]; });
    }

    QString fixed;
    QString pool;
    bool isAscii = true;
    QByteArray asciiFixed; // fixed and pool as bytes, when they are ASCII
    QByteArray asciiPool;
    qsizetype drawn = 0;
    qsizetype passwordLength = 0;
    UniformDraws<> draws{1};
};
