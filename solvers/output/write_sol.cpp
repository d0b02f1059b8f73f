// write_sol: decides whether and where to write, prepares the values in the
// modeling system's numbering, writes the file and reports on the console.
#include "solvers/output/write_sol.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "solvers/kel.h"
#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/output/names.h"
#include "solvers/output/sol_forms.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/mem.h"

objrep_fixup_fn objrep_fixup_hook = nullptr;

namespace {

// The modeling system's date: option 5 of the header, else the number after
// "Version " in $version; 0 when neither is there.
long ms_date(const KEL* p) {
  if (p->vorn_options[0] >= 5) return p->vorn_options[5];
  const char* s = std::getenv("version");
  if (!s) return 0;
  for (; (s = std::strchr(s, 'V')); ++s)
    if (!std::strncmp(s + 1, "ersion ", 7)) {
      s += 8;
      while (*s == ' ' || *s == '\t') ++s;
      long date = 0;
      std::from_chars(s, s + std::strlen(s), date);
      return date;
    }
  return 0;
}

bool starts_with_banner(const char* msg, const char* banner, int n) {
  return (int)std::strlen(banner) >= n && !std::strncmp(msg, banner, n) && msg[n] == ':' &&
         msg[n + 1] == ' ';
}

// Values of n current entries placed at their problem-file positions (map),
// or extended to the file's count; zero-listed positions report 0.
const double* prepare(const double* v, int n, int orig, const int* map, const int* zeros,
                      double* work, bool force) {
  if (!map && n >= orig && !force) return v;
  for (int i = 0; i < orig; ++i) work[i] = 0;
  if (map) {
    for (int i = 0; i < n; ++i)
      if (map[i] >= 0 && map[i] < orig) work[map[i]] = v[i];
    if (zeros)
      for (int i = 1; i <= zeros[0]; ++i)
        if (zeros[i] >= 0 && zeros[i] < orig) work[zeros[i]] = 0;
  } else {
    std::memcpy(work, v, sizeof(double) * (n < orig ? n : orig));
  }
  return work;
}

bool suffix_values_out(const KEL* p) {
  for (int k = 0; k < 4; ++k) {
    const suf_desc* s = p->suffix_lists[k];
    for (int n = p->suffix_counts[k]; n > 0; --n, ++s)
      if (sol_has_values(s)) return true;
  }
  return false;
}

template <class Name>
void print_table(const char* head, int pad, const char* dual_word, int min_w, int n,
                 const double* v, Name name) {
  int w = min_w;
  for (int i = 0; i < n; ++i) {
    int len = (int)std::strlen(name(i));
    if (len > w) w = len;
  }
  fmt_print("\n%s%*s%svalue\n", head, w - pad, "", dual_word);
  for (int i = 0; i < n; ++i) fmt_print("%-*s%.g\n", w + 2, name(i), v[i]);
}

}  // namespace

int write_sol(KEL* p, const char* message, const double* primal, const double* dual,
              option_info* oi, const char* file_name) {
  if (!p || !p->file_name) {
    // No record, or none that jac0dim has named: nothing to name a file after.
    fmt_fprint(console_stream(), "\n*** %s called before KEL_alloc, jacdim, or jacpdim\n",
               "write_sol");
    kel_exit(1);
  }

  // The modeling system echoes the message where getstub's "banner: " prefix
  // already stands; a recent one is told to erase it with backspaces.
  const char* msg = message;
  char* with_bs = nullptr;
  int pending = p->pending_prefix_len;
  if (pending > 2 && oi && oi->banner_name && p->vorn_flag &&
      starts_with_banner(message, oi->banner_name, pending - 2) && ms_date(p) > 20020400) {
    std::size_t len = std::strlen(message);
    with_bs = static_cast<char*>(kel_malloc(pending + len + 1));
    std::memset(with_bs, '\b', pending);
    std::memcpy(with_bs + pending, message, len + 1);
    msg = with_bs;
    pending = 0;
  }

  const char* name = file_name ? file_name : p->output_file;
  int wantsol = !oi || name ? 1 : oi->wantsol;
  bool write = p->vorn_flag || (wantsol & 1);
  if (write && !name) {
    std::strcpy(p->stub_end, ".sol");
    name = p->file_name;
  }

  bool fixup = p->objrep && primal && objrep_fixup_hook;
  int nvx = primal ? p->orig_var_count : 0, nvy = dual ? p->orig_con_count : 0;
  double* work = static_cast<double*>(kel_malloc(sizeof(double) * (nvx + nvy + 1)));
  const double* x =
      primal ? prepare(primal, p->var_count, nvx, p->var_map, p->var_zero_list, work, fixup)
             : nullptr;
  const double* y =
      dual ? prepare(dual, p->con_count, nvy, p->con_map, p->con_zero_list, work + nvx, fixup)
           : nullptr;
  if (fixup) objrep_fixup_hook(p, primal, work, dual ? work + nvx : nullptr);

  int status = 0;
  if (write) {
    bool binary = p->binary_kind & 1;
    std::FILE* f = std::fopen(name, binary ? "wb" : "w");
    if (!f) {
      fmt_fprint(console_stream(), "can't open %s\n", name);
      status = 1;
    } else {
      sol_content c{
          p, msg, x, y, nvx, nvy, p->obj_no || p->solve_result != -1 || suffix_values_out(p)};
      (binary ? write_sol_binary : write_sol_text)(f, c);
      // A full disk must not pass for a written file.
      bool bad = std::ferror(f);
      if (std::fclose(f)) bad = true;
      if (bad) {
        fmt_fprint(console_stream(), "error writing %s\n", name);
        status = 1;
      }
    }
  }

  if (!status) {
    if (pending) {
      if (pending <= 79)
        for (int i = 0; i < pending; ++i) fmt_print("\b");
      else
        fmt_print("\n");
    }
    if (!p->vorn_flag) {
      if (!oi || !(oi->wantsol & 8)) fmt_print("%s\n", message);
      if ((wantsol & 2) && primal && p->var_count > 0)
        print_table("variable", 6, "", 8, p->orig_var_count, x, var_name_file);
      if ((wantsol & 4) && dual && p->con_count > 0)
        print_table("constraint", 8, "dual ", 10, p->orig_con_count, y, con_name_file);
    }
  }
  std::free(work);
  std::free(with_bs);
  return status;
}
