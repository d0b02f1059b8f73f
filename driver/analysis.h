// The infeasibility and unboundedness analyses of the report phase: an IIS
// returned in suffixes iis and iso, a ray in suffix unbdd.
#pragma once

struct KEL;
struct load_result;

// For an infeasible LP when keyword iis was given: finds the IIS and
// returns it; silent when the optimizer finds none.
void iis_step(KEL* k);

// For an unbounded LP: returns the ray in suffix unbdd (0) or nothing
// (non-zero; keyword ray 0 or a call that failed). A re-solve that fails
// ends the run.
int send_ray(const load_result& r);
