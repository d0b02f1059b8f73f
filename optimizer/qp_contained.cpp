// The chain of quadratic engines across contained children: Clp's primal
// simplex can loop inside an iteration (the stall guard then ends its
// process) or abort on an assertion, and its barrier was seen to abort too;
// none of that may cost the answer, so the next engine starts afresh.
#include <sys/mman.h>

#include <csignal>
#include <cstring>
#include <string>

#include "optimizer/qp_engine.h"

namespace opt {
namespace {

const char* stage_name(qp_stage s) {
  switch (s) {
    case qp_stage::primal:
      return "The primal simplex";
    case qp_stage::barrier:
      return "The barrier";
    default:
      return "Ipopt";
  }
}

std::string ending(const child_outcome& out) {
  if (out.signal == SIGVTALRM) return " made no progress within an iteration and was ended";
  if (out.signal == 0) return " ended without results";
  const char* name = ::strsignal(out.signal);
  return " ended by signal " + std::to_string(out.signal) +
         (name ? std::string(" (") + name + ")" : std::string());
}

// One int the children write and the caller reads after their end.
class shared_stage {
 public:
  shared_stage() {
    void* mem =
        ::mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    at_ = mem == MAP_FAILED ? &own_ : static_cast<int*>(mem);
  }
  ~shared_stage() {
    if (at_ != &own_) ::munmap(const_cast<int*>(at_), sizeof(int));
  }
  shared_stage(const shared_stage&) = delete;
  shared_stage& operator=(const shared_stage&) = delete;
  volatile int* at() { return at_; }
  bool shared() const { return at_ != &own_; }

 private:
  int own_ = 0;
  volatile int* at_;
};

}  // namespace

child_outcome solve_qp_contained(XPRSprob p, const char* flags, const quad_verdict& v,
                                 stop_state& stop) {
  shared_stage reached;
  qp_stage stage = first_qp_stage(p, flags);
  for (;;) {
    *reached.at() = static_cast<int>(stage);
    child_outcome out = run_contained(p, stop, [&] { solve_qp_from(p, v, stage, reached.at()); });
    if (out.end != child_end::died) return out;
    if (stop.must_stop()) {
      // A stop asked for while the engine looped: it did not stop.
      if (out.signal == SIGVTALRM) out.end = child_end::killed;
      return out;
    }
    qp_stage died_in = reached.shared() ? static_cast<qp_stage>(*reached.at()) : stage;
    if (died_in == qp_stage::ipopt) return out;
    qp_stage next = next_qp_stage(p->m, died_in);
    say(p, 3,
        std::string(stage_name(died_in)) + ending(out) + ": " +
            (next == qp_stage::barrier ? "the barrier" : "Ipopt") +
            " solves the problem in a new process.");
    stage = next;
  }
}

}  // namespace opt
