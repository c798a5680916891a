#pragma once

#include <QString>

// The host of the vendor's web site and web service, set when Quillon is built
// (the CMake cache variable QUILLON_SERVICE_HOST).
inline QString ServiceHost() {
    return QStringLiteral(QUILLON_SERVICE_HOST);
}
