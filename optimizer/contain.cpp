#include "optimizer/contain.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace opt {

void (*child_fault_hook)() = nullptr;
void (*incumbent_fault_hook)() = nullptr;

namespace {

constexpr double kGraceSeconds = 3.0;  // from the stop request to the kill

// ---- results on the wire: the same program on both ends, so raw values.
struct writer {
  std::string out;
  template <class T>
  void put(const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  // The count goes first as 64 bits, the width reader::get expects: three doubles take 8 + 24 = 32
  // bytes. Elements are copied raw, so T must be trivially copyable.
  template <class T>
  void put(const std::vector<T>& v) {
    put(static_cast<std::uint64_t>(v.size()));
    out.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
  }
};

struct reader {
  std::string_view in;
  // Once false it stays false, so a whole list can be unpacked and tested once at the end.
  bool ok = true;
  template <class T>
  void get(T& v) {
    if (in.size() < sizeof v) {
      ok = false;
      return;
    }
    std::memcpy(&v, in.data(), sizeof v);
    in.remove_prefix(sizeof v);
  }
  template <class T>
  void get(std::vector<T>& v) {
    std::uint64_t n = 0;
    get(n);
    // Dividing the remaining size keeps n * sizeof(T) from overflowing, and testing before resize
    // means a bad count allocates nothing.
    if (!ok || n > in.size() / sizeof(T)) {
      ok = false;
      return;
    }
    v.resize(n);
    if (n) std::memcpy(v.data(), in.data(), n * sizeof(T));  // data() may be null when empty
    in.remove_prefix(n * sizeof(T));
  }
};

template <class IO, class R>
void fields(IO& io, R& r) {
  io.get_or_put(r.lpstatus, r.mipstatus, r.simplex_iters, r.barrier_iters, r.nodes, r.mipsols,
                r.lpobj, r.mipobj, r.bestbound, r.have_lpsol, r.x, r.slack, r.dual, r.dj,
                r.have_mipsol, r.mipx, r.mipslack, r.have_basis, r.rowstat, r.colstat, r.found);
}

struct packing : writer {
  template <class... T>
  void get_or_put(const T&... v) {
    (put(v), ...);
  }
};
struct unpacking : reader {
  template <class... T>
  void get_or_put(T&... v) {
    (get(v), ...);
  }
};

// ---- records from the child: kind, length, payload.
enum : char { REC_MESSAGE = 'M', REC_INCUMBENT = 'I', REC_RESULTS = 'R' };

int g_record_fd = -1;  // in the child

// A pipe may take only part of the data, so the loop goes on where the last write ended. On an
// error other than EINTR the rest is dropped without a report.
void write_all(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
}

// The header is one kind byte and four length bytes. A message of type 1 with the text "hello" has
// a payload of 4 + 5 = 9 bytes and makes a record of 14.
void send_record(char kind, std::string_view payload) {
  std::string rec(1, kind);
  std::uint32_t len = static_cast<std::uint32_t>(payload.size());
  rec.append(reinterpret_cast<const char*>(&len), sizeof len);
  rec.append(payload);
  write_all(g_record_fd, rec.data(), rec.size());
}

// The child's message callback: each message becomes a record.
void relay_message(XPRSprob, void*, const char* msg, int len, int type) {
  if (type < 0) return;
  std::string payload(reinterpret_cast<const char*>(&type), sizeof type);
  payload.append(msg, static_cast<std::size_t>(len));
  send_record(REC_MESSAGE, payload);
}

}  // namespace

void publish_incumbent(const std::vector<double>& x) {
  if (g_record_fd < 0) return;
  send_record(REC_INCUMBENT,
              std::string_view(reinterpret_cast<const char*>(x.data()), x.size() * sizeof(double)));
  if (incumbent_fault_hook) incumbent_fault_hook();
}

namespace {

XPRSprob g_child_prob = nullptr;
// Only sets a flag: when body returns because of it, child_main still sends the results found so
// far.
void on_stop_signal(int) {
  if (g_child_prob) g_child_prob->stop.store(true);
}

[[noreturn]] void child_main(XPRSprob p, int rec, int out, int err,
                             const std::function<void()>& body) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  std::signal(SIGINT, SIG_IGN);  // the caller relays interrupts
  // Set before the handler is installed, because the handler reads it.
  g_child_prob = p;
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGUSR1, &sa, nullptr);
  ::dup2(out, 1);
  ::dup2(err, 2);
  // On a pipe stdout would be fully buffered, and a crash would lose the lines still held there.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  g_record_fd = rec;
  // After the fork these writes reach only the child's copy; the caller keeps its own callback and
  // log.
  p->cb = relay_message;
  p->cbdata = nullptr;
  p->log = nullptr;  // the caller writes the log
  if (child_fault_hook) child_fault_hook();
  try {
    body();
  } catch (...) {
    std::fputs("The engine ended with an exception.\n", stderr);
    std::fflush(stderr);
    ::_exit(3);
  }
  // _exit does not flush stdio, so buffered text has to go out here.
  std::fflush(stdout);
  std::fflush(stderr);
  packing w;
  fields(w, p->res);
  send_record(REC_RESULTS, w.out);
  ::_exit(0);
}

// ---- the caller's side.
struct stream {
  int fd;
  int type;  // message type of a printed line; 0 for the record pipe
  std::string buf;
  bool open = true;
};

// Clp's quadratic primal prints rows of asterisks: nothing to read there.
bool noise(std::string_view line) {
  return line.find_first_not_of("* \t\r") == std::string_view::npos;
}

// With "ab\ncd" in the buffer, "ab" is passed on and "cd" waits for its newline. At the end of the
// stream, all is true and "cd" goes out as it is.
void forward_lines(XPRSprob p, stream& s, bool all) {
  std::size_t nl;
  while ((nl = s.buf.find('\n')) != std::string::npos || (all && !s.buf.empty())) {
    std::string_view line(s.buf.data(), nl == std::string::npos ? s.buf.size() : nl);
    if (!noise(line)) say(p, s.type, line);
    s.buf.erase(0, nl == std::string::npos ? s.buf.size() : nl + 1);
  }
}

// Complete records leave the buffer; the results are kept for the end.
void take_records(XPRSprob p, stream& s, std::string& results, bool& have_results,
                  std::vector<double>& incumbent) {
  for (;;) {
    if (s.buf.size() < 5) return;
    std::uint32_t len;
    std::memcpy(&len, s.buf.data() + 1, sizeof len);
    if (s.buf.size() < 5 + static_cast<std::size_t>(len)) return;
    std::string_view payload(s.buf.data() + 5, len);
    if (s.buf[0] == REC_MESSAGE && len >= sizeof(int)) {
      int type;
      std::memcpy(&type, payload.data(), sizeof type);
      say(p, type, payload.substr(sizeof type));
    } else if (s.buf[0] == REC_INCUMBENT) {
      incumbent.resize(len / sizeof(double));
      if (!incumbent.empty())
        std::memcpy(incumbent.data(), payload.data(), incumbent.size() * sizeof(double));
    } else if (s.buf[0] == REC_RESULTS) {
      results.assign(payload);
      have_results = true;
    }
    s.buf.erase(0, 5 + static_cast<std::size_t>(len));
  }
}

bool make_pipe(int fds[2]) { return ::pipe2(fds, O_CLOEXEC) == 0; }

}  // namespace

child_outcome run_contained(XPRSprob p, stop_state& stop, const std::function<void()>& body) {
  child_outcome outcome;
  int rec[2], out[2], err[2];
  if (!make_pipe(rec)) return outcome;
  if (!make_pipe(out)) {
    ::close(rec[0]);
    ::close(rec[1]);
    return outcome;
  }
  if (!make_pipe(err)) {
    for (int fd : {rec[0], rec[1], out[0], out[1]}) ::close(fd);
    return outcome;
  }
  std::fflush(nullptr);  // or the child would print the caller's buffered text again
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(rec[0]);
    ::close(out[0]);
    ::close(err[0]);
    child_main(p, rec[1], out[1], err[1], body);
  }
  ::close(rec[1]);
  ::close(out[1]);
  ::close(err[1]);
  // The write ends had to be closed above: while the caller held them, read would never report the
  // end of a pipe.
  stream streams[3] = {{rec[0], 0, {}}, {out[0], 1, {}}, {err[0], 4, {}}};
  if (pid < 0) {
    for (stream& s : streams) ::close(s.fd);
    say(p, 4, "Cannot start the engine process: " + std::string(std::strerror(errno)));
    return outcome;
  }

  std::string payload;
  bool have_results = false, asked = false, killed = false;
  double asked_at = 0;
  char chunk[65536];
  for (;;) {
    pollfd fds[3];
    int n = 0;
    stream* which[3];
    for (stream& s : streams)
      if (s.open) {
        fds[n] = {s.fd, POLLIN, 0};
        which[n++] = &s;
      }
    if (n == 0) break;
    // The 50 ms timeout keeps the stop check below running while the child is silent.
    int ready = ::poll(fds, static_cast<nfds_t>(n), 50);
    for (int k = 0; ready > 0 && k < n; ++k) {
      // A closed far end can show as POLLHUP without POLLIN; the read must still happen to see the
      // end and close the stream.
      if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      stream& s = *which[k];
      ssize_t got = ::read(s.fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        s.open = false;
        ::close(s.fd);
        if (s.type) forward_lines(p, s, true);
        continue;
      }
      s.buf.append(chunk, static_cast<std::size_t>(got));
      if (s.type)
        forward_lines(p, s, false);
      else
        take_records(p, s, payload, have_results, outcome.incumbent);
    }
    if (!asked && stop.must_stop()) {
      ::kill(pid, SIGUSR1);
      asked = true;
      asked_at = now_seconds();
    } else if (asked && !killed && now_seconds() - asked_at > kGraceSeconds) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Results that arrived before the kill are not used, but the last published point is returned.
  if (killed) {
    outcome.end = child_end::killed;
    return outcome;
  }
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  // In the other cases end keeps its initial value, died: a signal, a non-zero status such as the
  // 3 after an exception, or missing or incomplete results.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && have_results) {
    unpacking r;
    r.in = payload;
    results res;
    fields(r, res);
    if (r.ok) {
      p->res = std::move(res);
      outcome.end = child_end::finished;
    }
  }
  return outcome;
}

}  // namespace opt
