/*
 * Wraps the standard-output descriptor in a stdio stream; closing that stream also closes the
 * descriptor.
 */
#include "platform/console.h"

#include <unistd.h>

void console_ensure() {}

int console_handle() { return STDOUT_FILENO; }

std::FILE* console_handle_stream() { return ::fdopen(console_handle(), "w"); }
