// Adjustments after the problem file is read: objective replacement, then
// the bounds file. fg_read calls this last, with the file closed.
#pragma once

struct KEL;

void post_read_adjust(KEL* k);
