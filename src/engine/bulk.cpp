#include "engine/bulk.h"

#include "platform/processors.h"
#include "platform/wipe.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

RandomSourceFactory systemRandomFactory() {
    return [] { return std::make_unique<SystemRandom>(); };
}

namespace {
// Units in a chunk: 1 MiB of UTF-16 records, 576 KiB of lines of 16. Smaller chunks cost
// more hand-overs; larger ones gained nothing (docs/bulk.md).
constexpr quint64 ChunkUnits = 1 << 19;

// A chunk of passwords; the memory it held is wiped when it goes.
struct Chunk {
    std::vector<char16_t> units; // UTF-16 records
    std::vector<char> bytes;     // UTF-8 lines
    QByteArrayView laidOut;      // what goes to the sink: some of units or bytes
    quint64 passwords = 0;

    Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    ~Chunk() {
        wipeCapacity(units);
        wipeCapacity(bytes);
    }
};

// Writes a line end after a password: the usual ones of one or two bytes without a call.
inline void endLine(char* at, std::string_view lineEnd) {
    switch (lineEnd.size()) {
    case 2:
        at[1] = lineEnd[1];
        [[fallthrough]];
    case 1:
        at[0] = lineEnd[0];
        [[fallthrough]];
    case 0:
        return;
    default:
        std::memcpy(at, lineEnd.data(), lineEnd.size());
    }
}

// Fills chunk with passwords of builder laid out as form says.
template <class Source>
void fillChunk(PasswordBuilder& builder, Source& source, PasswordForm form, quint64 passwords, Chunk& chunk) {
    const std::string_view lineEnd = form.lineEnd;
    chunk.passwords = passwords;
    if (!form.utf16 && builder.utf8Direct()) { // straight to the lines
        chunk.bytes.resize(passwords * (std::size_t(builder.longestBytes()) + lineEnd.size()));
        char* out = chunk.bytes.data();
        for (quint64 i = 0; i < passwords; ++i) {
            out = builder.write(source, out);
            endLine(out, lineEnd);
            out += lineEnd.size();
        }
        chunk.laidOut = QByteArrayView(chunk.bytes.data(), out - chunk.bytes.data());
        return;
    }
    const auto length = std::size_t(builder.length()); // every password has this length here
    chunk.units.resize(passwords * length);
    char16_t* out = chunk.units.data();
    for (quint64 i = 0; i < passwords; ++i)
        out = builder.write(source, out);
    const std::u16string_view records(chunk.units.data(), chunk.units.size());
    if (form.utf16) {
        chunk.laidOut = QByteArrayView(reinterpret_cast<const char*>(records.data()),
                                       qsizetype(records.size() * sizeof(char16_t)));
        return;
    }
    chunk.bytes.resize(passwords * (3 * length + lineEnd.size()));
    const qsizetype size = writeUtf8Lines(records, qsizetype(length), lineEnd, chunk.bytes.data());
    chunk.laidOut = QByteArrayView(chunk.bytes.data(), size);
}
} // namespace

BulkGenerator::BulkGenerator(const PasswordOptions& options, RandomSourceFactory factory,
                             ThreadStarter starter)
    : prototype(options), factory(std::move(factory)), starter(std::move(starter)) {}

quint64 BulkGenerator::chunkPasswords() const {
    return std::max<quint64>(1, ChunkUnits / std::max<quint64>(1, quint64(passwordLength())));
}

quint64 BulkGenerator::run(quint64 count, PasswordForm form, const Sink& sink, std::stop_token stop) const {
    if (prototype.empty() || count == 0) return 0;
    const quint64 perChunk = chunkPasswords();
    const quint64 chunks = (count + perChunk - 1) / perChunk;
    // A generating thread per processor this process may use (its affinity, its control
    // group's limit), and the calling thread only writes: as fast as more or fewer threads,
    // or a writer that also generates, or faster, whatever the output (docs/bulk.md). More
    // threads than that only take turns on the same processors.
    const auto threads = static_cast<unsigned>(std::min<quint64>(usableProcessors(), chunks));
    // Two chunks a thread: one being filled while the last one waits for the sink.
    OrderedHandover<Chunk> handover(2 * threads, chunks);

    const std::function<void()> work = [&] {
        try {
            PasswordBuilder builder = prototype;
            const std::unique_ptr<RandomSource> source = factory();
            auto* system = dynamic_cast<SystemRandom*>(source.get());
            while (const auto claim = handover.claim()) {
                const quint64 passwords = std::min(perChunk, count - claim->index * perChunk);
                if (system)
                    fillChunk(builder, *system, form, passwords, *claim->slot);
                else
                    fillChunk(builder, *source, form, passwords, *claim->slot);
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
            sink(filled->laidOut, filled->passwords);
            done += filled->passwords;
            handover.release(chunk);
            if (stop.stop_requested()) break;
        }
    } // stops and joins the workers, also when the sink throws
    if (const std::exception_ptr error = handover.error()) std::rethrow_exception(error);
    return done;
}

qsizetype writeUtf8Lines(std::u16string_view records, qsizetype length, std::string_view lineEnd, char* out) {
    if (length <= 0) return 0;
    char* const start = out;
    QStringEncoder toUtf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    for (std::size_t i = 0; i + std::size_t(length) <= records.size(); i += std::size_t(length)) {
        out = toUtf8.appendToBuffer(out, QStringView(records.data() + i, length));
        out = std::copy(lineEnd.begin(), lineEnd.end(), out);
    }
    return out - start;
}
