#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Points the home, configuration, data, cache and runtime folders of this process
// (and of every process it starts) into a temporary folder, so that no test reads
// or writes the user's own. The folder goes when the returned object does.
inline QTemporaryDir isolateUserFolders() {
    QTemporaryDir root;
    const QDir dir(root.path());
    const auto point = [&](const char* variable, const char* name) {
        dir.mkpath(QString::fromLatin1(name));
        qputenv(variable, QFile::encodeName(dir.filePath(QString::fromLatin1(name))));
    };
    point("HOME", "home");
    point("XDG_CONFIG_HOME", "home/.config");
    point("XDG_DATA_HOME", "home/.local/share");
    point("XDG_CACHE_HOME", "home/.cache");
    point("XDG_STATE_HOME", "home/.local/state");
    point("XDG_RUNTIME_DIR", "runtime");
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return root;
}
