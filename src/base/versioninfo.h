#pragma once

#include <QString>
#include <QtGlobal>

// The string values of a file's version block. A field stays empty when the
// block has no value for it.
struct TEXEVersionData {
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTrademarks;
    QString OriginalFileName;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString PrivateBuild;
    QString SpecialBuild;
};

// Reads the string values of the file's first translation. Throws OsError with
// the platform's error code when the file has no version block, the block can't
// be read or it has no translation.
TEXEVersionData GetEXEVersionData(const QString& fileName);

// The file version's major number in the high 16 bits and its minor number in
// the low 16 bits; 0xFFFFFFFF when it can't be read. Never throws.
quint32 fileVersionNumber(const QString& fileName);

// "major.minor" of a file version number.
QString versionText(quint32 version);
