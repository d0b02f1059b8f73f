// The program name for message prefixes: set by getstub from the first
// argument; null until then.
#pragma once

extern const char* progname;
