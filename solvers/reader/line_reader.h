// Lines of a text problem file (and of every header), read into the reading
// state's buffer.
#pragma once

struct read_state;

// Reads the current line into rs->line_buf: from element 0 when a new line
// starts (line_no is incremented), else from element 1 after the consumed
// letter. At most 79 characters are kept; the rest of a long line is dropped.
// A newline, a carriage return, or carriage returns and one newline end a
// line. Returns the zero-terminated buffer, or null at end of file when
// rs->eof_ok is set; otherwise end of file is fatal ("Premature end of file").
char* read_line(read_state* rs);
