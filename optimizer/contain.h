// Engines that may abort run in a forked child, so that an assertion or a
// crash inside them ends the child and not the caller. The child works on a
// copy of the problem; its messages, what the engines print on the standard
// streams, and finally the results it left in p->res come back through
// pipes. Interrupts and the time limit are relayed to it as a signal; a
// child that does not stop within a grace period is killed.
#pragma once
#include <functional>
#include <vector>

#include "optimizer/engine_log.h"

namespace opt {

enum class child_end {
  finished,  // results came back
  killed,    // asked to stop, did not, and was killed: no results
  died,      // ended by a signal or without results
};

struct child_outcome {
  child_end end = child_end::died;
  int signal = 0;  // the signal that ended it, when it died of one
  // The last point the child published with publish_incumbent (empty when
  // none): what a search had found when it was killed or died.
  std::vector<double> incumbent;
};

// Runs body in a child; on finished, p->res holds what the child's p->res
// held. stop is polled in the caller to relay interrupts and the deadline.
child_outcome run_contained(XPRSprob p, stop_state& stop, const std::function<void()>& body);

// In the child: hands a search's new best point to the caller at once, so
// that it outlives the child. Does nothing outside a child.
void publish_incumbent(const std::vector<double>& x);

// Called in the child just before body: a test makes the engine crash here.
extern void (*child_fault_hook)();
// Called in the child after each published point: a test makes the engine
// crash there.
extern void (*incumbent_fault_hook)();

}  // namespace opt
