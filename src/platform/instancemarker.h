#pragma once

#include <QString>

// A named object that exists while an instance of the program runs. Any number
// of instances may hold it at once; nobody waits for it.
class InstanceMarker {
public:
    explicit InstanceMarker(const QString& name);
    InstanceMarker(const InstanceMarker&) = delete;
    InstanceMarker& operator=(const InstanceMarker&) = delete;
    ~InstanceMarker();

    // Whether some process holds a marker of this name now.
    static bool held(const QString& name);

private:
    int fd = -1;
};
