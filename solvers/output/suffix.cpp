// Suffix tables: declaration, lookup, incoming values, outgoing arrays.
#include "solvers/output/suffix.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "solvers/kel.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/items.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/mem.h"

void suf_declare(const suf_decl* decls, int count) {
  KEL* p = kel_check("suf_declare", 0);
  if (count < 0) count = 0;
  p->suffix_total = count;
  auto* block = static_cast<suf_desc*>(mem_zalloc(p, sizeof(suf_desc) * count));
  int* counts = p->suffix_counts;
  for (int k = 0; k < 4; ++k) counts[k] = 0;
  for (int i = 0; i < count; ++i) ++counts[decls[i].kind & SUF_KIND_MASK];
  // Groups are contiguous in kind order; each list starts just past its group
  // and moves back one descriptor per declaration, so the last declared of a
  // kind ends up first in both the block and the chain.
  suf_desc* group_end[4];
  suf_desc* at = block;
  for (int k = 0; k < 4; ++k) {
    at += counts[k];
    group_end[k] = at;
    p->suffix_lists[k] = at;
  }
  for (int i = 0; i < count; ++i) {
    const suf_decl& d = decls[i];
    int k = d.kind & SUF_KIND_MASK;
    suf_desc* s = --p->suffix_lists[k];
    s->name = d.name;
    s->table = d.table;
    s->kind = d.kind & ~SUF_INPUT;
    s->extra = d.extra;
    s->int_values = nullptr;
    s->real_values = nullptr;
    s->next = s + 1 == group_end[k] ? nullptr : s + 1;
  }
  // An empty kind's position is the next kind's first descriptor; a chain
  // walked from there would list another kind's suffixes.
  for (int k = 0; k < 4; ++k)
    if (!counts[k]) p->suffix_lists[k] = nullptr;
}

static suf_desc* find(KEL* p, const char* name, int k) {
  suf_desc* s = p->suffix_lists[k];
  for (int n = p->suffix_counts[k]; n > 0; --n, ++s)
    if (!std::strcmp(s->name, name)) return s;
  return nullptr;
}

suf_desc* suf_get(const char* name, int kind) {
  KEL* p = kel_check("suf_get", 0);
  suf_desc* s = find(p, name, kind & SUF_KIND_MASK);
  if (!s) {
    fmt_fprint(console_stream(), "suf_get(\"%s\") fails!\n", name);
    kel_exit(1);
  }
  return s;
}

suf_desc* suf_put_ints(const char* name, int kind, int* values) {
  suf_desc* s = suf_get(name, kind);
  s->int_values = values;
  s->kind = (s->kind & ~SUF_REAL) | SUF_OUTPUT;
  return s;
}

suf_desc* suf_put_reals(const char* name, int kind, double* values) {
  suf_desc* s = suf_get(name, kind);
  s->real_values = values;
  s->kind |= SUF_REAL | SUF_OUTPUT;
  return s;
}

// Real value into an integer suffix: v + 0.5 truncated toward zero, held
// inside the int range (a NaN gives 0).
static int round_in(double v) {
  double t = std::trunc(v + 0.5);
  if (!(t == t)) return 0;
  if (t >= (double)INT_MAX) return INT_MAX;
  if (t <= (double)INT_MIN) return INT_MIN;
  return (int)t;
}

int store_incoming(read_state* rs, int kind, int n, const char* name) {
  KEL* p = rs->problem;
  if (kind < 0 || kind > 7) return 1;
  int k = kind & SUF_KIND_MASK;
  bool real_in = kind & SUF_REAL;
  int c = k == SUF_VAR   ? p->var_count
          : k == SUF_CON ? p->con_count + p->lcon_count
          : k == SUF_OBJ ? p->obj_count
                         : p->prob_count;
  if (n < 1 || n > c) return 1;
  const char* fmt = real_in ? "%d %lf" : "%d %d";
  int index, iv = 0;
  double rv = 0;
  auto read_pair = [&] {
    return real_in ? rs->problem->read_items(rs, fmt, &index, &rv)
                   : rs->problem->read_items(rs, fmt, &index, &iv);
  };

  suf_desc* s = find(p, name, k);
  if (!s || (s->kind & SUF_OUTONLY)) {
    while (n-- > 0)
      if (read_pair() != 2) return 1;
    return 0;
  }

  // Entries the segment does not name are 0, also when it names every index
  // once more than another (duplicates leave no stale values behind).
  int total = c + p->suffix_extra[k] + s->extra;
  if (s->kind & SUF_REAL) {
    if (!s->real_values)
      s->real_values = static_cast<double*>(pool_alloc(p, sizeof(double) * total));
    std::memset(s->real_values, 0, sizeof(double) * total);
    s->int_values = nullptr;
  } else {
    if (!s->int_values) s->int_values = static_cast<int*>(pool_alloc(p, sizeof(int) * total));
    std::memset(s->int_values, 0, sizeof(int) * total);
    s->real_values = nullptr;
  }
  while (n-- > 0) {
    if (read_pair() != 2 || index < 0 || index >= c) return 1;
    if (s->kind & SUF_REAL)
      s->real_values[index] = real_in ? rv : (double)iv;
    else
      s->int_values[index] = real_in ? round_in(rv) : iv;
  }
  s->kind |= SUF_INPUT;
  return 0;
}
