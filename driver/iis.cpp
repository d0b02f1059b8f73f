// The IIS step: the optimizer's members become suffix values by their type
// letters, and isolated ones are flagged in suffix iso.
#include <cstring>

#include "driver/analysis.h"
#include "driver/run.h"
#include "driver/solve_message.h"
#include "solvers/kel.h"
#include "solvers/output/suffix.h"
#include "solvers/reader/mem.h"

namespace {

// Values of the declared iis table: 1 low, 2 fix, 3 upp, 4 mem.
int row_value(char t) {
  // Row types read the opposite way from bound types: a G row limits from below and gives 1, while
  // an L row limits from above and gives 3.
  switch (t) {
    case 'G':
      return 1;
    case 'L':
      return 3;
    case 'E':
    case '1':
    case '2':
      return 2;
    default:
      return 4;
  }
}

int bound_value(char t) {
  // For a bound, L is the lower side, so the same letter that gives 3 for a row gives 1 here.
  switch (t) {
    case 'L':
      return 1;
    case 'U':
      return 3;
    case 'F':
      return 2;
    default:
      return 4;
  }
}

}  // namespace

void iis_step(KEL* k) {
  int status = -1;
  // A failed call and a non-zero status both end the step quietly, before a suffix or message
  // exists.
  if (XPRSiisfirst(run.prob, 1, &status) != 0 || status != 0) return;
  int r = -1, c = -1;
  // With null arrays this call just fetches the counts r and c, which size the block for the
  // second call.
  if (XPRSgetiisdata(run.prob, 1, &r, &c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr) != 0)
    return;
  if (r < 0 || c < 0 || r + c <= 0) return;
  const int n = k->var_count, m = k->con_count;
  // Example: r = 2, c = 1, n = 3, m = 2 gives 3 + 10 = 13 ints and 6 chars.
  const std::size_t ints = static_cast<std::size_t>(r) + c + 2 * (static_cast<std::size_t>(n) + m);
  const std::size_t chars = 2 * (static_cast<std::size_t>(r) + c);
  // Zeroed memory matters: items outside the IIS keep 0. The ints come first so that they stay
  // aligned; the chars need no alignment.
  auto* block = static_cast<char*>(mem_zalloc(k, ints * sizeof(int) + chars));
  int* rows = reinterpret_cast<int*>(block);
  int* cols = rows + r;
  int* iis_var = cols + c;
  int* iis_con = iis_var + n;
  int* iso_var = iis_con + m;
  int* iso_con = iso_var + n;
  char* rowtype = reinterpret_cast<char*>(iso_con + m);
  char* bndtype = rowtype + r;
  char* isorows = bndtype + c;
  char* isocols = isorows + r;
  if (XPRSgetiisdata(run.prob, 1, &r, &c, rows, cols, rowtype, bndtype, nullptr, nullptr, isorows,
                     isocols) != 0)
    return;
  // Rows and columns the driver added have no place in the suffixes.
  int iso_rows = 0, iso_cols = 0;
  for (int i = 0; i < r; ++i) {
    if (rows[i] < 0 || rows[i] >= m) continue;
    iis_con[rows[i]] = row_value(rowtype[i]);
    if (isorows[i]) iso_con[rows[i]] = 1, ++iso_rows;
  }
  for (int j = 0; j < c; ++j) {
    if (cols[j] < 0 || cols[j] >= n) continue;
    iis_var[cols[j]] = bound_value(bndtype[j]);
    if (isocols[j]) iso_var[cols[j]] = 1, ++iso_cols;
  }
  suf_put_ints("iis", SUF_VAR, iis_var);
  suf_put_ints("iis", SUF_CON, iis_con);
  msg_add("\nReturning an IIS involving %d variables and %d constraints.", c, r);
  // Without an isolated member suffix iso is not sent at all, and the IIS message stands alone.
  if (iso_rows + iso_cols == 0) return;
  suf_put_ints("iso", SUF_VAR, iso_var);
  suf_put_ints("iso", SUF_CON, iso_con);
  msg_add(
      "\nNonzero values of suffix iso identify single %s\nwhose bounds might cause the "
      "infeasibility.",
      iso_rows && iso_cols ? "constraints and variables"
      : iso_rows           ? "constraints"
                           : "variables");
}
