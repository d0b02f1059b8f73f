/*
 * Ignores SIGPIPE process-wide, so a write to a readerless pipe returns EPIPE.
 */
#include "platform/broken_pipe.h"

#include <csignal>

void ignore_broken_pipe() { std::signal(SIGPIPE, SIG_IGN); }
