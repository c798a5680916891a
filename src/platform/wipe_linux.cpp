#include "platform/wipe.h"

#include <cstring>

void wipeMemory(void* data, std::size_t size) {
    explicit_bzero(data, size);
}
