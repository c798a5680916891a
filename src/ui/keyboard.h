#pragma once

// The keys that every window answers alike, whatever its controls:
// - Alt with a character never types into a field: Alt is for access keys, and one that
//   no control answers does nothing. Alt with Ctrl types, as that is how some systems
//   send AltGr.
// - Return and Enter press a focused push button, as Space does.
// Installed once on the application; calling it again does no harm.
void useKeyboardRules();
