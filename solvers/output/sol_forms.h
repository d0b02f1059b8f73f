// The two encodings of the solution file, shared by write_sol.
#pragma once
#include <cstdio>

#include "solvers/kel.h"
#include "solvers/output/suffix.h"

struct sol_content {
  KEL* p;
  const char* message;
  const double* primal;  // nx values in problem-file numbering
  const double* dual;    // ny values
  int nx, ny;
  bool suffixes;  // the objno line and suffix blocks follow the values
};

void write_sol_text(std::FILE* f, const sol_content& c);
void write_sol_binary(std::FILE* f, const sol_content& c);

// Entries written for a suffix of kind k: var_count, con_count, obj_count,
// prob_count.
int sol_kind_count(const KEL* p, int k);

// Whether an output suffix carries values for the file.
inline bool sol_has_values(const suf_desc* s) {
  return (s->kind & SUF_OUTPUT) &&
         ((s->kind & SUF_REAL) ? s->real_values != nullptr : s->int_values != nullptr);
}

// Calls fn(file_index, i) for each nonzero entry i of s that the maps report.
template <class Fn>
int sol_each_entry(const KEL* p, const suf_desc* s, Fn fn) {
  int k = s->kind & SUF_KIND_MASK;
  const int* map = k == SUF_VAR ? p->var_map : k == SUF_CON ? p->con_map : nullptr;
  int n = sol_kind_count(p, k), written = 0;
  for (int i = 0; i < n; ++i) {
    // NaN counts as nonzero.
    if ((s->kind & SUF_REAL) ? s->real_values[i] == 0 : s->int_values[i] == 0) continue;
    int j = map ? map[i] : i;
    if (j < 0) continue;
    fn(j, i);
    ++written;
  }
  return written;
}
