// The version block reader: for any file, and for any block inside a well-formed ELF
// file, the reader never reads outside the file or the block it was given, every
// value it finds lies inside the block, and asking twice gives the same answer.

#include "base/versioninfo.h"
#include "fuzzsupport.h"
#include "platform/oserror.h"
#include "platform/versionresource.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <elf.h>
#include <memory>
#include <utility>

namespace {

// A relocatable ELF64 file whose only section besides the names is the version
// section holding block.
QByteArray elfWith(const QByteArray& block) {
    const QByteArray names = QByteArray("\0", 1) + VersionSectionName + QByteArray("\0.shstrtab\0", 11);
    const quint64 namesAt = sizeof(Elf64_Ehdr);
    const quint64 blockAt = (namesAt + quint64(names.size()) + 3) & ~quint64(3);
    const quint64 tableAt = (blockAt + quint64(block.size()) + 7) & ~quint64(7);

    Elf64_Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_REL;
    header.e_machine = EM_X86_64;
    header.e_version = EV_CURRENT;
    header.e_shoff = tableAt;
    header.e_ehsize = sizeof(Elf64_Ehdr);
    header.e_shentsize = sizeof(Elf64_Shdr);
    header.e_shnum = 3;
    header.e_shstrndx = 2;

    Elf64_Shdr sections[3]{};
    sections[1].sh_name = 1;
    sections[1].sh_type = SHT_PROGBITS;
    sections[1].sh_offset = blockAt;
    sections[1].sh_size = quint64(block.size());
    sections[1].sh_addralign = 4;
    sections[2].sh_name = 1 + sizeof VersionSectionName;
    sections[2].sh_type = SHT_STRTAB;
    sections[2].sh_offset = namesAt;
    sections[2].sh_size = quint64(names.size());
    sections[2].sh_addralign = 1;

    QByteArray file(qsizetype(tableAt), '\0');
    std::memcpy(file.data(), &header, sizeof header);
    std::memcpy(file.data() + namesAt, names.constData(), std::size_t(names.size()));
    std::memcpy(file.data() + blockAt, block.constData(), std::size_t(block.size()));
    file.append(reinterpret_cast<const char*>(sections), sizeof sections);
    return file;
}

bool sameData(const TEXEVersionData& a, const TEXEVersionData& b) {
    return a.CompanyName == b.CompanyName && a.FileDescription == b.FileDescription &&
           a.FileVersion == b.FileVersion && a.InternalName == b.InternalName &&
           a.LegalCopyright == b.LegalCopyright && a.LegalTrademarks == b.LegalTrademarks &&
           a.OriginalFileName == b.OriginalFileName && a.ProductName == b.ProductName &&
           a.ProductVersion == b.ProductVersion && a.Comments == b.Comments &&
           a.PrivateBuild == b.PrivateBuild && a.SpecialBuild == b.SpecialBuild;
}

// The error code of GetEXEVersionData, 0 when it succeeds.
int readData(const QString& path, TEXEVersionData& data) {
    try {
        data = GetEXEVersionData(path);
        return 0;
    } catch (const OsError& e) {
        return e.code();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile file;
    if (size == 0) return 0;
    // The first byte chooses: the rest is a whole file, or a block inside a good ELF file.
    const bool wholeFile = (data[0] & 1) != 0;
    const QByteArray rest = fuzz::bytes(data + 1, size - 1);
    const QString& path = file.hold(wholeFile ? rest : elfWith(rest));

    const quint32 blockSize = GetFileVersionInfoSizeW(path);
    const int sizeError = lastVersionError();
    FUZZ_CHECK(GetFileVersionInfoSizeW(path) == blockSize);
    TEXEVersionData first, second;
    const int dataError = readData(path, first);
    FUZZ_CHECK(readData(path, second) == dataError);
    FUZZ_CHECK(dataError != 0 || sameData(first, second));
    const quint32 version = fileVersionNumber(path);
    FUZZ_CHECK(fileVersionNumber(path) == version);
    if (blockSize == 0) {
        FUZZ_CHECK(sizeError != 0);
        FUZZ_CHECK(dataError != 0);
        FUZZ_CHECK(version == 0xFFFFFFFF);
        return 0;
    }
    FUZZ_CHECK(blockSize <= 0xFFFF);
    FUZZ_CHECK(wholeFile || blockSize <= quint32(rest.size()));

    // Exactly as large as the block, so that any read beyond it is caught.
    const std::unique_ptr<uchar[]> block(new uchar[blockSize]);
    FUZZ_CHECK(GetFileVersionInfoW(path, blockSize, block.get()));
    FUZZ_CHECK(wholeFile || std::memcmp(block.get(), rest.constData(), blockSize) == 0);
    FUZZ_CHECK(!GetFileVersionInfoW(path, blockSize - 1, block.get()) && lastVersionError() == ERANGE);

    // Every value found lies inside the block; the same question gives the same answer.
    const auto check = [&](const QString& subBlock) -> std::pair<const uchar*, quint32> {
        const void* value = nullptr;
        quint32 length = 0;
        if (!VerQueryValueW(block.get(), subBlock, &value, &length)) return {nullptr, 0};
        const void* again = nullptr;
        quint32 lengthAgain = 0;
        FUZZ_CHECK(VerQueryValueW(block.get(), subBlock, &again, &lengthAgain));
        FUZZ_CHECK(again == value && lengthAgain == length);
        const auto* at = static_cast<const uchar*>(value);
        FUZZ_CHECK(at >= block.get() && at + length <= block.get() + blockSize);
        return {at, length};
    };
    const auto [fixed, fixedLength] = check(QStringLiteral("\\"));
    FUZZ_CHECK(!fixed || fixedLength >= sizeof(VsFixedFileInfo));
    FUZZ_CHECK(version == (fixed ? qFromLittleEndian<quint32>(fixed + 8) : 0xFFFFFFFF));
    if (const auto [pair, pairLength] = check(QStringLiteral("\\VarFileInfo\\Translation"));
        pairLength >= 4) {
        const QString table =
            QString::asprintf("\\StringFileInfo\\%.4X%.4X\\", qFromLittleEndian<quint16>(pair),
                              qFromLittleEndian<quint16>(pair + 2));
        check(table + QStringLiteral("CompanyName"));
        check(table + QStringLiteral("ProductName"));
    }
    // And a path made of the input's last bytes.
    check(QString::fromLatin1(rest.right(24)));
    return 0;
}
