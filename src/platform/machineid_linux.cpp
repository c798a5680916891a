#include "platform/machineid.h"

#include "platform/oserror.h"

#include <systemd/sd-id128.h>

#include <cerrno>
#include <cstring>

namespace {
// Quillon's own application id: the key under which the machine id is derived.
constexpr sd_id128_t QuillonAppId =
    SD_ID128_MAKE(a5, f8, d4, 28, 09, bc, 8c, 0e, 0f, 7c, ef, 34, 81, 85, 1d, f3);
} // namespace

QString machineIdFromResult(int code, const unsigned char (&bytes)[16]) {
    // No machine id at all (no file, or an empty or all-zero one): nothing to send.
    if (code == -ENOENT || code == -ENOMEDIUM) return {};
    if (code < 0) throw OsError(-code, "Cannot read the machine id");
    sd_id128_t id;
    std::memcpy(id.bytes, bytes, sizeof id.bytes);
    char text[SD_ID128_UUID_STRING_MAX];
    return QString::fromLatin1(sd_id128_to_uuid_string(id, text));
}

QString applicationMachineId() {
    sd_id128_t id{};
    const int code = sd_id128_get_machine_app_specific(QuillonAppId, &id);
    return machineIdFromResult(code, id.bytes);
}
