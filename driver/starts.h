// Starting information and structure hints that the load phase hands to the
// optimizer after the load call.
#pragma once
#include <vector>

// Branching priorities and directions, and lazy rows, of a problem loaded as
// mixed-integer.
void load_branching_hints();
// Primal starting values for every loaded column: the file's n values and,
// when the load added the objective-constant column n, its fixed value.
std::vector<double> loaded_primal_start();
// A barrier starting point from the problem file's primal and dual values.
void load_barrier_start();
// Basis statuses received with the problem.
void load_incoming_statuses();
