// Throughput of the password engine: random draws, the random sources (OpenSSL's
// private generator that passwords come from, and the kernel's), whole passwords and the
// strength estimate, and the guesser's estimate.

#include "engine/guesses.h"
#include "engine/passphrase.h"
#include "engine/passwordbuilder.h"
#include "engine/rules.h"
#include "engine/strength.h"
#include "engine/uniformdraw.h"
#include "engine/wordlist.h"
#include "engine/wordlists.h"
#include "platform/securerandom.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int PasswordLength = 16;

PasswordBuilder defaultBuilder() {
    PasswordOptions options = defaultPasswordOptions();
    options.length = PasswordLength;
    return PasswordBuilder(options);
}

// Uniform draws in [0, n) from the program's buffered source; the argument is n.
void BM_UniformDraws(benchmark::State& state) {
    SystemRandom source;
    UniformDraws<> draws(static_cast<std::uint64_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(draws.next(source));
    state.SetItemsProcessed(state.iterations());
    state.counters["draws/word"] = draws.drawsPerWord();
}
BENCHMARK(BM_UniformDraws)->Arg(2)->Arg(10)->Arg(62)->Arg(86)->Arg(94)->Arg(1000)->Arg(65536);

// SystemRandom::fill with requests of the argument's size in bytes: below the block
// size they are served from the buffered block, from it on straight from the generator.
void BM_SystemRandomFill(benchmark::State& state) {
    SystemRandom source;
    std::vector<std::byte> buffer(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        source.fill(buffer);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SystemRandomFill)->Arg(8)->Arg(64)->Arg(1024)->Arg(16384)->Arg(SystemRandom::BlockSize);

// A generator itself, one call per request of the argument's size: OpenSSL's private
// generator (RAND_priv_bytes) and the kernel's (getrandom).
template <RandomGenerator generator> void BM_Generator(benchmark::State& state) {
    std::vector<std::byte> buffer(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        generator(buffer);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Generator<drawSecureRandom>)
    ->Name("BM_OpenSslRandom")
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(65536)
    ->Arg(1 << 20);
BENCHMARK(BM_Generator<readKernelRandom>)
    ->Name("BM_KernelRandom")
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(65536)
    ->Arg(1 << 20);

// Passwords of 16 units from the default pool of 86, each a new QString.
void BM_PasswordNext(benchmark::State& state) {
    SystemRandom source;
    PasswordBuilder builder = defaultBuilder();
    for (auto _ : state)
        benchmark::DoNotOptimize(builder.next(source));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PasswordNext);

// The same passwords written into one buffer, without allocating: as UTF-16 units, and as
// the ASCII bytes that the lines of a list are made of.
template <class Unit> void BM_PasswordWrite(benchmark::State& state) {
    SystemRandom source;
    PasswordBuilder builder = defaultBuilder();
    Unit out[PasswordLength];
    for (auto _ : state) {
        builder.write(source, out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PasswordWrite<char16_t>)->Name("BM_PasswordWrite");
BENCHMARK(BM_PasswordWrite<char>)->Name("BM_PasswordWriteAscii");

// Strength estimates of 16-unit passwords from the default pool, cycling over a
// prepared set so that the text differs from one call to the next.
void BM_ToplamBit(benchmark::State& state) {
    SystemRandom source;
    PasswordBuilder builder = defaultBuilder();
    std::vector<QString> passwords(1024);
    for (QString& password : passwords)
        password = builder.next(source);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToplamBit(passwords[i]));
        i = (i + 1) % passwords.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToplamBit);

// Passwords under rules, written as ASCII bytes as the lines of a list are: three real
// sites' rules at the length they give (drawn again until they are met), and rare rules
// drawn from the count. The count itself is timed apart (BM_RuledDrawSetUp).
const char* const RulesCases[] = {
    // 16 characters, 4 required classes, runs of at most 2 (a bank's).
    "minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; "
    "required: [-().&@?'#,/\"+]; max-consecutive: 2",
    // 20 characters, runs of at most 3 (bankofamerica.com).
    "minlength: 8; maxlength: 20; max-consecutive: 3; required: lower; required: upper; required: digit; "
    "allowed: [-@#*()+={}/?~;,._];",
    // 64 characters, 3 required classes over all specials (ea.com).
    "minlength: 8; maxlength: 64; required: lower; required: upper; required: digit; allowed: special;",
    // Two letters that alternate, at 60 characters: drawn from the count.
    "minlength: 60; maxlength: 60; allowed: [ab]; max-consecutive: 1",
    // 1,024 characters, 3 required classes and no run: drawn from the count.
    "minlength: 1024; required: lower; required: upper; required: digit; allowed: [@]; max-consecutive: 1",
};

void BM_RuledDraw(benchmark::State& state) {
    const PasswordRules rules = parseRules(QString::fromUtf8(RulesCases[state.range(0)]));
    const RuledDraw draw(rules, defaultLength(rules, 16));
    SystemRandom source;
    UniformDraws<> draws(draw.characters().size());
    std::string out(std::size_t(draw.length()), '\0');
    for (auto _ : state) {
        draw.write(source, draws, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel((draw.exact() ? "from the count, " : "again until met, ") + std::to_string(draw.length()) +
                   " characters");
}
BENCHMARK(BM_RuledDraw)->DenseRange(0, 4);

void BM_RuledDrawSetUp(benchmark::State& state) {
    const PasswordRules rules = parseRules(QString::fromUtf8(RulesCases[state.range(0)]));
    const int length = defaultLength(rules, 16);
    for (auto _ : state)
        benchmark::DoNotOptimize(RuledDraw(rules, length).entropy());
}
BENCHMARK(BM_RuledDrawSetUp)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
// The guesser's estimate, which the main window makes at every keystroke in the output
// field: of random 16-unit passwords, of passwords that people make, and of long
// random texts of the argument's length.
void BM_GuessesRandom(benchmark::State& state) {
    SystemRandom source;
    PasswordOptions options = defaultPasswordOptions();
    options.length = int(state.range(0));
    PasswordBuilder builder(options);
    std::vector<QString> passwords(64);
    for (QString& password : passwords)
        password = builder.next(source);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(estimateGuesses(passwords[i]));
        i = (i + 1) % passwords.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuessesRandom)->Arg(8)->Arg(16)->Arg(64)->Arg(256)->Arg(999)->Unit(benchmark::kMicrosecond);

void BM_GuessesMadeByPeople(benchmark::State& state) {
    const QString passwords[] = {
        "Tr0ub4dor&3",  "correcthorsebatterystaple", "hunter2", "P@55w0rd!", "summer1999", "zxcvbnm,./",
        "iloveyou2024", "Dragon12/05/1987"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(estimateGuesses(passwords[i]));
        i = (i + 1) % std::size(passwords);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuessesMadeByPeople)->Unit(benchmark::kMicrosecond);

} // namespace

// Passphrases of the system's English list: its words hold the hyphen, so that with a
// hyphen between them the texts are counted by the automaton (state.range(0) words, and
// with a digit and a symbol when state.range(1) is 1), and drawn keeping the first reading.
PhraseParts systemListParts(bool extras) {
    PhraseParts parts;
    parts.words = WordLists().read(QString())->words();
    parts.separators = {QStringLiteral("-")};
    if (extras) {
        parts.digits = {QStringLiteral("1"), QStringLiteral("2")};
        parts.symbols = {QStringLiteral("!"), QStringLiteral("#")};
    }
    return parts;
}

void BM_PassphraseCount(benchmark::State& state) {
    const PhraseParts parts = systemListParts(state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(PhraseDraw::automatonCount(parts, int(state.range(0))));
}
BENCHMARK(BM_PassphraseCount)->Args({6, 0})->Args({12, 0})->Args({6, 1})->Unit(benchmark::kMillisecond);

void BM_PassphraseDraw(benchmark::State& state) {
    PhraseDraw draw(systemListParts(state.range(0) != 0), 6);
    SystemRandom source;
    for (auto _ : state)
        benchmark::DoNotOptimize(draw.next(source).size());
}
BENCHMARK(BM_PassphraseDraw)->Arg(0)->Arg(1);
BENCHMARK_MAIN();
