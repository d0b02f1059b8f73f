// TEMPORARY: see getstub_temp.cpp.
#pragma once

struct option_info;

// The first word after the program name that is not a flag; a following
// "-VORN" sets vorn_flag. Sets progname from the first word.
char* getstub_temp(char*** argv, option_info* oi);
[[noreturn]] void print_usage_temp(option_info* oi, int status);
