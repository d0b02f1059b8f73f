// Refusal of a problem feature the optimizer cannot take: "Sorry, <banner>
// cannot handle <reason>" on the console stream, then status 4.
#pragma once

[[noreturn]] void refuse(const char* reason);

// The refusal text as printed: words after the first line's prefix are
// separated by one blank, and a word that would pass column 72 starts a new
// line. Writes at most size - 1 characters; returns the full length.
int refusal_text(char* buf, int size, const char* banner, const char* reason);
