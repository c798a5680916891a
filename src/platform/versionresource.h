#pragma once

#include <QString>
#include <QtGlobal>

// The version-information interface: a file's version block, read from the
// ".quillon_version" section of an ELF file. The block keeps the layout of an
// executable version resource: a tree of nodes, each with a 16-bit total length,
// value length and type (0 binary, 1 text), a zero-terminated UTF-16LE key, the
// value and the children, every part aligned to 32 bits from the block's start.
//
// Every failure records an errno value for lastVersionError(): ENOENT, EACCES and
// the like when the file can't be read, ENOEXEC when it is not a well-formed
// little-endian ELF file, ENODATA when it has no version block or a block lacks
// the value asked for, EINVAL when the block is malformed, ERANGE when a buffer is
// too small.

// The ELF section that holds the version block.
inline constexpr char VersionSectionName[] = ".quillon_version";

// The value of the root node: the fixed file information, little-endian.
struct VsFixedFileInfo {
    quint32 signature; // VsFixedFileInfoSignature
    quint32 structVersion;
    quint32 fileVersionMS; // major << 16 | minor
    quint32 fileVersionLS; // build << 16 | revision
    quint32 productVersionMS;
    quint32 productVersionLS;
    quint32 fileFlagsMask;
    quint32 fileFlags;
    quint32 fileOS;
    quint32 fileType;
    quint32 fileSubtype;
    quint32 fileDateMS;
    quint32 fileDateLS;
};
static_assert(sizeof(VsFixedFileInfo) == 52);

inline constexpr quint32 VsFixedFileInfoSignature = 0xFEEF04BD;

// Size in bytes of the file's version block; 0 when the file has none or can't be read.
quint32 GetFileVersionInfoSizeW(const QString& fileName);

// Copies the file's version block into data, a buffer of size bytes (at least the
// size given by GetFileVersionInfoSizeW).
bool GetFileVersionInfoW(const QString& fileName, quint32 size, void* data);

// Finds a value in a block read by GetFileVersionInfoW. subBlock is a path of
// keys separated by backslashes, compared without regard to case; empty parts
// are skipped, so a trailing backslash does no harm. "\" gives the fixed file
// information (a VsFixedFileInfo, length in bytes), "\VarFileInfo\Translation"
// the array of 16-bit language and code page pairs (length in bytes),
// "\StringFileInfo\040904E4\CompanyName" a zero-terminated UTF-16LE text (length
// in UTF-16 code units). value points into block.
bool VerQueryValueW(const void* block, const QString& subBlock, const void** value, quint32* length);

// The errno value of the last failure of the three operations above in this thread.
int lastVersionError();
