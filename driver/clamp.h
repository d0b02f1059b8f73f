// Integer columns whose infinite bounds were replaced by the ends of the int
// range at load: an answer that sits on such a bound is no optimum, the
// problem is unbounded along that column.
#pragma once

void clamp_reset();
// Column j's bound became `bound` in place of an infinite one.
void clamp_note(int j, double bound);
// The first column of x on a bound noted above, or -1.
int clamp_hit(const double* x);
