#include "solvers/eval/install.h"

// The evaluation routines come with the evaluator; until then the guards stay.
void eval_install(KEL*) {}
