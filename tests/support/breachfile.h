#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

// Breach lists as tests write them: the published form, one "HASH:COUNT" line a password,
// sorted by hash. The hashes are made with the toolkit's SHA-1, not the program's.

// The upper-case hexadecimal SHA-1 of a password's UTF-8 bytes.
inline QByteArray breachHash(const QString& password) {
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
}

struct BreachMember {
    QString password;
    std::uint64_t count;
};

// Writes a sorted list of the members and `filler` lines of other hashes, spread evenly
// over all hashes, each line ending with lineEnd. Throws when it cannot write.
inline void writeBreachList(const QString& path, const std::vector<BreachMember>& members,
                            std::int64_t filler, const QByteArray& lineEnd = "\r\n") {
    std::vector<std::pair<QByteArray, std::uint64_t>> known;
    for (const BreachMember& m : members)
        known.emplace_back(breachHash(m.password), m.count);
    std::sort(known.begin(), known.end());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + path.toStdString());
    QByteArray chunk;
    const auto flush = [&](bool last) {
        if (chunk.size() < (1 << 20) && !last) return;
        if (file.write(chunk) != chunk.size()) throw std::runtime_error("cannot write " + path.toStdString());
        chunk.clear();
    };
    const std::uint64_t step = UINT64_MAX / std::uint64_t(filler + 2);
    // Sixteen hexadecimal digits of a number, upper case.
    const auto hex16 = [](std::uint64_t value, char* to) {
        static constexpr char Digits[] = "0123456789ABCDEF";
        for (int i = 15; i >= 0; --i, value >>= 4)
            to[i] = Digits[value & 15];
    };
    auto next = known.begin();
    char hash[40];
    for (std::int64_t i = 0; i < filler; ++i) {
        const std::uint64_t mixed = (std::uint64_t(i) + 1) * 0x9E3779B97F4A7C15ull;
        hex16(step * std::uint64_t(i + 1), hash);
        hex16(mixed, hash + 16);
        char tail[16];
        hex16(mixed >> 32, tail);
        std::copy(tail + 8, tail + 16, hash + 32);
        const QByteArray line = QByteArray::fromRawData(hash, 40);
        for (; next != known.end() && next->first < line; ++next)
            chunk += next->first + ':' + QByteArray::number(qulonglong(next->second)) + lineEnd;
        chunk.append(line).append(':').append(QByteArray::number(qulonglong(i % 997 + 1))).append(lineEnd);
        flush(false);
    }
    for (; next != known.end(); ++next)
        chunk += next->first + ':' + QByteArray::number(qulonglong(next->second)) + lineEnd;
    flush(true);
}
