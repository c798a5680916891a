#include "platform/versionresource.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

thread_local int lastError = 0;

// A failure inside the reader: the errno value that lastVersionError() reports.
struct Failure {
    int code;
};

// Node lengths are 16-bit, so no block is longer.
constexpr qsizetype MaxBlockSize = 0xFFFF;
constexpr quint16 TextType = 1;
constexpr qsizetype NodeHeaderSize = 6; // length, value length, type

// Whether length bytes from offset lie inside size bytes; safe from overflow.
bool fits(quint64 offset, quint64 length, quint64 size) {
    return offset <= size && length <= size - offset;
}

// A regular file opened for reading; every read must lie inside it.
class File {
public:
    explicit File(const QString& fileName) {
        const QByteArray path = QFile::encodeName(fileName);
        // Non-blocking, so that a named pipe is refused instead of waited on.
        do
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) throw Failure{errno};
        struct stat status {};
        const int statError = ::fstat(fd, &status) == 0 ? 0 : errno;
        if (statError == 0 && S_ISREG(status.st_mode)) {
            size = static_cast<quint64>(status.st_size);
            return;
        }
        ::close(fd);
        throw Failure{statError != 0 ? statError : S_ISDIR(status.st_mode) ? EISDIR : ENOEXEC};
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { ::close(fd); }

    quint64 size = 0;

    // Reads count bytes at offset; a range outside the file is a malformed file.
    void read(quint64 offset, void* out, quint64 count) const {
        if (!fits(offset, count, size)) throw Failure{ENOEXEC};
        auto* at = static_cast<char*>(out);
        while (count > 0) {
            const ssize_t got = ::pread(fd, at, count, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw Failure{errno};
            if (got == 0) throw Failure{ENOEXEC}; // the file shrank under us
            at += got;
            offset += static_cast<quint64>(got);
            count -= static_cast<quint64>(got);
        }
    }

    template <class T> T read(quint64 offset) const {
        T value;
        read(offset, &value, sizeof value);
        return value;
    }

private:
    int fd = -1;
};

template <class T> quint64 le(T value) {
    return qFromLittleEndian(value);
}

// The contents of the version section of a little-endian ELF file, at most
// MaxBlockSize bytes of it.
template <class Ehdr, class Shdr> QByteArray readVersionSection(const File& file) {
    const auto header = file.read<Ehdr>(0);
    const quint64 tableOffset = le(header.e_shoff);
    const quint64 entrySize = le(header.e_shentsize);
    if (tableOffset == 0) throw Failure{ENODATA}; // no sections at all
    if (entrySize < sizeof(Shdr)) throw Failure{ENOEXEC};
    const auto entry = [&](quint64 index) { return file.read<Shdr>(tableOffset + index * entrySize); };

    // With many sections, the count and the name table's index live in entry 0.
    quint64 count = le(header.e_shnum);
    quint64 namesIndex = le(header.e_shstrndx);
    if (count == 0) count = le(entry(0).sh_size);
    if (namesIndex == SHN_XINDEX) namesIndex = le(entry(0).sh_link);
    if (count > file.size / entrySize || !fits(tableOffset, count * entrySize, file.size))
        throw Failure{ENOEXEC};
    if (namesIndex == SHN_UNDEF) throw Failure{ENODATA}; // no section has a name
    if (namesIndex >= count) throw Failure{ENOEXEC};

    const Shdr names = entry(namesIndex);
    const quint64 namesOffset = le(names.sh_offset);
    const quint64 namesSize = le(names.sh_size);
    if (le(names.sh_type) == SHT_NOBITS || !fits(namesOffset, namesSize, file.size)) throw Failure{ENOEXEC};

    for (quint64 index = 1; index < count; ++index) {
        const Shdr section = entry(index);
        const quint64 name = le(section.sh_name);
        if (!fits(name, sizeof VersionSectionName, namesSize)) continue;
        char found[sizeof VersionSectionName];
        file.read(namesOffset + name, found, sizeof found);
        if (std::memcmp(found, VersionSectionName, sizeof found) != 0) continue;

        const quint64 offset = le(section.sh_offset);
        const quint64 size = le(section.sh_size);
        if (le(section.sh_type) == SHT_NOBITS || !fits(offset, size, file.size)) throw Failure{ENOEXEC};
        QByteArray contents(static_cast<qsizetype>(std::min<quint64>(size, MaxBlockSize)), Qt::Uninitialized);
        file.read(offset, contents.data(), static_cast<quint64>(contents.size()));
        return contents;
    }
    throw Failure{ENODATA};
}

qsizetype align4(qsizetype offset) {
    return (offset + 3) & ~qsizetype(3);
}

quint16 wordAt(const uchar* block, qsizetype offset) {
    return qFromLittleEndian<quint16>(block + offset);
}

// One node of a block, as offsets from the block's start.
struct Node {
    qsizetype end = 0;
    quint16 valueLength = 0; // bytes, or UTF-16 code units for text
    quint16 type = 0;
    QString key;
    qsizetype value = 0;
    qsizetype valueBytes = 0;
    qsizetype children = 0;
};

// Reads the node that starts at start and must end by limit.
Node readNode(const uchar* block, qsizetype start, qsizetype limit) {
    if (limit - start < NodeHeaderSize) throw Failure{EINVAL};
    const quint16 length = wordAt(block, start);
    if (length < NodeHeaderSize || length > limit - start) throw Failure{EINVAL};
    Node node;
    node.end = start + length;
    node.valueLength = wordAt(block, start + 2);
    node.type = wordAt(block, start + 4);
    qsizetype at = start + NodeHeaderSize;
    for (;; at += 2) {
        if (node.end - at < 2) throw Failure{EINVAL}; // the key has no terminator
        const char16_t unit = wordAt(block, at);
        if (unit == 0) break;
        node.key.append(QChar(unit));
    }
    node.valueBytes = node.type == TextType ? 2 * qsizetype(node.valueLength) : node.valueLength;
    node.value = std::min(align4(at + 2), node.end);
    if (node.valueBytes > node.end - node.value) throw Failure{EINVAL};
    node.children = std::min(align4(node.value + node.valueBytes), node.end);
    return node;
}

Node readRoot(const uchar* block, qsizetype size) {
    Node root = readNode(block, 0, size);
    if (root.key != QLatin1StringView("VS_VERSION_INFO")) throw Failure{EINVAL};
    return root;
}

Node findChild(const uchar* block, const Node& parent, const QString& key) {
    for (qsizetype at = parent.children; at < parent.end;) {
        Node child = readNode(block, at, parent.end);
        if (child.key.compare(key, Qt::CaseInsensitive) == 0) return child;
        at = align4(child.end);
    }
    throw Failure{ENODATA};
}

bool hasTerminator(const uchar* block, qsizetype from, qsizetype end) {
    for (qsizetype at = from; end - at >= 2; at += 2)
        if (wordAt(block, at) == 0) return true;
    return false;
}

// The file's version block: its root node's bytes, checked to lie inside the section.
QByteArray readBlock(const QString& fileName) {
    const File file(fileName);
    unsigned char ident[EI_NIDENT];
    if (file.size < sizeof ident) throw Failure{ENOEXEC};
    file.read(0, ident, sizeof ident);
    if (std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != ELFDATA2LSB) throw Failure{ENOEXEC};
    QByteArray block;
    if (ident[EI_CLASS] == ELFCLASS64)
        block = readVersionSection<Elf64_Ehdr, Elf64_Shdr>(file);
    else if (ident[EI_CLASS] == ELFCLASS32)
        block = readVersionSection<Elf32_Ehdr, Elf32_Shdr>(file);
    else
        throw Failure{ENOEXEC};
    block.truncate(readRoot(reinterpret_cast<const uchar*>(block.constData()), block.size()).end);
    return block;
}

// Runs an operation, turning its failure into lastError and the given result.
template <class Result, class Operation> Result guarded(Result failed, Operation operation) {
    try {
        return operation();
    } catch (const Failure& failure) {
        lastError = failure.code;
    } catch (const std::bad_alloc&) {
        lastError = ENOMEM;
    }
    return failed;
}

} // namespace

quint32 GetFileVersionInfoSizeW(const QString& fileName) {
    return guarded(quint32(0), [&] { return static_cast<quint32>(readBlock(fileName).size()); });
}

bool GetFileVersionInfoW(const QString& fileName, quint32 size, void* data) {
    return guarded(false, [&] {
        if (data == nullptr) throw Failure{EINVAL};
        const QByteArray block = readBlock(fileName);
        if (size < quint32(block.size())) throw Failure{ERANGE};
        std::memcpy(data, block.constData(), block.size());
        std::memset(static_cast<char*>(data) + block.size(), 0, size - block.size());
        return true;
    });
}

bool VerQueryValueW(const void* block, const QString& subBlock, const void** value, quint32* length) {
    return guarded(false, [&] {
        if (block == nullptr || value == nullptr || length == nullptr) throw Failure{EINVAL};
        const auto* bytes = static_cast<const uchar*>(block);
        // The root's own length bounds the block: GetFileVersionInfoW checked it.
        Node node = readRoot(bytes, wordAt(bytes, 0));
        const QStringList keys = subBlock.split(u'\\', Qt::SkipEmptyParts);
        for (const QString& key : keys)
            node = findChild(bytes, node, key);
        if (node.valueBytes == 0) throw Failure{ENODATA};
        if (keys.isEmpty()) {
            if (node.valueBytes < qsizetype(sizeof(VsFixedFileInfo)) ||
                qFromLittleEndian<quint32>(bytes + node.value) != VsFixedFileInfoSignature)
                throw Failure{EINVAL};
        } else if (node.type == TextType && !hasTerminator(bytes, node.value, node.end)) {
            throw Failure{EINVAL};
        }
        *value = bytes + node.value;
        *length = node.valueLength;
        return true;
    });
}

int lastVersionError() {
    return lastError;
}
