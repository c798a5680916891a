#include "engine/guesses.h"

#include <QByteArray>

#include <algorithm>
#include <memory>
#include <zxcvbn.h>

namespace {
GuessPattern patternOf(int type) {
    switch (type & ~MULTIPLE_MATCH) {
    case DICTIONARY_MATCH:
    case USER_MATCH:
        return GuessPattern::Word;
    case DICT_LEET_MATCH:
    case USER_LEET_MATCH:
        return GuessPattern::WordWithSubstitutions;
    case REPEATS_MATCH:
        return GuessPattern::Repeat;
    case SEQUENCE_MATCH:
        return GuessPattern::Sequence;
    case SPATIAL_MATCH:
        return GuessPattern::KeyboardRow;
    case DATE_MATCH:
        return GuessPattern::Date;
    case YEAR_MATCH:
        return GuessPattern::Year;
    case LONG_PWD_MATCH:
        return GuessPattern::Long;
    default:
        return GuessPattern::Random;
    }
}

struct FreeInfo {
    void operator()(ZxcMatch_t* info) const { ZxcvbnFreeInfo(info); }
};
} // namespace

GuessEstimate estimateGuesses(QStringView password) {
    QByteArray utf8 = password.toUtf8();
    // The library reads a C string: a NUL inside the password would end it early, and
    // the rest would go uncounted. Any other control character stands in for it, which
    // the guesser does not know either.
    utf8.replace('\0', '\x01');
    ZxcMatch_t* raw = nullptr;
    GuessEstimate estimate;
    estimate.bits = std::max(0.0, ZxcvbnMatch(utf8.constData(), nullptr, &raw));
    const std::unique_ptr<ZxcMatch_t, FreeInfo> info(raw);
    // The library's positions count bytes of UTF-8; the window's count UTF-16 units.
    const auto units = [&](int bytes) {
        return int(QString::fromUtf8(utf8.constData(), std::clamp<qsizetype>(bytes, 0, utf8.size())).size());
    };
    for (const ZxcMatch_t* m = info.get(); m != nullptr; m = m->Next) {
        if (m->Type == NON_MATCH || m->Length <= 0) continue;
        const int begin = units(m->Begin);
        estimate.matches.push_back({patternOf(m->Type), begin, units(m->Begin + m->Length) - begin,
                                    std::max(0.0, m->Entrpy), (m->Type & MULTIPLE_MATCH) != 0});
    }
    std::sort(estimate.matches.begin(), estimate.matches.end(),
              [](const GuessMatch& a, const GuessMatch& b) { return a.begin < b.begin; });
    return estimate;
}
