// Libraries of imported functions: the registration of their functions and
// loading them by the -i setting (else $vorn_funclibs, else $VORNFUNC, else
// vornfunc.so in the current directory).
#pragma once
#include <string_view>
#include <vector>

#include "solvers/options/func_iface.h"

// The record bound to k: the process-wide one, or a copy in k's memory when
// that one is bound to another record already.
func_iface* func_iface_for(KEL* k);

// Loads the libraries of the setting once per process and calls the entry of
// each with fi. The setting is fi's problem's -i text; when that is unset,
// $vorn_funclibs, else $VORNFUNC; with none, vornfunc.so in the current
// directory is tried silently.
void funcadd_KEL(func_iface* fi);
// Once per problem record: binds the record of callbacks to k and calls
// funcadd_KEL (no library kept yet) or the entry of every kept library.
void attach_functions(KEL* k);
// attach_functions, then "Available nonstandard functions:" and one line per
// function on the console stream.
void list_functions(KEL* k);

// The seed the random-seed routine passes: $randseed when its whole text is
// a nonzero decimal number, else 1. Read once.
unsigned long func_seed();

// The entries of a library list setting, split as -i describes.
std::vector<std::string_view> split_lib_list(const char* setting);
