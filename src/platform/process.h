#pragma once

// Guards this process before it holds any password: a crash writes no core dump
// (the process is marked not dumpable and its core size limit is 0, so no other
// process of the user may read its memory either), and a write beyond the file
// size limit fails with its error instead of killing the process, so that the
// usual message is shown and no cut-off file is left. Call first thing in main.
void protectProcess();
