// Lookups in a breach list of tens of gigabytes, far more than memory could hold: the
// time of one lookup with the file's pages cached and with them dropped, the reads it
// makes and the memory it takes.
//
// The list is a sparse file of BREACH_GB gigabytes (40 by default) in TMPDIR, written
// only where lookups read it: lines of a fixed length whose hashes rise with their
// number, so that any part of the file can be written on its own. A lookup that meets a
// hole (zeros) is refused at that byte; the lines around it are written and the lookup
// made again, until every target's path through the file is there. Then the timing
// starts. The file takes a few hundred megabytes of disk and is removed at the end.

#include "engine/breachlist.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr std::int64_t LineLength = 50; // 40 hex digits, a colon, 7 digits, CR LF

struct SparseList {
    std::string path;
    int fd = -1;
    std::int64_t lines = 0;
    std::uint64_t step = 0;

    explicit SparseList(std::int64_t gigabytes) {
        path = (QDir::tempPath() + "/quillon-breach-bench.txt").toStdString();
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) throw std::runtime_error("cannot create " + path);
        lines = gigabytes * 1'000'000'000 / LineLength;
        step = UINT64_MAX / std::uint64_t(lines + 1);
        if (::ftruncate(fd, lines * LineLength) != 0) throw std::runtime_error("cannot size " + path);
    }
    ~SparseList() {
        ::close(fd);
        ::unlink(path.c_str());
    }

    QByteArray hash(std::int64_t i) const {
        const std::uint64_t mixed = (std::uint64_t(i) + 1) * 0x9E3779B97F4A7C15ull;
        return QByteArray::number(qulonglong(step * std::uint64_t(i + 1)), 16)
                   .rightJustified(16, '0')
                   .toUpper() +
               QByteArray::number(qulonglong(mixed), 16).rightJustified(16, '0').toUpper() +
               QByteArray::number(qulonglong(mixed >> 32), 16).rightJustified(8, '0').toUpper();
    }

    // Writes the lines around a byte of the file.
    void fillAround(std::int64_t offset) {
        const std::int64_t first = std::max<std::int64_t>(0, offset / LineLength - 200);
        const std::int64_t last = std::min(lines, offset / LineLength + 200);
        QByteArray text;
        for (std::int64_t i = first; i < last; ++i)
            text += hash(i) + ':' + QByteArray::number(i % 9'999'999 + 1).rightJustified(7, '0') + "\r\n";
        if (::pwrite(fd, text.constData(), std::size_t(text.size()), off_t(first * LineLength)) !=
            text.size())
            throw std::runtime_error("cannot write " + path);
    }

    // Makes the lookup of digest possible: writes where it meets a hole until it meets none.
    void prepare(const Sha1Digest& digest) {
        static const std::regex at("at byte ([0-9]+)");
        for (int tries = 0; tries < 1000; ++tries) {
            try {
                BreachList(QString::fromStdString(path)).lookup(digest);
                return;
            } catch (const std::runtime_error& e) {
                std::cmatch where;
                if (!std::regex_search(e.what(), where, at)) throw;
                fillAround(std::stoll(where[1].str()));
            }
        }
        throw std::runtime_error("the lookup never found what it needed");
    }

    Sha1Digest digestOf(std::int64_t i) const {
        const QByteArray raw = QByteArray::fromHex(hash(i));
        Sha1Digest digest{};
        std::copy(raw.begin(), raw.end(), reinterpret_cast<char*>(digest.data()));
        return digest;
    }
};

long maxResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Half the targets are in the list, half are not.
std::vector<Sha1Digest> targets(SparseList& list, int count) {
    std::mt19937_64 random(34);
    std::vector<Sha1Digest> digests;
    for (int i = 0; i < count; ++i) {
        Sha1Digest digest{};
        if (i % 2 == 0) {
            digest = list.digestOf(std::int64_t(random() % std::uint64_t(list.lines)));
        } else {
            for (unsigned char& byte : digest)
                byte = static_cast<unsigned char>(random());
        }
        list.prepare(digest);
        digests.push_back(digest);
    }
    ::fdatasync(list.fd);
    return digests;
}

void lookups(benchmark::State& state, bool cold) {
    const char* gigabytes = std::getenv("BREACH_GB");
    SparseList list(gigabytes != nullptr ? std::atoll(gigabytes) : 40);
    const std::vector<Sha1Digest> digests = targets(list, 64);
    const BreachList breaches(QString::fromStdString(list.path));
    const long residentBefore = maxResidentKiB();
    std::size_t i = 0;
    std::int64_t reads = 0;
    std::uint64_t found = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            ::posix_fadvise(list.fd, 0, 0, POSIX_FADV_DONTNEED);
            state.ResumeTiming();
        }
        const BreachList::Lookup lookup = breaches.lookup(digests[i]);
        reads += lookup.reads;
        found += lookup.count > 0;
        i = (i + 1) % digests.size();
    }
    state.counters["GB"] = double(breaches.size()) / 1e9;
    state.counters["reads/lookup"] = double(reads) / double(state.iterations());
    state.counters["found"] = double(found) / double(state.iterations());
    state.counters["maxRSS+KiB"] = double(maxResidentKiB() - residentBefore);
    state.counters["maxRSS KiB"] = double(maxResidentKiB());
}

void BM_BreachLookupCached(benchmark::State& state) {
    lookups(state, false);
}
BENCHMARK(BM_BreachLookupCached)->Unit(benchmark::kMicrosecond);

void BM_BreachLookupUncached(benchmark::State& state) {
    lookups(state, true);
}
BENCHMARK(BM_BreachLookupUncached)->Unit(benchmark::kMicrosecond)->Iterations(256);
} // namespace

BENCHMARK_MAIN();
