// Lazy name tables of the current problem record.
#include "solvers/output/names.h"

#include <cstdio>
#include <cstring>

#include "solvers/kel.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/mem.h"

namespace {

struct name_tables {
  char** var_names;  // orig_var_count entries, null until read
  char** con_names;  // orig_con_count + lcon_count + obj_count entries
  char** aux_names;  // generated names of constraints without a file index
  int aux_size;      // by current index
  bool cols_read, rows_read;
};

name_tables* tables(KEL* p) {
  if (!p->names) p->names = mem_zalloc(p, sizeof(name_tables));
  return static_cast<name_tables*>(p->names);
}

char* copy(KEL* p, const char* s, std::size_t len) {
  char* t = static_cast<char*>(pool_alloc(p, len + 1));
  std::memcpy(t, s, len);
  t[len] = 0;
  return t;
}

// Up to n lines of at most 511 characters; the rest of a longer line counts
// as the next line. A missing file leaves every entry null.
char** read_name_file(KEL* p, const char* ext, int n) {
  if (n < 0) n = 0;
  auto** names = static_cast<char**>(mem_zalloc(p, sizeof(char*) * n));
  if (!p->file_name || !p->stub_end) return names;
  std::strcpy(p->stub_end, ext);
  std::FILE* f = std::fopen(p->file_name, "r");
  if (!f) return names;
  char buf[512];
  for (int i = 0; i < n && std::fgets(buf, sizeof buf, f); ++i) {
    std::size_t len = std::strlen(buf);
    if (len && buf[len - 1] == '\n') {
      --len;
    } else {
      // A line of exactly 511 characters: its newline is not another line.
      int c = std::getc(f);
      if (c != '\n' && c != EOF) std::ungetc(c, f);
    }
    if (len && buf[len - 1] == '\r') --len;
    names[i] = copy(p, buf, len);
  }
  std::fclose(f);
  return names;
}

char** var_table(KEL* p) {
  name_tables* t = tables(p);
  if (!t->cols_read) {
    t->var_names = read_name_file(p, ".col", p->orig_var_count);
    t->cols_read = true;
  }
  return t->var_names;
}

char** con_table(KEL* p) {
  name_tables* t = tables(p);
  if (!t->rows_read) {
    t->con_names = read_name_file(p, ".row", p->orig_con_count + p->lcon_count + p->obj_count);
    t->rows_read = true;
  }
  return t->con_names;
}

char* made(KEL* p, const char* fmt, int number) {
  char buf[48];
  int len = fmt_snprint(buf, sizeof buf, fmt, number);
  return copy(p, buf, len);
}

// Entry j of a name table, generated and stored on first use.
const char* entry(KEL* p, char** names, int j, const char* fmt) {
  if (!names[j]) names[j] = made(p, fmt, j + 1);
  return names[j];
}

// A current constraint that the map sends nowhere has no file index, so its
// name must not take a file index's slot.
const char* aux_con(KEL* p, int i) {
  name_tables* t = tables(p);
  if (i >= t->aux_size) {
    int size = p->con_count > i ? p->con_count : i + 1;
    auto** a = static_cast<char**>(mem_zalloc(p, sizeof(char*) * size));
    if (t->aux_size) std::memcpy(a, t->aux_names, sizeof(char*) * t->aux_size);
    t->aux_names = a;
    t->aux_size = size;
  }
  return entry(p, t->aux_names, i, "_scon_aux[%d]");
}

}  // namespace

const char* var_name_file(int j) {
  KEL* p = kel_check("var_name", 0);
  if (j < 0 || j >= p->var_count_named || j >= p->orig_var_count) return "**var_name(bad n)**";
  return entry(p, var_table(p), j, "_svar[%d]");
}

const char* con_name_file(int j) {
  KEL* p = kel_check("con_name", 0);
  if (j < 0 || j >= p->con_count_named || j >= p->orig_con_count) return "**con_name(bad n)**";
  return entry(p, con_table(p), j, "_scon[%d]");
}

const char* var_name(int i) {
  KEL* p = kel_check("var_name", 0);
  if (i < 0 || i >= p->var_count) return "**var_name(bad n)**";
  if (p->var_map) {
    int j = p->var_map[i];
    if (j >= 0 && j < p->var_count_named) i = j;
  }
  return var_name_file(i);
}

const char* con_name(int i) {
  KEL* p = kel_check("con_name", 0);
  if (i < 0 || i >= p->con_count) return "**con_name(bad n)**";
  if (p->con_map) {
    int j = p->con_map[i];
    if (j < 0) return aux_con(p, i);
    if (j < p->con_count_named) i = j;
  }
  return con_name_file(i);
}

const char* lcon_name(int i) {
  KEL* p = kel_check("lcon_name", 0);
  if (i < 0 || i >= p->lcon_count) return "**lcon_name(bad n)**";
  return entry(p, con_table(p) + p->orig_con_count, i, "_slogcon[%d]");
}
