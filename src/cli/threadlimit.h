#pragma once
// Tesseract, as Debian builds it, runs its recognition on OpenMP threads.
// With the runtime's default (one thread per core, all spinning while they
// wait) a page took 10-26 s instead of about 2 s, and a limit set with
// setenv inside main() comes too late: the OpenMP runtime reads its
// environment when it is loaded, before main() runs. So the program starts
// itself again with OMP_THREAD_LIMIT=1 in its environment when the variable
// is not set; a value the user set is kept.

inline constexpr const char* kOmpThreadLimit = "OMP_THREAD_LIMIT";

// When OMP_THREAD_LIMIT is unset: sets it to 1 and replaces the process by
// `executable` with the arguments `argv` (null-terminated, argv[0] first).
// Returns only when the variable was set already (true) or the new start
// failed (false: the process goes on, slower, with the runtime's default).
bool RestartWithThreadLimit(const char* executable, char* const argv[]);
