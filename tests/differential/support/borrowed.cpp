// The test tree's text-to-binary converter and solution-file reader.
#include "e2e/support/sol_file.cpp"
#include "reader/support/nl_convert.cpp"
