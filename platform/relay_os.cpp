/*
 * Supplies the relay with a detached thread, pipe reads and writes that resume after EINTR, and
 * signal operations. The thread is created with all signals blocked, and raise_signal depends on
 * that: it signals the process as a whole, so another thread takes the signal. The disposition
 * calls hand the previous setting to the caller, who can put it back with signal_set.
 */
#include "platform/relay_os.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace {
struct start_args {
  relay_thread_fn fn;
  void* arg;
};

void* thread_main(void* p) {
  // Once started, the thread owns the argument block; it copies and frees it first, because fn may
  // never return.
  start_args a = *static_cast<start_args*>(p);
  delete static_cast<start_args*>(p);
  a.fn(a.arg);
  return nullptr;
}
}  // namespace

int relay_thread_start(relay_thread_fn fn, void* arg) {
  pthread_attr_t attr;
  if (::pthread_attr_init(&attr) != 0) return -1;
  ::pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  auto* a = new start_args{fn, arg};
  pthread_t t;
  // The thread inherits a mask that blocks every signal.
  sigset_t all, old;
  // Blocking must come before pthread_create, since a new thread inherits its creator's mask; the
  // creator's own mask is put back right after.
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &old);
  int rc = ::pthread_create(&t, &attr, thread_main, a);
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  ::pthread_attr_destroy(&attr);
  if (rc != 0) {
    // No thread exists to free the block in this case.
    delete a;
    return -1;
  }
  // Highest priority of the thread's policy; refused without privileges, and
  // the relay still works then.
  sched_param sp{};
  int policy = SCHED_OTHER;
  if (::pthread_getschedparam(t, &policy, &sp) == 0) {
    sp.sched_priority = ::sched_get_priority_max(policy);
    ::pthread_setschedparam(t, policy, &sp);
  }
  return 0;
}

long handle_read(long handle, void* buf, std::size_t n) {
  ssize_t r;
  do r = ::read(static_cast<int>(handle), buf, n);
  while (r < 0 && errno == EINTR);
  return r;
}

long handle_write(long handle, const void* buf, std::size_t n) {
  ssize_t r;
  do r = ::write(static_cast<int>(handle), buf, n);
  while (r < 0 && errno == EINTR);
  return r;
}

void sleep_ms(int ms) {
  // 2500 ms becomes 2 s and 500000000 ns. An interrupted nanosleep stores the remaining time in
  // ts, so the loop sleeps only the rest.
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

int process_id() { return static_cast<int>(::getpid()); }

int relay_signal(int record_signo) { return record_signo == 21 ? SIGINT : record_signo; }

namespace {
void set_simple(int sig, void (*h)(int), sig_disposition* prev) {
  struct sigaction sa {};
  sa.sa_handler = h;
  sigemptyset(&sa.sa_mask);
  ::sigaction(sig, &sa, prev);
}
}  // namespace

void signal_ignore(int sig, sig_disposition* prev) { set_simple(sig, SIG_IGN, prev); }

void signal_default(int sig, sig_disposition* prev) { set_simple(sig, SIG_DFL, prev); }

void signal_set(int sig, const sig_disposition& d) { ::sigaction(sig, &d, nullptr); }

bool signal_is_ignored(const sig_disposition& d) {
  // With SA_SIGINFO set, the handler is held in sa_sigaction, so sa_handler may be compared only
  // without that flag.
  return !(d.sa_flags & SA_SIGINFO) && d.sa_handler == SIG_IGN;
}

int raise_signal(int sig) { return ::kill(::getpid(), sig); }
