#pragma once

#include <array>
#include <cstddef>
#include <span>

// The SHA-1 digest of some bytes, as the published lists of breached passwords index
// them. It is no protection of anything: it only finds a password in such a list.
using Sha1Digest = std::array<unsigned char, 20>;

// Computed in memory by the system's libcrypto, loaded at the first digest; throws
// std::runtime_error when it cannot be loaded or fails.
Sha1Digest sha1(std::span<const std::byte> bytes);
