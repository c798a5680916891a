#pragma once

// Messages that more than one part of the program shows.
namespace messages {
inline constexpr char EmptyCharacterSet[] = "Character set cannot be empty!";
} // namespace messages
