// Branching priorities from the environment variable mip_priorities: pairs
// of a variable name (a base name covers all its subscripted variables,
// consecutive lines of the .col file) and a positive priority.
#pragma once

// Returns the number of entries m and, when m > 0, three arrays of m
// entries in the order of the pairs: first variable (problem-file number),
// number of variables, priority. Every problem is reported on standard
// output; with problems while strict (before a "!quit" control word) the
// process ends with status 2 after the messages.
int read_mip_priorities(int** first, int** count, int** priority);
