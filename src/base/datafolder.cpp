/*
 * Picks the folder for the settings and profiles by trying places in a fixed order. dataFolder
 * looks for a named folder, then for files already beside the program, and only then lets the kind
 * of caller decide. chooseDataFolder may create folders, while userDataFolder only joins text.
 */
#include "base/datafolder.h"

#include "platform/folders.h"

#include <QFileInfo>

namespace {
QString withDelimiter(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
} // namespace

bool IsPortableFolder(const QString& folder) {
    return probeNewFile(withDelimiter(folder) + QStringLiteral("chk.tmp"));
}

QString chooseDataFolder(const QString& executableFolder, const QString& roamingFolder,
                         const QString& company, const QString& product) {
    // The probe comes first, so a program folder that takes new files wins even when a per-user
    // folder is known.
    if (IsPortableFolder(executableFolder) || roamingFolder.isEmpty()) return withDelimiter(executableFolder);
    // On a fresh account the per-user folder itself may not exist yet.
    createFolderPath(roamingFolder);
    const QString companyFolder = roamingFolder + u'/' + company;
    // The company level comes first because the product folder lies inside it.
    createFolder(companyFolder);
    createFolder(companyFolder + u'/' + product);
    return userDataFolder(roamingFolder, company, product);
}

QString userDataFolder(const QString& roamingFolder, const QString& company, const QString& product) {
    return roamingFolder + u'/' + company + u'/' + product + u'/';
}

QString dataFolder(const DataFolderPlaces& places, DataFolderUser user) {
    if (!places.named.isEmpty()) return withDelimiter(places.named);
    QString own = withDelimiter(places.executableFolder);
    if (QFileInfo::exists(own + QStringLiteral("settings.ini")) ||
        QFileInfo::exists(own + QStringLiteral("profiles.ini")))
        return own;
    if (user == DataFolderUser::Window)
        return chooseDataFolder(places.executableFolder, places.roamingFolder, places.company,
                                places.product);
    return userDataFolder(places.roamingFolder, places.company, places.product);
}
