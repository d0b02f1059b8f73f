#include "solvers/reader/jac0dim.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "solvers/kel.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/byteswap.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/items.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/line_reader.h"
#include "solvers/reader/mem.h"
#include "solvers/reader/scan.h"
#include "solvers/reader/sigrelay.h"

namespace {
std::FILE* open_problem(KEL* k, const char* stub, long len) {
  std::size_t n;
  if (len > 0) {
    n = static_cast<std::size_t>(len);
    while (n > 0 && stub[n - 1] == ' ') --n;
  } else {
    n = std::strlen(stub);
  }
  auto* name = static_cast<char*>(mem_alloc(k, n + 5));
  std::memcpy(name, stub, n);
  std::memcpy(name + n, ".nl", 4);
  k->file_name = name;
  k->stub_end = name + n;
  std::FILE* f = std::fopen(name, "rb");
  if (!f && n > 3 && std::memcmp(name + n - 3, ".nl", 3) == 0) {
    name[n] = 0;
    k->stub_end = name + n - 3;
    f = std::fopen(name, "rb");
  }
  if (!f) {
    std::fflush(stdout);
    name_prefix();
    fmt_fprint(console_stream(), "can't open %s\n", name);
    kel_exit(1);
  }
  // The file is read once from start to end: large reads, few calls, into a
  // page-aligned buffer (the kernel copies to an unaligned one at half speed).
  constexpr std::size_t buf_size = 1 << 18;
  void* buf = std::aligned_alloc(4096, buf_size);
  if (!buf) buf = kel_malloc(buf_size);
  mem_record(k, buf);
  std::setvbuf(f, static_cast<char*>(buf), _IOFBF, buf_size);
  return f;
}

struct encoding {
  char letter;  // lower case; upper case means the same
  read_items_fn items;
  int binary_kind;
  const char* opcode_format;
};

const encoding encodings[] = {
    {'g', read_items_text, 0, "%d"},
    {'b', read_items_bin4, 1, "%d"},
    {'z', read_items_bin4, 1, "%hd"},
    {'h', read_items_bin8, 1, "%hd"},
};

// Line 1: the letter chooses the encoding; then the option count, the options
// and, when option 2 is 3, a real. Returns false for an unknown letter.
bool read_line1(read_state* rs) {
  KEL* k = rs->problem;
  const char* s = read_line(rs);
  const encoding* enc = nullptr;
  for (const encoding& x : encodings)
    if (*s == x.letter || *s == x.letter - 'a' + 'A') enc = &x;
  if (!enc) return false;
  k->read_items = enc->items;
  k->binary_kind = enc->binary_kind;
  k->opcode_format = enc->opcode_format;
  const char* e;
  int n = text_to_int(s + 1, &e);
  if (n > 9) {
    fmt_fprint(console_stream(), "vorn_options = %d is too large\n", n);
    kel_exit(1);
  }
  // A negative count would be written back as a negative option count.
  n = std::max(n, 0);
  k->vorn_options[0] = n;
  s = e;
  for (int i = 1; i <= n; ++i) {
    k->vorn_options[i] = text_to_int(s, &e);
    if (e == s) break;
    s = e;
  }
  if (k->vorn_options[2] == 3) {
    char* end;
    k->option_real = text_to_num(s, &end);
  }
  return true;
}

// Reads the next header line and scans it; got < need is the count failure.
template <class... T>
int header_line(read_state* rs, int need, const char* fmt, T*... fields) {
  const char* s = read_line(rs);
  int got = header_scan(s, fmt, fields...);
  if (got < need) bad_count(rs, got, need);
  return got;
}

void read_lines_2_to_10(read_state* rs) {
  KEL* k = rs->problem;
  k->eqn_count = -1;
  header_line(rs, 3, " %d %d %d %d %d %d", &k->var_count, &k->con_count, &k->obj_count,
              &k->range_count, &k->eqn_count, &k->lcon_count);
  int got = header_line(rs, 2, " %d %d %d %d %d %d", &k->nl_con_count, &k->nl_obj_count,
                        &k->cc_count, &k->nl_cc_count, &k->dcc_count, &k->zlb_count);
  k->cc_count = static_cast<int>(std::int64_t{k->cc_count} + k->nl_cc_count);  // wraps, no overflow
  if (k->cc_count > 0 && got < 6) k->dcc_count = -1;
  header_line(rs, 2, " %d %d", &k->nl_net_con_count, &k->lin_net_con_count);
  k->nl_var_both_count = -1;
  header_line(rs, 2, " %d %d %d", &k->nl_var_con_count, &k->nl_var_obj_count,
              &k->nl_var_both_count);
  got = header_line(rs, 2, " %d %d %d %d", &k->lin_net_var_count, &k->func_count, &k->arith_kind,
                    &k->header_flags);
  if (got >= 3) {
    switch (k->arith_kind) {
      case 0:
      case 1:
        break;
      case 2:
        k->int_adjust = k->real_adjust = reverse_bytes;
        k->binary_kind = 4;
        break;
      default:
        bad_binary_format(rs);
    }
  }
  if (k->nl_var_both_count >= 0)
    header_line(rs, 5, " %d %d %d %d %d", &k->lin_bin_count, &k->lin_int_count,
                &k->nl_int_both_count, &k->nl_int_con_count, &k->nl_int_obj_count);
  else
    header_line(rs, 2, " %d %d", &k->lin_bin_count, &k->lin_int_count);
  header_line(rs, 2, " %zd %zd", &k->jac_nonzeros, &k->grad_nonzeros);
  header_line(rs, 2, " %d %d", &k->max_row_name_len, &k->max_col_name_len);
  header_line(rs, 5, " %d %d %d %d %d", &k->cexp_both_count, &k->cexp_con_count, &k->cexp_obj_count,
              &k->cexp1_con_count, &k->cexp1_obj_count);
}

// Counts that contradict the other counts, or that no file of this size can
// hold. The driver sizes its arrays from the header before anything else is
// read: a count near 2^63 would wrap those sizes, a count of nonlinear
// variables above the variable count would index past them, and a billion
// defined variables in a small file would take all memory before the reader
// finds the file short.
void check_header_counts(KEL* k) {
  const int n = k->var_count;
  auto within = [n](int c) { return c >= 0 && c <= n; };
  if (!within(k->nl_var_con_count) || !within(k->nl_var_obj_count) ||
      !(k->nl_var_both_count == -1 || within(k->nl_var_both_count))) {
    name_prefix();
    fmt_fprint(console_stream(), "jacdim: got N = %d, nlvc = %d, nlvo = %d, nlvb = %d\n", n,
               k->nl_var_con_count, k->nl_var_obj_count, k->nl_var_both_count);
    kel_exit(1);
  }
  const int ints[] = {k->lin_bin_count, k->lin_int_count, k->nl_int_both_count, k->nl_int_con_count,
                      k->nl_int_obj_count};
  std::int64_t total = 0;
  bool negative = false;
  for (int c : ints) total += c, negative |= c < 0;
  if (negative || total > n) {
    name_prefix();
    fmt_fprint(console_stream(),
               "jacdim: got N = %d, nbv = %d, niv = %d, nlvbi = %d, nlvci = %d, nlvoi = %d\n", n,
               ints[0], ints[1], ints[2], ints[3], ints[4]);
    kel_exit(1);
  }
  // Every nonzero and every defined variable takes at least a byte of the
  // file (a line of its own in the text encoding, several bytes in binary).
  const file_info fi = file_status(k->file_name);
  if (!fi.exists || !fi.is_regular) return;
  const double size = static_cast<double>(fi.size);
  const double cexp = double(k->cexp_both_count) + k->cexp_con_count + k->cexp_obj_count +
                      k->cexp1_con_count + k->cexp1_obj_count;
  const char* what = nullptr;
  double count = 0;
  if (double(k->jac_nonzeros) > size)
    what = "Jacobian nonzeros", count = double(k->jac_nonzeros);
  else if (double(k->grad_nonzeros) > size)
    what = "gradient nonzeros", count = double(k->grad_nonzeros);
  else if (cexp > size)
    what = "defined variables", count = cexp;
  if (!what) return;
  name_prefix();
  fmt_fprint(console_stream(), "jacdim: got %.g %s in a file of %.g bytes\n", count, what, size);
  kel_exit(1);
}

void set_derived(KEL* k) {
  k->jac_nonzeros_int = static_cast<int>(k->jac_nonzeros);
  k->grad_nonzeros_int = static_cast<int>(k->grad_nonzeros);
  // Sums of absurd counts wrap instead of overflowing; fg_read rejects them.
  k->con_all_count = static_cast<int>(std::int64_t{k->con_count} + k->lcon_count);
  k->cexp_bc_count = static_cast<int>(std::int64_t{k->cexp_both_count} + k->cexp_con_count);
  k->orig_var_count = k->var_count_named = k->var_count;
  k->orig_con_count = k->con_count_named = k->con_count;
  k->jac_row_first = 0;
  k->jac_row_end = k->con_count;
  k->nl_scratch_size =
      8 * static_cast<std::int64_t>(std::max(k->nl_var_con_count, k->nl_var_obj_count));
}
}  // namespace

std::FILE* jac0dim(const char* stub, long len) {
  KEL* k = cur_KEL;
  if (!k) k = kel_check("jac0dim", 0);
  static bool first_call = true;
  if (first_call) {
    first_call = false;
    sigrelay_start();
  }
  std::FILE* f = open_problem(k, stub, len);
  read_state rs{};
  rs.problem = k;
  rs.file = f;
  rs.new_line = 1;
  if (read_line1(&rs)) read_lines_2_to_10(&rs);
  if (k->con_count < 0 || k->var_count <= 0 || k->obj_count < 0) {
    name_prefix();
    fmt_fprint(console_stream(), "jacdim: got M = %d, N = %d, NO = %d\n", k->con_count,
               k->var_count, k->obj_count);
    kel_exit(1);
  }
  check_header_counts(k);
  set_derived(k);
  return f;
}
