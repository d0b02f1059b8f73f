// Random small problems from a seed. Every number is a short dyadic
// fraction, so a planted point's row activities are exact in doubles and an
// equality built through it holds exactly.
#pragma once
#include <cstdint>

#include "problem.h"

problem generate(std::uint64_t seed, problem_class cls);
