// The reader's error routines. Messages go to the console stream; fatal ones
// end the process through the exit routine (or the record's error jump).
#pragma once

struct KEL;
struct read_state;

// Program name for message prefixes; null until option processing sets it.
extern const char* progname;

// "%s: " with the program name, when it is known.
void name_prefix();
// The prefix, then "error reading line %ld of %s:\n\t"; the caller's message
// follows on the same line.
void read_error_prefix(read_state* rs);
// "bad line %ld of %s", with the line itself for the text encoding.
[[noreturn]] void bad_line(read_state* rs);
// "got only %d integers; wanted %d".
[[noreturn]] void bad_count(read_state* rs, int got, int wanted);
// "Unrecognized binary format.".
[[noreturn]] void bad_binary_format(read_state* rs);
// Prints the message, then kel_throw.
[[noreturn]] void kel_fail(KEL* k, int code, const char* fmt, ...);
// Returns to the record's error jump with code when there is one and code > 0;
// otherwise ends the process with code.
[[noreturn]] void kel_throw(KEL* k, int code);
