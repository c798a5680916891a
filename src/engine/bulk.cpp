#include "engine/bulk.h"

#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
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

// The ordered hand-over between the generating threads and the sink: chunk c goes
// into slot c % slots, which is free again once chunk c - slots has been handed on.
struct Pipeline {
    struct Slot {
        std::vector<char16_t> units;
        quint64 chunk = 0;
        bool ready = false;
    };

    explicit Pipeline(std::size_t slotCount) : ring(slotCount) {}
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;
    ~Pipeline() {
        for (Slot& slot : ring) {
            if (slot.units.capacity() == 0) continue; // never held a chunk, and may have no storage
            slot.units.resize(slot.units.capacity());
            wipeMemory(slot.units.data(), slot.units.size() * sizeof(char16_t));
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Slot> ring;
    quint64 handedOn = 0;  // chunks passed to the sink
    quint64 nextChunk = 0; // the next chunk a thread takes
    bool stop = false;
    std::exception_ptr error;
};
} // namespace

BulkGenerator::BulkGenerator(const PasswordOptions& options, RandomSourceFactory factory)
    : options(options), factory(std::move(factory)) {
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

quint64 BulkGenerator::run(quint64 count, const Sink& sink, const std::atomic<bool>* cancel) const {
    if (length == 0 || count == 0) return 0;
    const quint64 perChunk = chunkPasswords();
    const quint64 chunks = (count + perChunk - 1) / perChunk;
    const auto threads =
        static_cast<unsigned>(std::min<quint64>(std::max(1u, std::thread::hardware_concurrency()), chunks));
    Pipeline pipe(2 * threads);

    auto work = [&] {
        try {
            PasswordBuilder builder(options);
            const std::unique_ptr<RandomSource> source = factory();
            auto* system = dynamic_cast<SystemRandom*>(source.get());
            for (;;) {
                quint64 chunk;
                Pipeline::Slot* slot;
                {
                    std::unique_lock lock(pipe.mutex);
                    if (pipe.stop || pipe.nextChunk == chunks) return;
                    chunk = pipe.nextChunk++;
                    slot = &pipe.ring[chunk % pipe.ring.size()];
                    pipe.changed.wait(lock,
                                      [&] { return pipe.stop || chunk < pipe.handedOn + pipe.ring.size(); });
                    if (pipe.stop) return;
                }
                const quint64 passwords = std::min(perChunk, count - chunk * perChunk);
                slot->units.resize(passwords * length);
                if (system)
                    fillChunk(builder, *system, slot->units.data(), passwords);
                else
                    fillChunk(builder, *source, slot->units.data(), passwords);
                std::lock_guard lock(pipe.mutex);
                slot->chunk = chunk;
                slot->ready = true;
                pipe.changed.notify_all();
            }
        } catch (...) {
            std::lock_guard lock(pipe.mutex);
            if (!pipe.error) pipe.error = std::current_exception();
            pipe.stop = true;
            pipe.changed.notify_all();
        }
    };
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < threads; ++i)
        workers.emplace_back(work);

    quint64 done = 0;
    auto finish = [&] {
        {
            std::lock_guard lock(pipe.mutex);
            pipe.stop = true;
            pipe.changed.notify_all();
        }
        workers.clear(); // joins
    };
    try {
        for (quint64 chunk = 0; chunk < chunks; ++chunk) {
            Pipeline::Slot& slot = pipe.ring[chunk % pipe.ring.size()];
            {
                std::unique_lock lock(pipe.mutex);
                pipe.changed.wait(lock, [&] { return pipe.error || (slot.ready && slot.chunk == chunk); });
                if (pipe.error) break;
            }
            sink(std::u16string_view(slot.units.data(), slot.units.size()));
            done += slot.units.size() / length;
            {
                std::lock_guard lock(pipe.mutex);
                slot.ready = false;
                pipe.handedOn = chunk + 1;
                pipe.changed.notify_all();
            }
            if (cancel && cancel->load(std::memory_order_relaxed)) break;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (pipe.error) std::rethrow_exception(pipe.error);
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
