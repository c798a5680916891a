/*
 * Reads a program file's version block into texts and a number. Both readers load the whole block
 * with readVersionBlock and look values up in it with VerQueryValueW. The pointers they get lead
 * into that buffer, so the block must outlive them. On an unreadable block GetEXEVersionData
 * throws, while fileVersionNumber returns a marker value.
 */
#include "base/versioninfo.h"

#include "platform/oserror.h"
#include "platform/versionresource.h"

#include <QtEndian>

#include <cstddef>
#include <vector>

namespace {

// Given back in place of an exception; versionText would show it as 65535.65535.
constexpr quint32 UnreadableVersion = 0xFFFFFFFF;

// The file's version block, read whole; empty on failure, with the reason in lastVersionError().
std::vector<uchar> readVersionBlock(const QString& fileName) {
    const quint32 size = GetFileVersionInfoSizeW(fileName);
    if (size == 0) return {};
    std::vector<uchar> block(size);
    if (!GetFileVersionInfoW(fileName, size, block.data())) return {};
    return block;
}

// The zero-terminated UTF-16LE text at value, never read past the block's end.
QString textAt(const std::vector<uchar>& block, const void* value) {
    QString text;
    const auto end = static_cast<std::ptrdiff_t>(block.size());
    // Two whole bytes must remain for each unit: in a block of 101 bytes, a text at offset 98 ends
    // after one unit, since offset 100 leaves a single byte.
    for (auto at = static_cast<const uchar*>(value) - block.data(); end - at >= 2; at += 2) {
        const char16_t unit = qFromLittleEndian<quint16>(block.data() + at);
        if (unit == 0) break;
        text.append(QChar(unit));
    }
    return text;
}

// The reason is fetched here and not passed in, so call this directly after the call that failed.
[[noreturn]] void throwVersionError(const QString& fileName) {
    throw OsError(lastVersionError(), "Can't read the version information of " + fileName.toStdString());
}

} // namespace

TEXEVersionData GetEXEVersionData(const QString& fileName) {
    const std::vector<uchar> block = readVersionBlock(fileName);
    if (block.empty()) throwVersionError(fileName);

    const void* value = nullptr;
    quint32 length = 0;
    if (!VerQueryValueW(block.data(), QStringLiteral("\\VarFileInfo\\Translation\\"), &value, &length))
        throwVersionError(fileName);
    // One pair takes four bytes and all four are read below. The lookup itself succeeded, so the
    // error code is given here and not taken from lastVersionError().
    if (length < 4)
        throw OsError(EINVAL, "The version information of " + fileName.toStdString() +
                                  " has an empty translation list");
    const auto* pair = static_cast<const uchar*>(value); // only the first pair counts
    // Language, then code page, each padded to four hex digits, name the table of texts: the bytes
    // 09 04 B0 04 give 040904B0.
    const QString key =
        QString::asprintf("%.4X%.4X", qFromLittleEndian<quint16>(pair), qFromLittleEndian<quint16>(pair + 2));

    // Each row ties a key of the block to the member that receives its text, so a further text
    // needs a member and a row.
    static constexpr std::pair<const char*, QString TEXEVersionData::*> fields[] = {
        {"CompanyName", &TEXEVersionData::CompanyName},
        {"FileDescription", &TEXEVersionData::FileDescription},
        {"FileVersion", &TEXEVersionData::FileVersion},
        {"InternalName", &TEXEVersionData::InternalName},
        {"LegalCopyright", &TEXEVersionData::LegalCopyright},
        {"LegalTrademarks", &TEXEVersionData::LegalTrademarks},
        {"OriginalFileName", &TEXEVersionData::OriginalFileName},
        {"ProductName", &TEXEVersionData::ProductName},
        {"ProductVersion", &TEXEVersionData::ProductVersion},
        {"Comments", &TEXEVersionData::Comments},
        {"PrivateBuild", &TEXEVersionData::PrivateBuild},
        {"SpecialBuild", &TEXEVersionData::SpecialBuild},
    };
    TEXEVersionData data;
    for (const auto& [name, field] : fields) {
        const QString path = "\\StringFileInfo\\" + key + '\\' + QLatin1StringView(name);
        // A text that the block lacks is no error: its field stays empty. value and length are
        // reused, which is fine as the pair is already in key.
        if (VerQueryValueW(block.data(), path, &value, &length)) data.*field = textAt(block, value);
    }
    return data;
}

quint32 fileVersionNumber(const QString& fileName) {
    try {
        const std::vector<uchar> block = readVersionBlock(fileName);
        const void* value = nullptr;
        quint32 length = 0;
        // The path of a single backslash asks for the fixed-size part of the block, which holds
        // numbers and not texts.
        if (block.empty() || !VerQueryValueW(block.data(), QStringLiteral("\\"), &value, &length))
            return UnreadableVersion;
        // Read byte by byte at the field's offset, so neither the alignment of value nor the
        // host's byte order matters.
        return qFromLittleEndian<quint32>(static_cast<const uchar*>(value) +
                                          offsetof(VsFixedFileInfo, fileVersionMS));
    } catch (const std::exception&) { // out of memory
        return UnreadableVersion;
    }
}

QString versionText(quint32 version) {
    // The upper 16 bits are the major number and the lower 16 the minor: 0x0002000A gives 2.10.
    return QString::asprintf("%u.%u", version >> 16, version & 0xFFFF);
}
