#pragma once

#include "support/files.h"

#include <QRegularExpression>
#include <QString>

#include <csignal>

// What the kernel shows of another process in /proc.
namespace procfacts {

inline QString folder(qint64 pid) {
    return QStringLiteral("/proc/%1").arg(pid);
}

// Whether the process may write no core dump: its core size limit is 0, soft and hard.
inline bool coreSizeIsZero(qint64 pid) {
    static const QRegularExpression noCore(QStringLiteral("^Max core file size +0 +0 "),
                                           QRegularExpression::MultilineOption);
    return noCore.match(QString::fromLatin1(readFile(folder(pid) + QStringLiteral("/limits")))).hasMatch();
}

// Whether the process ignores the signal.
inline bool ignoresSignal(qint64 pid, int signal) {
    static const QRegularExpression ignored(QStringLiteral("^SigIgn:\\s*([0-9a-f]+)$"),
                                            QRegularExpression::MultilineOption);
    const auto match = ignored.match(QString::fromLatin1(readFile(folder(pid) + QStringLiteral("/status"))));
    return match.hasMatch() && (match.captured(1).toULongLong(nullptr, 16) >> (signal - 1) & 1) != 0;
}

// In the child of a test, before the program starts: core dumps allowed as far as the
// hard limit goes, and SIGXFSZ at its default action, so that the program must change
// both by itself.
inline void allowCoreDumps() {
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    core.rlim_cur = core.rlim_max;
    setrlimit(RLIMIT_CORE, &core);
    std::signal(SIGXFSZ, SIG_DFL);
}

} // namespace procfacts
