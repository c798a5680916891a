#include "engine/bulk.h"

#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

RandomSourceFactory systemRandomFactory() {
    return [] { return std::make_unique<SystemRandom>(); };
}

namespace {
constexpr quint64 ChunkUnits = 1 << 19; // a chunk of about 1 MiB

template <class Source>
void fillChunk(PasswordBuilder& builder, Source& source, char16_t* out, quint64 passwords) {
    const qsizetype length = builder.length();
    for (quint64 i = 0; i < passwords; ++i, out += length)
        builder.write(source, out);
}

// A chunk of passwords; the memory it held is wiped when it goes.
struct Chunk {
    std::vector<char16_t> units;

    Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    ~Chunk() {
        if (units.capacity() == 0) return; // never held a password, and may have no storage
        units.resize(units.capacity());
        wipeMemory(units.data(), units.size() * sizeof(char16_t));
    }
};
} // namespace

BulkGenerator::BulkGenerator(const PasswordOptions& options, RandomSourceFactory factory,
                             ThreadStarter starter)
    : options(options), factory(std::move(factory)), starter(std::move(starter)) {
    const PasswordBuilder builder(options);
    length = builder.length();
    const auto isAscii = [](const QString& text) {
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    };
    ascii = isAscii(builder.drawPool()) && isAscii(builder.fixedPart());
}

quint64 BulkGenerator::chunkPasswords() const {
    return std::max<quint64>(1, ChunkUnits / std::max<quint64>(1, length));
}

quint64 BulkGenerator::run(quint64 count, const Sink& sink, std::stop_token stop) const {
    if (length == 0 || count == 0) return 0;
    const quint64 perChunk = chunkPasswords();
    const quint64 chunks = (count + perChunk - 1) / perChunk;
    const auto threads =
        static_cast<unsigned>(std::min<quint64>(std::max(1u, std::thread::hardware_concurrency()), chunks));
    // Two chunks a thread: one being filled while the last one waits for the sink.
    OrderedHandover<Chunk> handover(2 * threads, chunks);

    const std::function<void()> work = [&] {
        try {
            PasswordBuilder builder(options);
            const std::unique_ptr<RandomSource> source = factory();
            auto* system = dynamic_cast<SystemRandom*>(source.get());
            while (const auto claim = handover.claim()) {
                const quint64 passwords = std::min(perChunk, count - claim->index * perChunk);
                std::vector<char16_t>& units = claim->slot->units;
                units.resize(passwords * length);
                if (system)
                    fillChunk(builder, *system, units.data(), passwords);
                else
                    fillChunk(builder, *source, units.data(), passwords);
                handover.publish(*claim);
            }
        } catch (...) {
            handover.fail(std::current_exception());
        }
    };

    quint64 done = 0;
    {
        const HandoverWorkers workers(handover, threads, work, starter);
        for (quint64 chunk = 0; chunk < chunks; ++chunk) {
            const Chunk* filled = handover.await(chunk);
            if (!filled) break; // a worker failed
            sink(std::u16string_view(filled->units.data(), filled->units.size()));
            done += filled->units.size() / length;
            handover.release(chunk);
            if (stop.stop_requested()) break;
        }
    } // stops and joins the workers, also when the sink throws
    if (const std::exception_ptr error = handover.error()) std::rethrow_exception(error);
    return done;
}

namespace {
// Narrows ASCII records to lines, four units at a time. Returns false, with some of
// out written, when a unit is not ASCII.
bool appendAsciiLines(std::u16string_view records, qsizetype length, std::string_view lineEnd, char* out) {
    static_assert(std::endian::native == std::endian::little, "the first unit is the low one");
    constexpr std::uint64_t NotAscii = 0xFF80FF80FF80FF80;
    std::uint64_t seen = 0;
    const char16_t* r = records.data();
    for (const char16_t* end = r + records.size(); r != end;) {
        qsizetype i = 0;
        for (; i + 4 <= length; i += 4) {
            std::uint64_t units;
            std::memcpy(&units, r + i, sizeof units);
            seen |= units;
            // The low bytes of the four 16-bit units side by side.
            units = (units | units >> 8) & 0x0000FFFF0000FFFF;
            const auto bytes = static_cast<std::uint32_t>(units | units >> 16);
            std::memcpy(out + i, &bytes, sizeof bytes);
        }
        for (; i < length; ++i) {
            seen |= r[i];
            out[i] = static_cast<char>(r[i]);
        }
        r += length;
        out = std::copy(lineEnd.begin(), lineEnd.end(), out + length);
    }
    return (seen & NotAscii) == 0;
}
} // namespace

void appendLines(std::u16string_view records, qsizetype length, std::string_view lineEnd, QByteArray& out) {
    if (length <= 0) return;
    const qsizetype start = out.size();
    const qsizetype lines = static_cast<qsizetype>(records.size()) / length;
    out.resize(start + lines * (length + qsizetype(lineEnd.size())));
    if (appendAsciiLines(records.substr(0, std::size_t(lines * length)), length, lineEnd, out.data() + start))
        return;
    out.resize(start);
    QStringEncoder toUtf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    for (qsizetype i = 0; i < lines; ++i) {
        out += toUtf8(QStringView(records.data() + i * length, length));
        out.append(lineEnd.data(), qsizetype(lineEnd.size()));
    }
}
