// The generated LP families of the optimizer tests serve here too.
#include "optimizer/support/lp_families.cpp"
