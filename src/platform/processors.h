#pragma once

#include <QString>
#include <QStringList>

// How many processors this process may keep busy at once: the processors its affinity
// allows, fewer where its control group limits its processor time (a quota of 1.5
// processors counts as 2); at least 1.
unsigned usableProcessors();

// The same from its parts: the number of processors the affinity allows, and the cpu.max
// files of the control group and each group above it ("max 100000", "150000 100000"), any
// of them empty where a group has none.
unsigned usableProcessorsFrom(unsigned allowed, const QStringList& cpuMaxFiles);
