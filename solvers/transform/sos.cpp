/*
 * Turns suffix values on variables into special ordered sets, taking explicit sets from "sosno"
 * and "ref" and generated ones from "sos" and "sosref". When there are generated sets,
 * remove_marked first takes the marked variables and constraints out of the problem and returns
 * maps from old to new indices. Both set builders then read the suffixes by old index, translate
 * members through the variable map and append to one set_list, explicit sets first. This works
 * because the four suffixes read here are left out of the compaction. The entry function finally
 * packs the lists into a single block for the caller.
 */
#include "solvers/transform/sos.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "solvers/kel.h"
#include "solvers/output/suffix.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/mem.h"
#include "solvers/sort.h"
#include "solvers/transform/absent_vars.h"
#include "solvers/transform/objrep.h"

namespace {

// A suffix counts only if it is flagged as input and has an array of either type.
bool has_values(const suf_desc* d) {
  return d && (d->kind & SUF_INPUT) && (d->int_values || d->real_values);
}

double real_at(const suf_desc* d, int j) {
  return d->real_values ? d->real_values[j] : d->int_values ? d->int_values[j] : 0;
}

// A missing suffix or array reads as 0, so callers need no test of their own; real values are
// truncated.
int int_at(const suf_desc* d, int j) {
  if (!d) return 0;
  if (d->int_values) return d->int_values[j];
  return d->real_values ? static_cast<int>(d->real_values[j]) : 0;
}

// Moves entry j to new_of[j] for every kept j from `first` on.
template <class T>
void compact(T* a, const std::vector<int>& new_of, int first) {
  // Works in place because the walk ascends and a new index is never above the old one. Optional
  // arrays may be null.
  if (!a) return;
  for (int j = first; j < static_cast<int>(new_of.size()); ++j)
    if (new_of[j] >= 0) a[new_of[j]] = a[j];
}

// Bounds in two arrays or as (lower, upper) pairs.
void compact_bounds(double* lo, double* up, const std::vector<int>& new_of, int first) {
  if (up) {
    compact(lo, new_of, first);
    compact(up, new_of, first);
    return;
  }
  // Without a separate upper array, entry j is the pair at 2j and 2j+1: moving 5 to 3 copies
  // elements 10 and 11 to 6 and 7.
  for (int j = first; j < static_cast<int>(new_of.size()); ++j)
    if (int t = new_of[j]; t >= 0) {
      lo[2 * t] = lo[2 * j];
      lo[2 * t + 1] = lo[2 * j + 1];
    }
}

// These are still read by old index after the removal, so compact_suffixes must leave them alone.
bool consumed(const suf_desc* d) {
  return !std::strcmp(d->name, "sos") || !std::strcmp(d->name, "sosref") ||
         !std::strcmp(d->name, "sosno") || !std::strcmp(d->name, "ref");
}

// Values of the other suffixes of a kind; entries past the old count (the
// logical constraints' ones for kind SUF_CON) follow the kept ones.
void compact_suffixes(KEL* k, int kind, const std::vector<int>& new_of, int first, int tail) {
  const int old = static_cast<int>(new_of.size());
  int kept = 0;
  for (int v : new_of) kept += v >= 0;
  suf_desc* s = k->suffix_lists[kind];
  for (int n = k->suffix_counts[kind]; n > 0; --n, ++s) {
    if (consumed(s) || !(s->int_values || s->real_values)) continue;
    if (s->int_values) {
      compact(s->int_values, new_of, first);
      // With 5 old entries, 2 of them removed, and a tail of 3, entries 5-7 move to 3-5. The
      // ranges can overlap, hence memmove.
      if (tail > 0) std::memmove(s->int_values + kept, s->int_values + old, sizeof(int) * tail);
    } else {
      compact(s->real_values, new_of, first);
      if (tail > 0)
        std::memmove(s->real_values + kept, s->real_values + old, sizeof(double) * tail);
    }
  }
}

// Entries before this index keep their place, so compaction can start here. Returns the size when
// nothing is removed.
int first_removed(const std::vector<int>& new_of) {
  for (int j = 0; j < static_cast<int>(new_of.size()); ++j)
    if (new_of[j] < 0) return j;
  return static_cast<int>(new_of.size());
}

// The removed-variable and removed-constraint lists, each that is not empty
// as a count followed by problem-file numbers, in one allocation.
void zero_lists(KEL* k, const std::vector<int>& zv, const std::vector<int>& zc) {
  // The extra element of each list that is not empty holds its count.
  std::size_t n = (zv.empty() ? 0 : zv.size() + 1) + (zc.empty() ? 0 : zc.size() + 1);
  if (!n) return;
  int* p = static_cast<int*>(mem_alloc(k, n * sizeof(int)));
  // Writes one list at p and advances it, so the second list follows the first directly. An empty
  // list gives a null pointer.
  auto put = [&p](const std::vector<int>& z) {
    if (z.empty()) return static_cast<int*>(nullptr);
    int* head = p;
    *p++ = static_cast<int>(z.size());
    for (int v : z) *p++ = v;
    return head;
  };
  k->var_zero_list = put(zv);
  k->con_zero_list = put(zc);
}

// Column-wise matrix without removed columns and rows; rows renumbered.
void compact_matrix(KEL* k, const std::vector<int>& new_var, const std::vector<int>& new_con) {
  // Compacts in place, with the write position q never ahead of the read position. If columns
  // start at 0, 2, 3 with end 5 and the middle one goes, the starts become 0, 2 with end 4,
  // provided no row is removed.
  std::int64_t* P = k->jac_col_starts;
  std::int64_t q = 0, start = P[0];
  int nj = 0;
  const int m = static_cast<int>(new_con.size());
  for (int j = 0; j < static_cast<int>(new_var.size()); ++j) {
    const std::int64_t end = P[j + 1];
    if (new_var[j] >= 0) {
      P[nj++] = q;
      for (std::int64_t p = start; p < end; ++p) {
        int r = k->jac_rows[p];
        int nr = r >= 0 && r < m ? new_con[r] : r;
        if (nr < 0) continue;
        k->jac_rows[q] = nr;
        k->jac_values[q++] = k->jac_values[p];
      }
    }
    start = end;
  }
  P[nj] = q;
  k->jac_nonzeros = q;
  k->jac_nonzeros_int = static_cast<int>(q);
}

// Maps from old to new index, plus the highest generated set number found on a kept variable.
struct removal {
  std::vector<int> new_var, new_con;  // -1: removed
  int generated_sets = 0;
};

// In a "sos" value, 2 marks the entry for removal and the bits from 16 up give the set number. The
// function first builds the index maps, then shrinks the arrays that follow variables or
// constraints, and last the matrix, which needs both maps.
removal remove_marked(KEL* k, const suf_desc* vsos, const suf_desc* csos) {
  removal r;
  const int n = k->var_count, m = k->con_count;
  make_index_map(k, 0);
  make_index_map(k, 1);
  // The inverse describes the numbering before the removal and would be stale.
  k->var_map_inverse = nullptr;

  std::vector<int> zv, zc;
  r.new_var.resize(n);
  int next = 0;
  for (int j = 0; j < n; ++j) {
    const int v = int_at(vsos, j);
    if (v & 2) {
      // The problem-file number is saved before the map is compacted; kept entries move down only
      // over ones already visited.
      zv.push_back(k->var_map[j]);
      r.new_var[j] = -1;
      continue;
    }
    r.new_var[j] = next;
    k->var_map[next++] = k->var_map[j];
    if (v >> 4 > r.generated_sets) r.generated_sets = v >> 4;
  }
  const int nv = next;

  r.new_con.resize(m);
  // Starts as the identity, so the map is valid for compact_matrix even when no constraint goes.
  for (int i = 0; i < m; ++i) r.new_con[i] = i;
  int nc = m;
  if (has_values(csos)) {
    int removed = 0, ranges = 0;
    for (int i = 0; i < m; ++i) {
      const int c = int_at(csos, i);
      removed += (c & 2) != 0;
      // An entry with both low bits set is a removed range, which must also leave the range count.
      ranges += (c & 3) == 3;
    }
    if (ranges && ranges <= k->range_count) k->range_count -= ranges;
    if (removed) {
      next = 0;
      for (int i = 0; i < m; ++i) {
        if (int_at(csos, i) & 2) {
          zc.push_back(k->con_map[i]);
          r.new_con[i] = -1;
          continue;
        }
        r.new_con[i] = next;
        k->con_map[next++] = k->con_map[i];
      }
      nc = next;
    }
  }
  zero_lists(k, zv, zc);

  if (nv < n) {
    const int first = first_removed(r.new_var);
    // Indexed by problem-file number, as the objective terms are, so each term can be tested
    // directly.
    std::vector<char> gone(static_cast<std::size_t>(k->orig_var_count), 0);
    for (int f : zv)
      if (f >= 0 && f < k->orig_var_count) gone[f] = 1;
    k->var_count = nv;
    k->lin_bin_count -= n - nv;
    if (k->lin_bin_count < 0) k->lin_bin_count = 0;
    const int total = k->orig_var_count + k->suffix_extra[0];
    for (int j = nv; j < total; ++j) k->var_map[j] = -1;
    compact_bounds(k->var_bounds, k->var_upper, r.new_var, first);
    // Objective terms keep problem-file numbers, like every linear list: the
    // load maps them through var_map_inverse.
    int cells = 0;
    // The walk holds the address of the link rather than the term, so the first term of a list is
    // unlinked like the others. The remaining terms are counted on the way for the new nonzero
    // totals.
    for (int i = 0; i < k->obj_count; ++i)
      for (grad_term** at = &k->obj_grad[i]; *at;) {
        const int f = (*at)->varno;
        if (f >= 0 && f < k->orig_var_count && gone[f]) {
          *at = (*at)->next;
        } else {
          ++cells;
          at = &(*at)->next;
        }
      }
    k->grad_nonzeros = k->grad_nonzeros_int = cells;
    compact(k->primal_start, r.new_var, first);
    compact(k->has_primal_start, r.new_var, first);
    compact_suffixes(k, SUF_VAR, r.new_var, first, 0);
    if (k->obj_count > 0) absent_vars_build(k);
  }
  if (nc < m) {
    const int first = first_removed(r.new_con);
    k->con_count = nc;
    // The row end may not reach past the constraints that are left.
    if (k->jac_row_end > nc) k->jac_row_end = nc;
    const int total = k->orig_con_count + k->suffix_extra[1];
    for (int i = nc; i < total; ++i) k->con_map[i] = -1;
    compact_bounds(k->con_bounds, k->con_upper, r.new_con, first);
    compact(k->dual_start, r.new_con, first);
    compact(k->has_dual_start, r.new_con, first);
    compact(k->con_grad, r.new_con, first);
    compact_suffixes(k, SUF_CON, r.new_con, first, k->lcon_count);
  }
  if (nv < n || nc < m) compact_matrix(k, r.new_var, r.new_con);
  return r;
}

int cmp_int(const void* a, const void* b, void*) {
  const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
  return x < y ? -1 : x > y;
}

// Member positions by weight.
int cmp_weight(const void* a, const void* b, void* ctx) {
  // The context is indexed by old variable number, so positions must be sorted before they are
  // translated.
  const double* w = static_cast<const double*>(ctx);
  const double x = w[*static_cast<const int*>(a)], y = w[*static_cast<const int*>(b)];
  return x < y ? -1 : x > y;
}

// One type and one count per set. Members and weights run in step, with the sets back to back.
struct set_list {
  std::vector<char> type;
  std::vector<int> count;  // members per set
  std::vector<int> member;
  std::vector<double> weight;
};

// Explicit sets in ascending set number; returns false when no variable has
// a nonzero set number.
bool explicit_sets(int n, const suf_desc* sosno, const suf_desc* ref,
                   const std::vector<int>* new_var, set_list& out) {
  std::vector<int> num(static_cast<std::size_t>(n));
  std::vector<int> seen;
  for (int j = 0; j < n; ++j) {
    // Fractions are dropped, so 2.7 belongs to set 2 and 0.4 to none. Large values are clamped
    // because converting a double outside the int range is undefined.
    const double s = std::trunc(real_at(sosno, j));
    num[j] = s >= 2147483647.0    ? 2147483647
             : s <= -2147483648.0 ? -2147483647 - 1
                                  : static_cast<int>(s);
    if (num[j]) seen.push_back(num[j]);
  }
  if (seen.empty()) return false;
  qsortv(seen.data(), seen.size(), sizeof(int), cmp_int, nullptr);
  std::vector<int> kept;
  for (std::size_t a = 0; a < seen.size();) {
    std::size_t b = a;
    while (b < seen.size() && seen[b] == seen[a]) ++b;
    const std::size_t size = b - a;
    // A positive number means type 1 and needs at least 2 variables, a negative one type 2 and at
    // least 3. Smaller sets are left out; the size is taken before removed members are skipped.
    if (size >= (seen[a] > 0 ? 2u : 3u)) kept.push_back(seen[a]);
    a = b;
  }
  const std::size_t nk = kept.size();
  std::vector<std::vector<int>> members(nk);
  for (int j = 0; j < n; ++j) {
    if (!num[j]) continue;
    // Finds the first kept number not below num[j]. The list is ascending because seen was sorted,
    // and a number that was left out simply finds no match.
    std::size_t lo = 0, hi = nk;
    while (lo < hi) {
      std::size_t mid = (lo + hi) / 2;
      if (kept[mid] < num[j])
        lo = mid + 1;
      else
        hi = mid;
    }
    if (lo < nk && kept[lo] == num[j]) members[lo].push_back(j);
  }
  std::vector<double> w(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) w[j] = num[j] ? real_at(ref, j) : 0;
  for (std::size_t s = 0; s < nk; ++s) {
    std::vector<int>& mem = members[s];
    bool ordered = true;
    // Members start in variable order. The sort is skipped when the weights already ascend, which
    // keeps that order among equal weights.
    for (std::size_t i = 1; i < mem.size() && ordered; ++i) ordered = w[mem[i - 1]] <= w[mem[i]];
    if (!ordered) qsortv(mem.data(), mem.size(), sizeof(int), cmp_weight, w.data());
    out.type.push_back(kept[s] > 0 ? '1' : '2');
    int c = 0;
    for (int j : mem) {
      const int t = new_var ? (*new_var)[j] : j;
      if (t < 0) continue;  // a member marked for removal has no number
      out.member.push_back(t);
      out.weight.push_back(w[j]);
      ++c;
    }
    out.count.push_back(c);
  }
  return true;
}

void generated_sets(int n, int nsets, const suf_desc* vsos, const suf_desc* sosref,
                    const std::vector<int>& new_var, set_list& out) {
  std::vector<std::vector<int>> members(static_cast<std::size_t>(nsets));
  for (int j = 0; j < n; ++j) {
    const int v = int_at(vsos, j);
    // The same test on removed variables as in remove_marked, whose maximum is nsets, so the index
    // below stays in range.
    if (!v || (v & 2) || (v >> 4) < 1) continue;
    members[(v >> 4) - 1].push_back(j);
  }
  for (auto& mem : members) {
    // The low bit of the first member picks the type: 32 is set 2 with type 1, 33 is set 2 with
    // type 2. A number without members still yields an empty set, so that later sets keep their
    // position.
    out.type.push_back(mem.empty() ? '1' : static_cast<char>('1' + (int_at(vsos, mem[0]) & 1)));
    for (int j : mem) {
      out.member.push_back(new_var[j]);
      out.weight.push_back(real_at(sosref, j));
    }
    out.count.push_back(static_cast<int>(mem.size()));
  }
}

}  // namespace

// Flag 2 turns off the explicit sets, 4 the generated ones, and 1 takes the result block from
// kel_malloc instead of the problem's own allocator. Returns the number of sets; on 0 the output
// pointers are left unset, though marked entries may already have been removed.
int sos_from_suffixes(int flags, void*, char** types, int, int, int** starts, int** members,
                      double** weights) {
  if ((flags & 6) == 6) return 0;
  KEL* k = kel_check("suf_get", 0);
  suf_desc *sosno = nullptr, *ref = nullptr, *vsos = nullptr, *sosref = nullptr;
  bool expl = false, gen = false;
  if (!(flags & 2)) {
    sosno = suf_get("sosno", SUF_VAR);
    if (has_values(sosno)) {
      ref = suf_get("ref", SUF_VAR);
      expl = has_values(ref);
    }
  }
  if (!(flags & 4)) {
    vsos = suf_get("sos", SUF_VAR);
    if (has_values(vsos)) {
      sosref = suf_get("sosref", SUF_VAR);
      gen = has_values(sosref);
    }
  }
  if (!expl && !gen) return 0;
  const suf_desc* csos = suf_get("sos", SUF_CON);

  // Taken before remove_marked lowers var_count, since the suffix arrays keep their old length and
  // order.
  const int n = k->var_count;
  removal r;
  if (gen) r = remove_marked(k, vsos, csos);

  set_list sets;
  if (expl) expl = explicit_sets(n, sosno, ref, gen ? &r.new_var : nullptr, sets);
  // Explicit sets can still drop out here, when every set number truncates to 0.
  if (!expl && !gen) return 0;
  if (gen) generated_sets(n, r.generated_sets, vsos, sosref, r.new_var, sets);

  const int nsets = static_cast<int>(sets.type.size());
  if (nsets == 0) return 0;
  const std::size_t nnz = sets.member.size();
  // Doubles come first, then ints, then chars, so no padding is needed. With 3 members in 2 sets
  // that is 24 + 12 + 12 + 2 = 50 bytes. The weights pointer is the start of the block.
  const std::size_t bytes = nnz * sizeof(double) + nnz * sizeof(int) +
                            (static_cast<std::size_t>(nsets) + 1) * sizeof(int) +
                            static_cast<std::size_t>(nsets);
  char* block = static_cast<char*>((flags & 1) ? kel_malloc(bytes) : mem_alloc(k, bytes));
  auto* w = reinterpret_cast<double*>(block);
  auto* mem = reinterpret_cast<int*>(w + nnz);
  int* st = mem + nnz;
  char* ty = reinterpret_cast<char*>(st + nsets + 1);
  // Sets can all be empty, and the vectors' data pointers may then be null.
  if (nnz) {
    std::memcpy(w, sets.weight.data(), nnz * sizeof(double));
    std::memcpy(mem, sets.member.data(), nnz * sizeof(int));
  }
  st[0] = 0;
  // Running sums of the counts: sets of 3 and 2 members give starts 0, 3, 5, so set s covers st[s]
  // up to but not including st[s + 1].
  for (int s = 0; s < nsets; ++s) st[s + 1] = st[s] + sets.count[s];
  std::memcpy(ty, sets.type.data(), static_cast<std::size_t>(nsets));
  *types = ty;
  *starts = st;
  *members = mem;
  *weights = w;
  return nsets;
}
