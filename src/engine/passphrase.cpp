#include "engine/passphrase.h"

#include "engine/optionsrefused.h"
#include "platform/wipe.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {
// The automaton gives up after this many of its states: a few seconds of counting.
constexpr std::size_t MaxStates = 4'000'000;

std::u32string charactersOf(const QString& text) {
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

std::vector<char32_t> characterSet(const QStringList& texts) {
    std::set<char32_t> set;
    for (const QString& t : texts)
        for (const char32_t c : charactersOf(t))
            set.insert(c);
    return {set.begin(), set.end()};
}

bool contains(const std::vector<char32_t>& sorted, char32_t c) {
    return std::ranges::binary_search(sorted, c);
}

bool meet(const std::vector<char32_t>& a, const std::vector<char32_t>& b) {
    return std::ranges::any_of(a, [&](char32_t c) { return contains(b, c); });
}

qsizetype utf16Units(char32_t c) {
    return c > 0xFFFF ? 2 : 1;
}
qsizetype utf8Bytes(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}
template <class Measure> qsizetype longest(const std::vector<std::u32string>& texts, Measure measure) {
    qsizetype most = 0;
    for (const std::u32string& t : texts) {
        qsizetype size = 0;
        for (const char32_t c : t)
            size += measure(c);
        most = std::max(most, size);
    }
    return most;
}
template <class Measure> qsizetype longest(const std::vector<char32_t>& set, Measure measure) {
    qsizetype most = 0;
    for (const char32_t c : set)
        most = std::max(most, measure(c));
    return most;
}

double log2Of(const mpz_class& n) {
    if (n <= 1) return 0;
    long exponent = 0;
    const double mantissa = mpz_get_d_2exp(&exponent, n.get_mpz_t());
    return std::log2(mantissa) + double(exponent);
}

mpz_class power(std::size_t base, int exponent) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), base, static_cast<unsigned long>(std::max(exponent, 0)));
    return p;
}

// The number of ways of making a passphrase of k words: the number of passphrases when
// every way gives a text of its own.
mpz_class waysCount(const PhraseDraw::Shared& d, int k) {
    const std::size_t n = d.words.size();
    mpz_class ways = power(d.separators.size(), k - 1);
    mpz_class places = 0, pairs = 0; // the places of one character in each word, and of two
    for (const std::u32string& w : d.words) {
        places += w.size() + 1;
        pairs += mpz_class((w.size() + 1) * (w.size() + 2));
    }
    const bool digit = !d.digits.empty(), symbol = !d.symbols.empty();
    if (digit && symbol) {
        // Both in one word, or each in a word of its own.
        const mpz_class apart =
            k >= 2 ? mpz_class(k * (k - 1)) * places * places * power(n, k - 2) : mpz_class(0);
        ways *= (apart + k * pairs * power(n, k - 1)) * d.digits.size() * d.symbols.size();
    } else if (digit || symbol) {
        ways *= k * places * power(n, k - 1) * (digit ? d.digits.size() : d.symbols.size());
    } else {
        ways *= power(n, k);
    }
    return ways;
}

// A trie of texts over characters.
struct Trie {
    struct Node {
        std::vector<std::pair<char32_t, int>> next; // sorted
        bool end = false;
    };
    std::vector<Node> nodes{1};

    explicit Trie(const std::vector<std::u32string>& texts) {
        std::vector<std::unordered_map<char32_t, int>> building(1);
        for (const std::u32string& t : texts) {
            int at = 0;
            for (const char32_t c : t) {
                auto [it, added] = building[std::size_t(at)].try_emplace(c, int(building.size()));
                if (added) {
                    building.emplace_back();
                    nodes.emplace_back();
                }
                at = it->second;
            }
            nodes[std::size_t(at)].end = true;
        }
        for (std::size_t i = 0; i < building.size(); ++i) {
            nodes[i].next.assign(building[i].begin(), building[i].end());
            std::ranges::sort(nodes[i].next);
        }
    }
    int child(int node, char32_t c) const {
        const auto& next = nodes[std::size_t(node)].next;
        const auto at = std::ranges::lower_bound(next, std::pair<char32_t, int>{c, INT_MIN});
        return at != next.end() && at->first == c ? at->second : -1;
    }
};

// Counts the distinct passphrases of k words with a deterministic automaton built as it
// reads: a state is the set of the places where the text read so far can stand (the word
// and the node of the word trie, or the separator's node, with the extras put in so far).
// Each state keeps the number of distinct texts that lead from it to the end.
class Counter {
public:
    Counter(const PhraseDraw::Shared& d, int k)
        : d(d), k(k), words(d.words), separators(d.separators),
          wanted((d.digits.empty() ? 0u : 1u) | (d.symbols.empty() ? 0u : 2u)) {
        for (const char32_t c : d.digits)
            if (!contains(d.symbols, c)) ++digitOnly;
        for (const char32_t c : d.symbols)
            if (!contains(d.digits, c)) ++symbolOnly;
        both = d.digits.size() - digitOnly;
    }

    mpz_class count() { return completions(closure({word(0, 0, 0)})); }

private:
    using State = std::vector<std::uint64_t>;
    struct Hash {
        std::size_t operator()(const State& s) const {
            std::size_t h = s.size();
            for (const std::uint64_t v : s)
                h = (h ^ std::hash<std::uint64_t>{}(v)) * 0x100000001B3ull;
            return h;
        }
    };

    // The number of distinct texts that lead from state to the end of a passphrase: the
    // automaton has no cycle, as every text it reads is of bounded length, so each state
    // is counted once and kept.
    const mpz_class& completions(const State& state) {
        if (const auto at = known.find(state); at != known.end()) return at->second;
        if (known.size() >= MaxStates)
            throw OptionsRefused("These passphrase options give texts that can be read in too many ways to "
                                 "be counted: use a separator that no word holds, or digits and symbols "
                                 "that are not separators.");
        mpz_class ways = accepts(state) ? 1 : 0;
        std::vector<char32_t> explicitCharacters;
        for (const std::uint64_t s : state) {
            const auto& next = isSeparator(s) ? separators.nodes[node(s)].next : words.nodes[node(s)].next;
            for (const auto& [c, to] : next)
                explicitCharacters.push_back(c);
        }
        std::ranges::sort(explicitCharacters);
        explicitCharacters.erase(std::unique(explicitCharacters.begin(), explicitCharacters.end()),
                                 explicitCharacters.end());
        std::size_t digitOnlyLeft = digitOnly, symbolOnlyLeft = symbolOnly, bothLeft = both;
        for (const char32_t c : explicitCharacters) {
            const bool inDigits = contains(d.digits, c), inSymbols = contains(d.symbols, c);
            if (inDigits && inSymbols)
                --bothLeft;
            else if (inDigits)
                --digitOnlyLeft;
            else if (inSymbols)
                --symbolOnlyLeft;
            const State to = step(state, c, true, inDigits, inSymbols);
            if (!to.empty()) ways += completions(to);
        }
        // The digits and symbols that no trie goes on with lead where the others of their kind do.
        const struct {
            std::size_t left;
            bool inDigits, inSymbols;
        } kinds[] = {{digitOnlyLeft, true, false}, {symbolOnlyLeft, false, true}, {bothLeft, true, true}};
        for (const auto& kind : kinds) {
            if (kind.left == 0) continue;
            const State to = step(state, 0, false, kind.inDigits, kind.inSymbols);
            if (!to.empty()) ways += completions(to) * kind.left;
        }
        return known.emplace(state, std::move(ways)).first->second;
    }

    // A place: the word's number, the extras put in (bit 0 the digit, bit 1 the symbol),
    // whether it is in a separator, and the trie node.
    static std::uint64_t word(int i, unsigned extras, int node) {
        return std::uint64_t(i) << 40 | std::uint64_t(extras) << 33 | std::uint64_t(unsigned(node));
    }
    static std::uint64_t separator(int i, unsigned extras, int node) {
        return word(i, extras, node) | std::uint64_t(1) << 32;
    }
    static int index(std::uint64_t s) { return int(s >> 40); }
    static unsigned extras(std::uint64_t s) { return unsigned(s >> 33) & 3u; }
    static bool isSeparator(std::uint64_t s) { return (s >> 32 & 1u) != 0; }
    static std::size_t node(std::uint64_t s) { return std::size_t(s & 0xFFFFFFFFu); }

    template <class Map>
    static void add(Map& map, std::vector<std::uint64_t>&& state, const mpz_class& ways) {
        if (state.empty()) return;
        map[std::move(state)] += ways;
    }

    bool accepts(const std::vector<std::uint64_t>& state) const {
        return std::ranges::any_of(state, [&](std::uint64_t s) {
            return !isSeparator(s) && index(s) == k - 1 && extras(s) == wanted && words.nodes[node(s)].end;
        });
    }

    // Where the places of state go on c: along a trie when followTrie, and by putting c in
    // as the digit or the symbol when it is one.
    std::vector<std::uint64_t> step(const std::vector<std::uint64_t>& state, char32_t c, bool followTrie,
                                    bool inDigits, bool inSymbols) const {
        std::vector<std::uint64_t> to;
        for (const std::uint64_t s : state) {
            const int i = index(s);
            const unsigned e = extras(s);
            const int n = int(node(s));
            if (isSeparator(s)) {
                if (!followTrie) continue;
                const int next = separators.child(n, c);
                if (next >= 0) to.push_back(separator(i, e, next));
                continue;
            }
            if (followTrie) {
                const int next = words.child(n, c);
                if (next >= 0) to.push_back(word(i, e, next));
            }
            if (inDigits && (wanted & 1u) && !(e & 1u)) to.push_back(word(i, e | 1u, n));
            if (inSymbols && (wanted & 2u) && !(e & 2u)) to.push_back(word(i, e | 2u, n));
        }
        return closure(std::move(to));
    }

    // Adds what stands at the same place: the start of a separator at the end of a word,
    // the start of the next word at the end of a separator.
    std::vector<std::uint64_t> closure(std::vector<std::uint64_t> state) const {
        for (std::size_t at = 0; at < state.size(); ++at) {
            const std::uint64_t s = state[at];
            const int i = index(s);
            if (isSeparator(s)) {
                if (separators.nodes[node(s)].end) state.push_back(word(i + 1, extras(s), 0));
            } else if (i < k - 1 && words.nodes[node(s)].end) {
                state.push_back(separator(i, extras(s), 0));
            }
        }
        std::ranges::sort(state);
        state.erase(std::unique(state.begin(), state.end()), state.end());
        return state;
    }

    const PhraseDraw::Shared& d;
    int k;
    Trie words, separators;
    unsigned wanted;
    std::size_t digitOnly = 0, symbolOnly = 0, both = 0;
    std::unordered_map<State, mpz_class, Hash> known;
};

mpz_class distinctCount(const PhraseDraw::Shared& d, int k, bool byAutomaton) {
    return byAutomaton || !d.unambiguous ? Counter(d, k).count() : waysCount(d, k);
}

std::shared_ptr<PhraseDraw::Shared> prepared(const PhraseParts& parts, int k) {
    auto d = std::make_shared<PhraseDraw::Shared>();
    d->k = k;
    std::set<std::u32string> seenWords, seenSeparators;
    for (const QString& w : parts.words)
        if (!w.isEmpty() && seenWords.insert(charactersOf(w)).second) d->words.push_back(charactersOf(w));
    for (const QString& s : parts.separators)
        if (seenSeparators.insert(charactersOf(s)).second) d->separators.push_back(charactersOf(s));
    if (d->separators.empty()) d->separators.emplace_back();
    d->digits = characterSet(parts.digits);
    d->symbols = characterSet(parts.symbols);
    for (const std::u32string& w : d->words)
        d->longestWord = std::max(d->longestWord, int(w.size()));
    const std::vector<char32_t> wordCharacters = characterSet(parts.words);
    const std::vector<char32_t> separatorCharacters = characterSet(parts.separators);
    d->unambiguous = std::ranges::none_of(d->separators, [](const std::u32string& s) { return s.empty(); }) &&
                     !meet(wordCharacters, separatorCharacters) && !meet(wordCharacters, d->digits) &&
                     !meet(wordCharacters, d->symbols) && !meet(separatorCharacters, d->digits) &&
                     !meet(separatorCharacters, d->symbols) && !meet(d->digits, d->symbols);
    const qsizetype gaps = std::max(k - 1, 0);
    d->longestUnits = k * longest(d->words, utf16Units) + gaps * longest(d->separators, utf16Units) +
                      longest(d->digits, utf16Units) + longest(d->symbols, utf16Units);
    d->longestBytes = k * longest(d->words, utf8Bytes) + gaps * longest(d->separators, utf8Bytes) +
                      longest(d->digits, utf8Bytes) + longest(d->symbols, utf8Bytes);
    return d;
}
} // namespace

// The words as a set, for reading a text back into its parts.
struct PhraseDraw::Shared::Reader {
    std::unordered_set<std::u32string> words;
};

namespace {
// The parts counted last, so that a window that makes a passphrase at each Generate, or
// shows the bits of the same options again, counts them once.
struct Counted {
    PhraseParts parts;
    int k = 0;
    std::shared_ptr<const PhraseDraw::Shared> shared;
};
std::mutex countedLock;
std::deque<Counted> counted;
constexpr std::size_t CountedKept = 8;

bool sameParts(const PhraseParts& a, const PhraseParts& b) {
    return a.words == b.words && a.separators == b.separators && a.digits == b.digits &&
           a.symbols == b.symbols;
}

std::shared_ptr<const PhraseDraw::Shared> keptCount(const PhraseParts& parts, int k) {
    const std::scoped_lock lock(countedLock);
    for (const Counted& c : counted)
        if (c.k == k && sameParts(c.parts, parts)) return c.shared;
    return nullptr;
}

void keepCount(const PhraseParts& parts, int k, std::shared_ptr<const PhraseDraw::Shared> shared) {
    const std::scoped_lock lock(countedLock);
    counted.push_front({parts, k, std::move(shared)});
    if (counted.size() > CountedKept) counted.pop_back();
}
} // namespace

PhraseDraw::PhraseDraw(const PhraseParts& parts, int words) {
    const int k = std::max(words, 1);
    if (std::shared_ptr<const Shared> kept = keptCount(parts, k)) {
        setUp(std::move(kept));
        return;
    }
    std::shared_ptr<Shared> d = prepared(parts, k);
    const mpz_class distinct = d->words.empty() ? mpz_class(0) : distinctCount(*d, d->k, false);
    d->bits = log2Of(distinct);
    d->count = distinct.get_str();
    auto reader = std::make_shared<Shared::Reader>();
    reader->words.insert(d->words.begin(), d->words.end());
    d->reader = std::move(reader);
    keepCount(parts, k, d);
    setUp(std::move(d));
}

void PhraseDraw::setUp(std::shared_ptr<const Shared> d) {
    if (!d->words.empty()) {
        wordDraws = UniformDraws<>(d->words.size());
        separatorDraws = UniformDraws<>(d->separators.size());
        if (!d->digits.empty()) {
            digitPlaces = UniformDraws<>(std::uint64_t(d->k) * std::uint64_t(d->longestWord + 1));
            digitChars = UniformDraws<>(d->digits.size());
        }
        if (!d->symbols.empty()) {
            symbolPlaces = UniformDraws<>(std::uint64_t(d->k) * std::uint64_t(d->longestWord + 2));
            symbolChars = UniformDraws<>(d->symbols.size());
        }
    }
    picks.resize(std::size_t(d->k));
    gaps.assign(std::size_t(std::max(d->k - 1, 0)), 0);
    shared = std::move(d);
}

PhraseDraw::~PhraseDraw() {
    wipeCapacity(text);
    wipeCapacity(picks);
}

bool PhraseDraw::countedAtOnce(const PhraseParts& parts, int words) {
    if (words > 0 && keptCount(parts, words)) return true;
    return prepared(parts, std::max(words, 1))->unambiguous;
}

std::optional<int> PhraseDraw::fewestWords(const PhraseParts& parts, double bits, int maxWords) {
    for (int k = 1; k <= maxWords; ++k) {
        const std::shared_ptr<Shared> d = prepared(parts, k);
        if (d->words.empty()) return std::nullopt;
        // No count of texts is above the count of ways: the automaton runs only where that reaches bits.
        if (log2Of(waysCount(*d, k)) < bits) continue;
        if (PhraseDraw(parts, k).bits() >= bits) return k;
    }
    return std::nullopt;
}

std::string PhraseDraw::automatonCount(const PhraseParts& parts, int k) {
    return distinctCount(*prepared(parts, k), k, true).get_str();
}

void PhraseDraw::assemble(int digitWord, int digitPlace, char32_t digit, int symbolWord, int symbolPlace,
                          char32_t symbol) {
    const Shared& d = *shared;
    text.clear();
    drawnLayout.bounds.clear();
    drawnLayout.digitAt = drawnLayout.symbolAt = -1;
    for (int i = 0; i < d.k; ++i) {
        if (i > 0) text += d.separators[std::size_t(gaps[std::size_t(i - 1)])];
        const auto start = int(text.size());
        text += d.words[std::size_t(picks[std::size_t(i)])];
        if (i == digitWord) {
            text.insert(std::size_t(start + digitPlace), 1, digit);
            drawnLayout.digitAt = start + digitPlace;
        }
        if (i == symbolWord) {
            text.insert(std::size_t(start + symbolPlace), 1, symbol);
            drawnLayout.symbolAt = start + symbolPlace;
            if (i == digitWord && symbolPlace <= digitPlace) ++drawnLayout.digitAt;
        }
        drawnLayout.bounds.push_back(start);
        drawnLayout.bounds.push_back(int(text.size()));
    }
}

bool PhraseDraw::firstReading() const {
    const std::vector<PhraseLayout> first = readings(text, 1);
    return !first.empty() && first.front() == drawnLayout;
}

std::vector<PhraseLayout> PhraseDraw::readings(const std::u32string& t, std::size_t most) const {
    const Shared& d = *shared;
    const unsigned wanted = (d.digits.empty() ? 0u : 1u) | (d.symbols.empty() ? 0u : 2u);
    const int size = int(t.size());
    // Places (position, word, extras) from which the rest cannot be read: looked at once.
    std::vector<char> dead(std::size_t(size + 1) * std::size_t(d.k) * 4, 0);
    std::vector<PhraseLayout> found;
    PhraseLayout at;
    std::u32string word;

    // Reads words i on from x with extras put in so far; false once enough are found.
    std::function<bool(int, int, unsigned)> read = [&](int x, int i, unsigned extras) -> bool {
        char& isDead = dead[(std::size_t(x) * std::size_t(d.k) + std::size_t(i)) * 4 + extras];
        if (isDead) return true;
        const std::size_t before = found.size();
        const int furthest = std::min(size, x + d.longestWord + 2);
        for (int e = x + 1; e <= furthest; ++e) {
            // What the piece x..e leaves out: nothing, the digit, the symbol or both.
            for (unsigned put = 0; put < 4; ++put) {
                if ((put & ~wanted) || (put & extras)) continue;
                const int digitFrom = (put & 1u) ? x : -1, digitTo = (put & 1u) ? e : 0;
                for (int p = digitFrom; p < std::max(digitTo, digitFrom + 1); ++p) {
                    if (p >= 0 && !contains(d.digits, t[std::size_t(p)])) continue;
                    const int symbolFrom = (put & 2u) ? x : -1, symbolTo = (put & 2u) ? e : 0;
                    for (int q = symbolFrom; q < std::max(symbolTo, symbolFrom + 1); ++q) {
                        if (q >= 0 && (q == p || !contains(d.symbols, t[std::size_t(q)]))) continue;
                        word.clear();
                        for (int c = x; c < e; ++c)
                            if (c != p && c != q) word += t[std::size_t(c)];
                        if (!d.reader->words.contains(word)) continue;
                        const unsigned now = extras | put;
                        at.bounds.push_back(x);
                        at.bounds.push_back(e);
                        const int digitBefore = at.digitAt, symbolBefore = at.symbolAt;
                        if (p >= 0) at.digitAt = p;
                        if (q >= 0) at.symbolAt = q;
                        bool goOn = true;
                        if (i == d.k - 1) {
                            if (e == size && now == wanted) {
                                found.push_back(at);
                                goOn = found.size() < most;
                            }
                        } else {
                            for (const std::u32string& s : d.separators) {
                                if (t.compare(std::size_t(e), s.size(), s) != 0) continue;
                                if (!read(e + int(s.size()), i + 1, now)) {
                                    goOn = false;
                                    break;
                                }
                            }
                        }
                        at.digitAt = digitBefore;
                        at.symbolAt = symbolBefore;
                        at.bounds.resize(at.bounds.size() - 2);
                        if (!goOn) return false;
                    }
                }
            }
        }
        if (found.size() == before) isDead = 1;
        return true;
    };
    if (size > 0) read(0, 0, 0);
    wipeCapacity(word); // a word of the passphrase, with what went into it
    return found;
}
