// The console: the standard-output handle that the library's diagnostic
// stream writes through, with a buffer of its own.
#pragma once
#include <cstdio>

// Makes sure the process has a console; a console program always has one here.
void console_ensure();
// Handle of the process's standard output.
int console_handle();
// A new stream on the standard-output handle, or null when the handle cannot be
// opened as a stream.
std::FILE* console_handle_stream();
// The console device, opened when the handle cannot be.
inline constexpr const char* console_device = "/dev/tty";
