// A library without a registration entry.
extern "C" __attribute__((visibility("default"))) int funclib_noentry_marker() { return 1; }
