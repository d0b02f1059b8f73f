// The problem-file fixtures of the transformation tests serve here too.
#include "transform/support/nl_fixture.cpp"
