// The segment reader: everything after the header of a problem file.
#pragma once
#include <cstdio>

// Reader flags.
enum : int {
  READ_LOGICAL = 0x1000,   // logical constraints are accepted
  READ_OBJREP1 = 0x10000,  // objective replacement requests (post-read step)
  READ_OBJREP2 = 0x20000,
  READ_BIG_GOFF = 0x200000,
  READ_COLSTARTS64 = 0x400000,  // column starts stored as 64-bit integers
};

// Reads the segments of the file that jac0dim left open into the current
// problem record, closes the file and runs the post-read adjustments.
// Returns 0; every failure ends the process.
int fg_read(std::FILE* f, int flags);
