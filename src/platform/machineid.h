#pragma once

#include <QString>

// The identifier of this installation: derived from the machine's own identifier for
// this program alone, so the same on every call on one machine, yet it tells nothing
// about the machine's identifier itself. A lower-case UUID (8-4-4-4-12 hexadecimal
// digits); the empty text when the machine has no identifier. Throws when the
// machine's identifier exists but can't be read or is malformed.
QString applicationMachineId();

// The result of a derivation that reported code (0, or a negative errno value) and,
// on success, the 16 bytes of the identifier.
QString machineIdFromResult(int code, const unsigned char (&bytes)[16]);
