// The signal relay, driven through a real pipe pair as the modeling system
// would drive it.
#include "solvers/reader/sigrelay.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct record {
  std::int32_t signo, target, handled;
  bool operator==(const record&) const = default;
};

std::atomic<int> interrupts{0}, terminations{0};
void on_int(int) { interrupts.fetch_add(1); }
void on_term(int) { terminations.fetch_add(1); }

int break_calls = 0, break_signo = 0;
void* break_arg = nullptr;
void on_break(int signo, void* arg) {
  ++break_calls;
  break_signo = signo;
  break_arg = arg;
}

// Polls until the flag moves; the raised signal is delivered to another
// thread than the relay's, so it may arrive a little later than the reply.
bool eventually(const std::atomic<int>& v, int want) {
  for (int i = 0; i < 200 && v.load() != want; ++i) usleep(10000);
  return v.load() == want;
}

class Relay {
 public:
  Relay() {
    EXPECT_EQ(::pipe(to_), 0);
    EXPECT_EQ(::pipe(from_), 0);
    std::string v = std::to_string(to_[0]) + "," + std::to_string(from_[1]) + ",7";
    ::setenv("SW_sigpipe", v.c_str(), 1);
    sigrelay_start();
  }
  ~Relay() {
    ::close(to_[1]);  // the relay's read fails and its thread ends
    ::unsetenv("SW_sigpipe");
  }
  record send(record r) {
    EXPECT_EQ(::write(to_[1], &r, sizeof r), static_cast<ssize_t>(sizeof r));
    pollfd p{from_[0], POLLIN, 0};
    record back{-99, -99, -99};
    if (::poll(&p, 1, 5000) == 1) {
      EXPECT_EQ(::read(from_[0], &back, sizeof back), 12);
    }
    return back;
  }

 private:
  int to_[2], from_[2];
};

TEST(SignalRelay, ForwardsRecordsAndRaisesSignals) {
  Relay relay;
  const int me = static_cast<int>(::getpid());

  // A signal the relay does not handle comes back unchanged.
  EXPECT_EQ(relay.send({0, 0, 0}), (record{0, 0, 0}));
  EXPECT_EQ(relay.send({9, me, 3}), (record{9, me, 3}));

  // An interrupt while interrupts are ignored: unchanged, not raised.
  std::signal(SIGINT, SIG_IGN);
  EXPECT_EQ(relay.send({2, 0, 0}), (record{2, 0, 0}));

  // With a handler: counted, signal number cleared, raised here; the handler
  // stays in place for the next one.
  std::signal(SIGINT, on_int);
  EXPECT_EQ(relay.send({2, 0, 5}), (record{0, 0, 6}));
  EXPECT_TRUE(eventually(interrupts, 1));
  EXPECT_EQ(relay.send({2, me, 0}), (record{0, me, 1}));
  EXPECT_TRUE(eventually(interrupts, 2));

  // Meant for another process: the signal number is cleared and nothing is
  // raised.
  EXPECT_EQ(relay.send({2, me + 100000, 0}), (record{0, me + 100000, 0}));

  // A negative target: the record goes back with its signal number.
  EXPECT_EQ(relay.send({2, -1, 0}), (record{2, -1, 1}));
  EXPECT_TRUE(eventually(interrupts, 3));

  // The console-break number is an interrupt here.
  EXPECT_EQ(relay.send({21, 0, 0}), (record{0, 0, 1}));
  EXPECT_TRUE(eventually(interrupts, 4));

  // A break routine is called once instead of the handler; the interrupt
  // stays ignored meanwhile.
  break_fn routine = on_break;
  int token;
  void* arg = &token;
  sigrelay_break_slots(&routine, &arg);
  EXPECT_EQ(relay.send({2, 0, 0}), (record{0, 0, 1}));
  EXPECT_EQ(break_calls, 1);
  EXPECT_EQ(break_signo, 2);
  EXPECT_EQ(break_arg, &token);
  EXPECT_EQ(routine, nullptr);
  // The relay raises after replying; the reply to a second record shows the
  // first one is done.
  EXPECT_EQ(relay.send({0, 0, 0}), (record{0, 0, 0}));
  EXPECT_EQ(std::signal(SIGINT, on_int), SIG_IGN);
  EXPECT_EQ(interrupts.load(), 4);
  sigrelay_break_slots(nullptr, nullptr);

  // Termination: the handler is put back and the signal raised.
  std::signal(SIGTERM, on_term);
  EXPECT_EQ(relay.send({15, 0, 0}), (record{0, 0, 1}));
  EXPECT_TRUE(eventually(terminations, 1));

  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

}  // namespace
