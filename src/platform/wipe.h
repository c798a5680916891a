#pragma once

#include <cstddef>

class QString;

// Wiping memory that held secrets, so that no copy of a password outlives its buffer.

// Overwrites memory with zeros in a way the compiler keeps.
void wipeMemory(void* data, std::size_t size);

// Overwrites the whole storage of a buffer (a std::vector, a QByteArray), its capacity
// past the size included, which may still hold what it held before it shrank; the
// buffer is as long as its capacity afterwards. A buffer that never had storage is
// left as it is.
template <class Buffer> void wipeCapacity(Buffer& buffer) {
    if (buffer.capacity() == 0) return;
    buffer.resize(buffer.capacity());
    wipeMemory(buffer.data(), std::size_t(buffer.size()) * sizeof(*buffer.data()));
}

// Overwrites the characters of text with zeros where they live on the heap, in every
// copy that shares them (texts built into the program are left alone).
void wipeText(const QString& text);
