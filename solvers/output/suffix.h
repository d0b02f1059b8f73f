// Suffixes: named value arrays attached to variables, constraints, objectives
// or the problem. Declared once before the problem file is read; filled from
// its "S" segments; attached by the driver after the solve and written to the
// solution file.
#pragma once

struct read_state;

// Kind bits of suf_desc::kind and suf_decl::kind.
enum : int {
  SUF_VAR = 0,
  SUF_CON = 1,
  SUF_OBJ = 2,
  SUF_PROB = 3,
  SUF_KIND_MASK = 3,
  SUF_REAL = 0x04,     // real values, else integer
  SUF_IODCL = 0x08,    // carried into the solution file's kind field
  SUF_OUTPUT = 0x10,   // values attached for the solution file
  SUF_INPUT = 0x20,    // values read from the problem file
  SUF_OUTONLY = 0x40,  // incoming values are not stored
};

struct suf_desc {
  const char* name;   // compared exactly
  const char* table;  // value table text sent with the suffix, or null
  int kind;
  int extra;  // entries beyond the count of its kind
  int* int_values;
  double* real_values;
  suf_desc* next;  // next descriptor of the same kind (reverse declaration order)
};

// One declaration: (name, table, kind, extra).
struct suf_decl {
  const char* name;
  const char* table;
  int kind;
  int extra;
};

// Installs the declarations into the current problem record; must run after
// KEL_alloc and before fg_read.
void suf_declare(const suf_decl* decls, int count);

// The descriptor of that kind (SUF_KIND_MASK bits) and name; an unknown name
// prints "suf_get(\"name\") fails!" and ends the run with status 1.
suf_desc* suf_get(const char* name, int kind);

// Attach caller-owned output arrays (count of the kind, plus extra). They must
// stay valid until the last write_sol.
suf_desc* suf_put_ints(const char* name, int kind, int* values);
suf_desc* suf_put_reals(const char* name, int kind, double* values);

// Called by the "S" segment reader once it has read the segment's first line
// ("%d %d %127s": kind code, entry count n, name):
//
//     if (store_incoming(rs, kind, n, name)) <report bad line>;
//
// It checks the kind code (0..7) and 1 <= n <= count of the kind, reads the n
// value lines through rs->problem->read_items ("%d %d" or "%d %lf" as bit 0x04
// of the kind code says) and stores them into the declared descriptor, or
// drops them when no declaration of that kind and name exists or it is output
// only. Returns 0 on success, 1 on a bad count, index or unreadable line; it
// returns right after the failing read so rs->line_buf still holds that line.
int store_incoming(read_state* rs, int kind, int n, const char* name);
