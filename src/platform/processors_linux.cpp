#include "platform/processors.h"

#include <QFile>

#include <sched.h>

#include <algorithm>
#include <thread>

namespace {

QString readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.read(256));
}

// The cpu.max files of this process's group and of every group above it, under the
// unified (version 2) hierarchy; none where there is no such hierarchy.
QStringList cpuMaxFiles() {
    QString path;
    for (const QString& line : readSmallFile(QStringLiteral("/proc/self/cgroup")).split(u'\n')) {
        if (line.startsWith(u"0::")) path = line.mid(3).trimmed();
    }
    if (!path.startsWith(u'/')) return {};
    QStringList files;
    for (;;) {
        files << readSmallFile(QStringLiteral("/sys/fs/cgroup") + path + QStringLiteral("/cpu.max"));
        if (path == u"/" || path.isEmpty()) break;
        path = path.left(std::max<qsizetype>(1, path.lastIndexOf(u'/')));
    }
    return files;
}

unsigned affinityProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return unsigned(count);
    }
    // More processors than the set holds, or no answer: all that the machine has.
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

unsigned usableProcessorsFrom(unsigned allowed, const QStringList& cpuMaxFiles) {
    unsigned usable = std::max(1u, allowed);
    for (const QString& text : cpuMaxFiles) {
        const QStringList fields = text.simplified().split(u' ');
        if (fields.size() != 2 || fields[0] == u"max") continue;
        bool quotaRead = false;
        bool periodRead = false;
        const qulonglong quota = fields[0].toULongLong(&quotaRead);
        const qulonglong period = fields[1].toULongLong(&periodRead);
        if (!quotaRead || !periodRead || quota == 0 || period == 0) continue;
        const qulonglong processors = (quota + period - 1) / period;
        usable = unsigned(std::clamp<qulonglong>(processors, 1, usable));
    }
    return usable;
}

unsigned usableProcessors() {
    return usableProcessorsFrom(affinityProcessors(), cpuMaxFiles());
}
