/*
 * Gathers the system's facts into one Environment and builds site addresses from the host that it
 * carries, not from the built-in one.
 */
#include "base/environment.h"

#include "base/datafolder.h"
#include "platform/folders.h"
#include "platform/shell.h"

Environment systemEnvironment() {
    // The host of the vendor's site that Quillon is built for.
    const QString builtHost = QStringLiteral(QUILLON_SERVICE_HOST);
    // The values follow the order of Environment's fields: the empty braces are caBundle, and
    // processes keeps its default.
    return {executablePath(),    executableFolder(),
            roamingDataFolder(), &systemShell(),
            builtHost,           {},
            wordListFolders(),   qEnvironmentVariable(DataFolderVariable)};
}

QString serviceAddress(const Environment& environment, QStringView scheme, QStringView path) {
    QString address = scheme.toString();
    address += u"://";
    address += environment.serviceHost;
    address += path;
    return address;
}
