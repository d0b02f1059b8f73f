/*
 * Turns the text of $mip_priorities into arrays of variable ranges with priorities. Leading
 * control words set the switches in reader, parse collects the pairs, and match walks the .col
 * file, tying each pair to the first run of lines that share its name. The pair vector carries the
 * results from step to step, so parse has to run before match. Pairs left unmatched or without a
 * size are then reported, and finish lists the usable ones and either ends the process or packs
 * the arrays.
 */
#include "solvers/options/mip_priorities.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "solvers/kel.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/mem.h"
#include "solvers/transform/objrep.h"

namespace {

// The null is not blank, so the skipping loops stop at the end of the text. Bytes above 127 are
// not blank either and can be part of a name, unlike with opt_space.
bool blank(char c) { return c >= 1 && c <= 32; }

const char* skip_blanks(const char* s) {
  while (blank(*s)) ++s;
  return s;
}

// After matching, group < 0 means the name was not found, and a group with size 0 means a later
// pair for the same name took it over.
struct pair {
  std::string name;
  int priority;
  int first = -1;  // first variable of the matched group
  int size = 0;    // group size, for the last pair matched to the group
  int group = -1;  // matched group number
  bool dropped = false;
};

// Variable a of the nonlinear groups is not an integer variable.
bool noninteger(const KEL* k, int a) {
  // The variables lie in three blocks, each with its integer ones at the end: with nb = 5 and ib =
  // 2, variables 0 to 2 are noninteger and 3 and 4 are integer. The test nc < no decides which of
  // the other two blocks comes second.
  const int nb = k->nl_var_both_count, nc = k->nl_var_con_count, no = k->nl_var_obj_count;
  const int ib = k->nl_int_both_count, ic = k->nl_int_con_count, io = k->nl_int_obj_count;
  if (a < nb) return a < nb - ib;
  if (nc < no) return a < nb + nc ? a < nb + nc - ic : a < nb + nc + no - io;
  return a < nb + no ? a < nb + no - io : a < nb + nc + no - ic;
}

struct reader {
  KEL* k;
  bool strict = true, listing = true;
  int errors = 0;
  // Adds 1 while strict and 0 after "!quit", so later problems are reported without ending the
  // process.
  void error() { errors += strict; }
  const char* how() const { return strict ? "can't process" : "ignoring"; }

  // Pairs up to the first bad entry.
  void parse(const char* s, std::vector<pair>& pairs) {
    while (*s) {
      const char* n0 = s;
      while (*s && !blank(*s) && *s != '=') ++s;
      const int nlen = static_cast<int>(s - n0);
      s = skip_blanks(s);
      // Accepts "x 3", "x=3" and "x = 3" alike; a comma after the priority is optional.
      if (*s == '=') s = skip_blanks(s + 1);
      if (!*s) {
        fmt_print("Missing priority for %.*s.\n", nlen, n0);
        error();
        return;
      }
      const char* p0 = s;
      long long v = 0;
      bool digits = true;
      while (*s && !blank(*s) && *s != ',') {
        if (*s < '0' || *s > '9')
          digits = false;
        else if (v <= 2147483647)
          v = v * 10 + (*s - '0');
        ++s;
      }
      if (!digits || v < 1 || v > 2147483647) {
        fmt_print("\"%.*s\" is not a positive integer <= %ld:\n", static_cast<int>(s - p0), p0,
                  2147483647L);
        fmt_print("\tbad $mip_priorities entry for %.*s.\n", nlen, n0);
        error();
        if (*skip_blanks(s)) fmt_print("Ignoring further entries in $mip_priorities.\n");
        return;
      }
      pairs.push_back({std::string(n0, static_cast<std::size_t>(nlen)), static_cast<int>(v)});
      s = skip_blanks(s);
      if (*s == ',') s = skip_blanks(s + 1);
    }
  }

  // Matches the pairs against the lines of the name file; false when the
  // file is bad.
  bool match(std::FILE* f, std::vector<pair>& pairs, bool* any) {
    char line[512];
    std::string group_name;
    int group = -1, group_first = 0, lines = 0;
    auto close_group = [&] {
      int last = -1;
      for (int i = 0; i < static_cast<int>(pairs.size()); ++i)
        if (pairs[i].group == group && !pairs[i].dropped) last = i;
      if (last >= 0) pairs[last].size = lines - group_first;
    };
    while (std::fgets(line, sizeof line, f)) {
      std::size_t len = std::strlen(line);
      const bool whole = len > 0 && line[len - 1] == '\n';
      // A line longer than the buffer must still count as one, because line numbers are variable
      // numbers. At end of file there is nothing left to discard.
      if (!whole && !std::feof(f)) {  // the rest of an overlong line
        int c;
        while ((c = std::fgetc(f)) != EOF && c != '\n') {
        }
      }
      // Cuts "x[1,2]" to "x". An empty line or one starting with '[' has no name and makes the
      // file bad.
      const std::size_t base = std::strcspn(line, "[\n");
      if (base == 0) {
        fmt_print("Bad line %d in %s; %s $mip_priorities.\n", lines + 1, k->file_name, how());
        error();
        return false;
      }
      std::string name(line, base);
      if (group < 0 || name != group_name) {
        if (group >= 0) close_group();
        ++group;
        group_name = name;
        group_first = lines;
        for (pair& p : pairs) {
          // A pair keeps its first match, so a name that turns up again further down does not move
          // it.
          if (p.group >= 0 || p.dropped || p.name != name) continue;
          // The trailing linear binary and integer variables pass by position and skip the
          // noninteger test.
          if (lines < k->var_count - k->lin_bin_count - k->lin_int_count && noninteger(k, lines)) {
            fmt_print("%s$mip_priority entry for noninteger variable %s.\n",
                      strict ? "" : "Ignoring ", name.c_str());
            error();
            p.dropped = true;
            continue;
          }
          p.group = group;
          p.first = lines;
          *any = true;
        }
      }
      ++lines;
    }
    // No further name follows the last group, so it is closed here.
    if (group >= 0) close_group();
    return true;
  }

  int finish(const std::vector<pair>& pairs, bool any, int** first, int** count, int** prio) {
    int m = 0;
    std::vector<const pair*> used;
    if (any) {
      if (listing) fmt_print(errors ? "Valid $mip_priorities seen:\n" : "$mip_priorities used:\n");
      const int* inv = k->var_map ? make_var_map_inverse(k) : nullptr;
      for (const pair& p : pairs) {
        if (p.dropped || p.group < 0 || p.size <= 0) continue;
        // With a variable map, a pair stays only if its first variable still has a place in the
        // current problem. The orig_var_count test comes first because it guards the index into
        // inv.
        if (inv && !(p.first < k->orig_var_count && inv[p.first] < k->var_count)) continue;
        used.push_back(&p);
        if (listing) fmt_print("\t%s\t%d\n", p.name.c_str(), p.priority);
      }
      m = static_cast<int>(used.size());
    }
    // Exits after the listing, so the user sees which pairs were valid.
    if (errors) {
      std::fflush(stdout);
      kel_exit(2);
    }
    if (m > 0) {
      // One block holds all three arrays: for m = 2, a[0..1] are first variables, a[2..3] sizes
      // and a[4..5] priorities. When m is 0 the caller's pointers are not written.
      int* a = static_cast<int*>(mem_alloc(k, 3 * static_cast<std::size_t>(m) * sizeof(int)));
      for (int i = 0; i < m; ++i) {
        a[i] = used[i]->first;
        a[m + i] = used[i]->size;
        a[2 * m + i] = used[i]->priority;
      }
      *first = a, *count = a + m, *prio = a + 2 * m;
    }
    return m;
  }
};

}  // namespace

int read_mip_priorities(int** first, int** count, int** priority) {
  const char* s = std::getenv("mip_priorities");
  if (!s) return 0;
  KEL* k = kel_check("read_mip_priorities", 0);
  reader r{k};
  s = skip_blanks(s);
  while (*s == '!') {
    const char* w = ++s;
    while (*s && !blank(*s)) ++s;
    const int len = static_cast<int>(s - w);
    if (len == 4 && !std::strncmp(w, "quit", 4)) {
      r.strict = false;
      // Also forgives bad control words that came before "!quit".
      r.errors = 0;
    } else if (len == 4 && !std::strncmp(w, "echo", 4)) {
      r.listing = false;
    } else {
      fmt_print("Bad control word \"!%.*s\" in $mip_priorities\n", len, w);
      r.error();
    }
    s = skip_blanks(s);
  }
  if (!*s) return 0;

  std::vector<pair> pairs;
  bool any = false;
  if (k->max_col_name_len == 0) {
    fmt_print("No .col file; %s $mip_priorities.\n%s", r.how(),
              "To get a .col file, in your VORN session say\n");
    if (const char* solver = std::getenv("solver"))
      fmt_print("\toption %s_auxfiles c;\n%s", solver, "before saying\n\tsolve;\nor\n");
    fmt_print("\toption auxfiles c;\nbefore saying\n\twrite ...\n");
    k->pending_prefix_len = 0;
    r.error();
    return r.finish(pairs, false, first, count, priority);
  }
  std::FILE* f = nullptr;
  if (k->file_name && k->stub_end) {
    // Overwrites the ending inside file_name's own buffer, which needs room for five bytes from
    // stub_end. file_name keeps the .col ending afterwards, and the messages below rely on that.
    std::strcpy(k->stub_end, ".col");
    f = std::fopen(k->file_name, "r");
  }
  k->pending_prefix_len = 0;
  if (!f) {
    fmt_print("Can't open %s; %s $mip_priorities.\n", k->file_name ? k->file_name : "", r.how());
    r.error();
    return r.finish(pairs, false, first, count, priority);
  }
  r.parse(s, pairs);
  const bool good = r.match(f, pairs, &any);
  std::fclose(f);
  if (!good) return r.finish(pairs, false, first, count, priority);
  for (const pair& p : pairs) {
    if (p.dropped) continue;
    if (p.group < 0) {
      fmt_print("Ignoring $mip_priorities pair \"%s %d\" -- bad name.\n", p.name.c_str(),
                p.priority);
      r.error();
    } else if (p.size <= 0) {
      // The earlier pair is the one reported: for "x 1 x 5", "x 1" is the duplicate and priority 5
      // is used.
      fmt_print("%suplicate $mip_priorities pair \"%s %d\".\n", r.strict ? "D" : "Ignoring d",
                p.name.c_str(), p.priority);
      r.error();
    }
  }
  return r.finish(pairs, any, first, count, priority);
}
