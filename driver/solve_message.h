// The solve message that the report phase builds for the solution file: the
// banner prefix, the status text and the figures of the solve.
#pragma once

// Starts an empty message.
void msg_reset();
// Appends a formatted piece. A piece that no longer fits in the 1024-byte
// buffer is cut, and every later piece is dropped.
void msg_add(const char* fmt, ...);
const char* msg_text();
