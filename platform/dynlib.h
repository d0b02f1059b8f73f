// Dynamic libraries: load by file name, look up an exported entry by name.
#pragma once
#include <string>

// Null when the library cannot be loaded; dynlib_error then says why.
void* dynlib_open(const char* path);
// The same, the library and what it brings in looking up their symbols in
// their own dependencies before the program's: a module that must not bind
// to a library the program already loaded (another BLAS, say).
void* dynlib_open_own(const char* path);
void* dynlib_symbol(void* lib, const char* name);
void dynlib_close(void* lib);
// Text of the last failure, or null.
const char* dynlib_error();
// True when the file starts with an image header this machine can load
// (ELF, 64-bit, x86-64).
bool dynlib_image_ok(const char* path);
// The folder of the running program's file (links resolved), or empty when
// it cannot be found.
std::string program_directory();
