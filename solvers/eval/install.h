// Installs the evaluation routines in the problem record's entry table once
// the expression code is complete.
#pragma once

struct KEL;

void eval_install(KEL* k);
