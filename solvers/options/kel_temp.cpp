// Temporary: the current problem record until the reader's KEL_alloc lands
// (weak, so the reader's definition wins).
#include "solvers/kel.h"

[[gnu::weak]] KEL* cur_KEL = nullptr;
