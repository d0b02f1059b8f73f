// The record of callbacks a function library receives: the one header a
// library includes.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "solvers/reader/exit.h"
#include "solvers/reader/sigrelay.h"
#include "solvers/sort.h"

struct KEL;
struct func_iface;

// A library's registration entry, exported as "funcadd_KEL" or "funcadd".
using func_entry_fn = void (*)(func_iface* fi);
// type 0: numeric arguments only, 1: may take strings (above 1: ignored);
// nargs n >= 0: exactly n, n < 0: at least -(n+1).
using add_function_fn = void (*)(const char* name, void* routine, int type, int nargs, void* info,
                                 func_iface* fi);
using at_exit_fn = void (*)(func_iface* fi, exit_fn fn, void* arg);
// Returns one pointer-sized word of storage right after the entry.
using at_reset_fn = void* (*)(func_iface* fi, exit_fn fn, void* arg);
// Memory chained into *head; ends the process with the out-of-memory report
// when there is none.
using temp_mem_fn = void* (*)(void** head, std::size_t n);
using seed_user_fn = void (*)(void* arg, unsigned long seed);
using randseed_fn = void (*)(seed_user_fn fn, void* arg);

// Libraries compiled elsewhere read this record by offset: keep the layout.
struct func_iface {
  std::FILE* console;
  add_function_fn add_function;
  int date;
  int reserved_date;
  int (*fprint)(std::FILE*, const char*, ...);
  int (*print)(const char*, ...);
  int (*sprint)(char*, const char*, ...);
  int (*vfprint)(std::FILE*, const char*, std::va_list);
  int (*vsprint)(char*, const char*, std::va_list);
  double (*text_to_num)(const char*, char**);
  int (*zero)();
  KEL* problem;  // the record registrations go to
  at_exit_fn at_exit;
  at_reset_fn at_reset;
  temp_mem_fn temp_mem;
  void (*nothing)();
  void* reserved_120;
  void (*sort)(void*, std::size_t, std::size_t, sort_cmp, void*);
  std::FILE* std_in;
  std::FILE* std_out;
  void (*clearerr)(std::FILE*);
  int (*fclose)(std::FILE*);
  std::FILE* (*fdopen)(int, const char*);
  int (*feof)(std::FILE*);
  int (*ferror)(std::FILE*);
  int (*fflush)(std::FILE*);
  int (*fgetc)(std::FILE*);
  char* (*fgets)(char*, int, std::FILE*);
  int (*fileno)(std::FILE*);
  std::FILE* (*fopen)(const char*, const char*);
  int (*fputc)(int, std::FILE*);
  int (*fputs)(const char*, std::FILE*);
  std::size_t (*fread)(void*, std::size_t, std::size_t, std::FILE*);
  std::FILE* (*freopen)(const char*, const char*, std::FILE*);
  int (*fscanf)(std::FILE*, const char*, ...);
  int (*fseek)(std::FILE*, long, int);
  long (*ftell)(std::FILE*);
  std::size_t (*fwrite)(const void*, std::size_t, std::size_t, std::FILE*);
  int (*pclose)(std::FILE*);
  void (*error_print)(const char*);  // "%s: " when non-empty, then the errno text
  std::FILE* (*popen)(const char*, const char*);
  int (*puts)(const char*);
  void (*perror)(const char*);
  int (*scanf)(const char*, ...);
  void (*setbuf)(std::FILE*, char*);
  int (*setvbuf)(std::FILE*, char*, int, std::size_t);
  int (*sscanf)(const char*, const char*, ...);
  char* (*tempnam)(const char*, const char*);
  std::FILE* (*tmpfile)();
  char* (*tmpnam)(char*);
  int (*ungetc)(int, std::FILE*);
  void* aux;
  char* (*getenv)(const char*);
  break_fn break_routine;  // set by a library; the signal relay calls it once
  void* break_arg;
  int (*snprint)(char*, std::size_t, const char*, ...);
  int (*vsnprint)(char*, std::size_t, const char*, std::va_list);
  void* reserved_448;
  randseed_fn randseed;
};
