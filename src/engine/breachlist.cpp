#include "engine/breachlist.h"

#include "platform/wipe.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace {
constexpr std::size_t HashLength = 40;
// Below this many bytes the search stops halving and reads what is left at once.
constexpr qint64 Window = 8192;

struct Entry {
    std::string_view hash;
    std::uint64_t count;
};

bool isUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// A line without its LF (a CR before it is dropped here), or nothing when it is not in the form.
bool parse(std::string_view line, Entry& entry) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() < HashLength + 2 || line[HashLength] != ':') return false;
    const std::string_view hash = line.substr(0, HashLength);
    if (!std::all_of(hash.begin(), hash.end(), isUpperHex)) return false;
    const std::string_view digits = line.substr(HashLength + 1);
    if (digits.size() > 19) return false; // more than fits; no breach has seen that many
    std::uint64_t count = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        count = count * 10 + std::uint64_t(c - '0');
    }
    entry = {hash, count};
    return true;
}

// Upper-case hexadecimal sorts as the digests' bytes do.
std::string hexOf(const Sha1Digest& digest) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex(HashLength, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        hex[2 * i] = Digits[digest[i] >> 4];
        hex[2 * i + 1] = Digits[digest[i] & 15];
    }
    return hex;
}

// The line as a message shows it: printable ASCII, cut short.
std::string shown(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string text;
    for (const char c : line.substr(0, 60))
        text += (c >= ' ' && c <= '~') ? c : '?';
    if (line.size() > 60) text += "...";
    return text;
}
} // namespace

// The hashes known to lie below and above the part of the file still searched.
struct BreachList::Bounds {
    std::string low;
    std::string high;
};

BreachList::BreachList(const QString& path) : filePath(path), file(path, "breach list") {
    if (file.size() == 0) throw std::runtime_error("The " + file.name() + " holds no line.");
    std::vector<char> buffer(std::size_t(std::min(file.size(), Window)));
    Lookup unused;
    // The first lines.
    std::size_t n = file.readAt(0, buffer);
    std::string_view head(buffer.data(), n);
    if (qint64(n) < file.size()) {
        const std::size_t end = head.rfind('\n');
        if (end == std::string_view::npos) refuse(0, head, "is longer than a line of the list can be");
        head = head.substr(0, end + 1);
    }
    Bounds bounds;
    scan(0, head, bounds, {}, unused);
    Entry first{};
    parse(head.substr(0, head.find('\n')), first);
    const std::string firstHash(first.hash);
    if (qint64(n) == file.size()) return; // all of it was read
    // The last lines, each above the first.
    const qint64 from = file.size() - qint64(buffer.size());
    n = file.readAt(from, buffer);
    std::string_view tail(buffer.data(), n);
    const std::size_t start = tail.find('\n');
    if (start == std::string_view::npos) refuse(from, tail, "is longer than a line of the list can be");
    tail = tail.substr(start + 1);
    bounds = {firstHash, {}};
    scan(from + qint64(start) + 1, tail, bounds, {}, unused);
}

BreachList::Lookup BreachList::lookup(QStringView password) const {
    QByteArray utf8 = password.toUtf8();
    const Sha1Digest digest = sha1(std::as_bytes(std::span(utf8.constData(), std::size_t(utf8.size()))));
    wipeCapacity(utf8);
    return lookup(digest);
}

BreachList::Lookup BreachList::lookup(const Sha1Digest& digest) const {
    std::string target = hexOf(digest);
    Lookup found;
    Bounds bounds;
    qint64 low = 0;            // where the lines still searched begin: always the start of a line
    qint64 high = file.size(); // where they end: the start of a line, or the end of the file
    std::array<char, 2 * MaxLine + 1> probe{};
    while (high - low > Window) {
        // The first line that starts at or after the middle.
        const qint64 middle = low + (high - low) / 2;
        const std::size_t n = file.readAt(middle - 1, probe);
        ++found.reads;
        const std::string_view text(probe.data(), n);
        const std::size_t before = text.find('\n');
        if (before == std::string_view::npos || before > MaxLine)
            refuse(middle, text.substr(0, MaxLine), "is longer than a line of the list can be");
        const qint64 start = middle + qint64(before);
        std::size_t end = text.find('\n', before + 1);
        if (end == std::string_view::npos) {
            if (start + qint64(n - before - 1) < file.size())
                refuse(start, text.substr(before + 1), "is longer than a line of the list can be");
            end = n; // the last line, without a line end
        }
        const std::string_view line = text.substr(before + 1, end - before - 1);
        Entry entry{};
        if (!parse(line, entry)) refuse(start, line, "is not a hash, a colon and a count");
        if ((!bounds.low.empty() && entry.hash <= bounds.low) ||
            (!bounds.high.empty() && entry.hash >= bounds.high))
            refuse(start, line, "is out of order: the list must be sorted by hash");
        if (entry.hash == target) {
            found.count = entry.count;
            wipeCapacity(target);
            return found;
        }
        if (entry.hash < target) {
            low = start + qint64(line.size()) + 1;
            bounds.low = entry.hash;
        } else {
            high = start;
            bounds.high = entry.hash;
        }
    }
    std::vector<char> rest(std::size_t(high - low));
    if (!rest.empty()) {
        rest.resize(file.readAt(low, rest));
        ++found.reads;
        scan(low, std::string_view(rest.data(), rest.size()), bounds, target, found);
    }
    wipeCapacity(target);
    return found;
}

// Checks the whole lines of text, which starts at offset of the file, for their form and
// their order within bounds, and counts the one whose hash is target.
void BreachList::scan(qint64 offset, std::string_view text, Bounds& bounds, std::string_view target,
                      Lookup& found) const {
    std::string previous = bounds.low;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        Entry entry{};
        if (line.size() > MaxLine) refuse(offset, line, "is longer than a line of the list can be");
        if (!parse(line, entry)) refuse(offset, line, "is not a hash, a colon and a count");
        if ((!previous.empty() && entry.hash <= previous) ||
            (!bounds.high.empty() && entry.hash >= bounds.high))
            refuse(offset, line, "is out of order: the list must be sorted by hash");
        if (entry.hash == target) found.count = entry.count;
        previous = entry.hash;
        offset += qint64(end) + 1;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

void BreachList::refuse(qint64 offset, std::string_view line, const char* fault) const {
    throw std::runtime_error("The " + file.name() + " cannot be used: the line at byte " +
                             std::to_string(offset) + " (\"" + shown(line) + "\") " + fault + ".");
}
