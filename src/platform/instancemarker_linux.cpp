#include "platform/instancemarker.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// The marker is a lock on a file in the user's runtime folder.
QByteArray markerPath(const QString& name) {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!QDir::isAbsolutePath(folder)) folder = QDir::tempPath();
    return QFile::encodeName(QStringLiteral("%1/%2-%3.lock").arg(folder, name).arg(::getuid()));
}

int openMarker(const QString& name) {
    return ::open(markerPath(name).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}
} // namespace

InstanceMarker::InstanceMarker(const QString& name) : fd(openMarker(name)) {
    // Failing to make the marker changes nothing for the program.
    if (fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
    }
}

InstanceMarker::~InstanceMarker() {
    if (fd >= 0) ::close(fd);
}

bool InstanceMarker::held(const QString& name) {
    const int probe = openMarker(name);
    if (probe < 0) return false;
    const bool busy = ::flock(probe, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(probe);
    return busy;
}
