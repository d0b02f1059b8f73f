// Runs the driver on damaged copies of problem files: each one cut at every
// segment boundary and at random offsets, in its own encoding and (for text
// files) every binary one, and with header fields set to edge and random
// values. A case fails when the run dies by a signal, prints a sanitizer
// report, outlives the time limit, or exits 0 without a complete solution
// file. --write DIR only writes the cases (fuzz seeds) instead of running them.
//   truncation_sweep [--xpress BIN] [--seed S] [--random N] [-j N] [--timeout SEC]
//                    [--out DIR] [--write DIR [--sample N]] file.nl... [-- driver keyword...]
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "reader/support/nl_convert.h"
#include "sweep/sol_complete.h"

namespace {

struct test_case {
  std::string name;  // file, form and damage
  std::string bytes;
};

constexpr int header_lines = 10;
const char segment_letters[] = "CODVLFSbrkJGxd";

// Offsets just past each header line, then of every segment's first line.
std::vector<std::size_t> text_boundaries(const std::string& t) {
  std::vector<std::size_t> at;
  std::size_t pos = 0;
  for (int line = 0; pos < t.size(); ++line) {
    if (line >= header_lines && std::strchr(segment_letters, t[pos]) && t[pos]) at.push_back(pos);
    std::size_t e = t.find('\n', pos);
    if (e == std::string::npos) break;
    pos = e + 1;
    if (line < header_lines) at.push_back(pos);
  }
  return at;
}

std::size_t header_end(const std::string& t) {
  std::size_t pos = 0;
  for (int line = 0; line < header_lines && pos < t.size(); ++line) {
    std::size_t e = t.find('\n', pos);
    if (e == std::string::npos) return t.size();
    pos = e + 1;
  }
  return pos;
}

// Every header field (a run of digits after a space, or after the letter and
// option count on the first line) replaced by edge values and one random one.
void header_variants(const std::string& base, const std::string& name, std::mt19937_64& rng,
                     std::vector<test_case>& out) {
  const std::size_t end = header_end(base);
  int field = 0;
  for (std::size_t i = 1; i < end; ++i) {
    if (base[i] == '#') {  // comment to the end of the line
      i = base.find('\n', i);
      if (i == std::string::npos || i >= end) break;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(base[i]))) continue;
    std::size_t j = i;
    while (j < end && std::isdigit(static_cast<unsigned char>(base[j]))) ++j;
    const long long v = std::atoll(base.substr(i, j - i).c_str());
    const long long values[] = {0,
                                1,
                                -1,
                                v - 1,
                                v + 1,
                                INT_MAX,
                                INT_MIN,
                                100000000000LL,
                                static_cast<long long>(rng() % 1000)};
    for (long long nv : values) {
      if (nv == v) continue;
      out.push_back({name + ".field" + std::to_string(field) + "=" + std::to_string(nv),
                     base.substr(0, i) + std::to_string(nv) + base.substr(j)});
    }
    ++field;
    i = j;
  }
}

std::vector<test_case> cases_of(const std::string& path, unsigned random_cuts,
                                std::mt19937_64& rng) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string name = path.substr(path.find_last_of('/') + 1);
  name = name.substr(0, name.rfind(".nl"));
  std::vector<test_case> out;
  if (text.empty()) return out;

  // (form name, bytes, segment boundaries in that form)
  struct form {
    std::string name, bytes;
    std::vector<std::size_t> cuts;
  };
  std::vector<form> forms;
  if (text[0] == 'g') {
    const std::vector<std::size_t> cuts = text_boundaries(text);
    forms.push_back({"text", text, cuts});
    for (const binary_form& b : binary_forms) {
      form f{b.name, "", {}};
      try {
        f.bytes = text_to_binary(text, b);
        // A cut text file converts to the same cut of the binary one.
        for (std::size_t c : cuts) f.cuts.push_back(text_to_binary(text.substr(0, c), b).size());
      } catch (const std::exception&) {
        continue;
      }
      forms.push_back(f);
    }
  } else {
    forms.push_back({"file", text, {}});
    const std::size_t h = header_end(text);
    for (std::size_t c : text_boundaries(text.substr(0, h))) forms.back().cuts.push_back(c);
  }
  for (const form& f : forms) {
    const std::string base = name + "." + f.name;
    for (std::size_t c : f.cuts)
      if (c < f.bytes.size())
        out.push_back({base + ".cut" + std::to_string(c), f.bytes.substr(0, c)});
    for (unsigned k = 0; k < random_cuts; ++k) {
      const std::size_t c = rng() % f.bytes.size();
      out.push_back({base + ".cut" + std::to_string(c), f.bytes.substr(0, c)});
    }
    // Header values: in the text form and one binary form, which share the header.
    if (f.name == "text" || f.name == "b" || f.name == "file")
      header_variants(f.bytes, base, rng, out);
  }
  return out;
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An error report; not the warning of an allocation that failed by choice
// (allocator_may_return_null), which the driver reports itself.
bool sanitizer_report(const std::string& err) {
  for (std::size_t at = 0; (at = err.find("ERROR: ", at)) != std::string::npos; ++at) {
    const std::size_t end = err.find('\n', at);
    if (err.substr(at, end - at).find("Sanitizer") != std::string::npos) return true;
  }
  return err.find("runtime error:") != std::string::npos;
}

struct slot {
  pid_t pid = -1;
  std::size_t index = 0;
  std::chrono::steady_clock::time_point start;
  std::string dir;
};

}  // namespace

int main(int argc, char** argv) {
  std::string xpress = "build/xpress", out_dir = "sweep-out", write_dir;
  unsigned long seed = 1, random_cuts = 20, jobs = 8, sample = 0;
  double timeout = 60;
  std::vector<std::string> files, keywords;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--xpress")
      xpress = value();
    else if (a == "--seed")
      seed = std::stoul(value());
    else if (a == "--random")
      random_cuts = std::stoul(value());
    else if (a == "-j")
      jobs = std::stoul(value());
    else if (a == "--timeout")
      timeout = std::stod(value());
    else if (a == "--out")
      out_dir = value();
    else if (a == "--write")
      write_dir = value();
    else if (a == "--sample")
      sample = std::stoul(value());
    else if (a == "--") {
      keywords.assign(argv + i + 1, argv + argc);
      break;
    } else
      files.push_back(a);
  }
  if (jobs < 1) jobs = 1;

  std::mt19937_64 rng(seed);
  std::vector<test_case> cases;
  std::set<std::string> seen;  // a random cut may repeat a boundary
  for (const std::string& f : files) {
    for (test_case& c : cases_of(f, unsigned(random_cuts), rng))
      if (seen.insert(c.name).second) cases.push_back(std::move(c));
  }
  if (!write_dir.empty()) {
    mkdir(write_dir.c_str(), 0755);
    if (sample && sample < cases.size()) {
      std::shuffle(cases.begin(), cases.end(), rng);
      cases.resize(sample);
    }
    for (const test_case& c : cases) write_file(write_dir + "/" + c.name + ".nl", c.bytes);
    std::printf("%zu cases written to %s\n", cases.size(), write_dir.c_str());
    return 0;
  }

  char tmpl[] = "/tmp/sweep_XXXXXX";
  if (!mkdtemp(tmpl)) return 2;
  const std::string work = tmpl;
  std::vector<slot> slots(jobs);
  for (std::size_t k = 0; k < jobs; ++k) {
    slots[k].dir = work + "/w" + std::to_string(k);
    mkdir(slots[k].dir.c_str(), 0700);
  }
  std::map<std::string, int> counts;
  std::size_t next = 0, running = 0, failed = 0;

  auto finish = [&](slot& s, int status, bool hung) {
    const test_case& c = cases[s.index];
    std::string kind;
    const std::string err = read_all(s.dir + "/err");
    if (hung)
      kind = "hang";
    else if (WIFSIGNALED(status))
      kind = "signal " + std::to_string(WTERMSIG(status));
    if (sanitizer_report(err))
      kind = kind.empty() ? "sanitizer report" : kind + ", sanitizer report";
    if (kind.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      if (!sol_complete(c.bytes, read_all(s.dir + "/p.sol")))
        kind = "exit 0, incomplete solution file";
    }
    ++counts[!kind.empty()       ? kind
             : WIFEXITED(status) ? "ok, exit " + std::to_string(WEXITSTATUS(status))
                                 : "ok"];
    if (!kind.empty()) {
      ++failed;
      const std::string keep = out_dir + "/" + c.name;
      mkdir(out_dir.c_str(), 0755);
      mkdir(keep.c_str(), 0755);
      write_file(keep + "/stub.nl", c.bytes);
      write_file(keep + "/stderr.txt", err);
      write_file(keep + "/stdout.txt", read_all(s.dir + "/out"));
      std::string first = err.substr(0, err.find('\n'));
      std::printf("FAIL %s: %s  (%s)  %s\n", c.name.c_str(), kind.c_str(), keep.c_str(),
                  first.substr(0, 160).c_str());
      std::fflush(stdout);
    }
    s.pid = -1;
    --running;
  };

  while (next < cases.size() || running > 0) {
    for (slot& s : slots) {
      if (s.pid >= 0 || next >= cases.size()) continue;
      s.index = next++;
      write_file(s.dir + "/p.nl", cases[s.index].bytes);
      unlink((s.dir + "/p.sol").c_str());
      s.start = std::chrono::steady_clock::now();
      const pid_t pid = fork();
      if (pid == 0) {
        setpgid(0, 0);
        if (chdir(s.dir.c_str()) != 0) _exit(127);
        int o = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(o, 1);
        dup2(e, 2);
        std::vector<std::string> args = {"xpress", "p", "-VORN"};
        args.insert(args.end(), keywords.begin(), keywords.end());
        std::vector<char*> av;
        for (std::string& x : args) av.push_back(x.data());
        av.push_back(nullptr);
        execv(xpress.c_str(), av.data());
        _exit(127);
      }
      s.pid = pid;
      ++running;
    }
    int status = 0;
    const pid_t r = waitpid(-1, &status, WNOHANG);
    if (r > 0) {
      for (slot& s : slots)
        if (s.pid == r) {
          kill(-r, SIGKILL);  // children the run left behind
          finish(s, status, false);
        }
      continue;
    }
    const auto now = std::chrono::steady_clock::now();
    for (slot& s : slots)
      if (s.pid >= 0 && std::chrono::duration<double>(now - s.start).count() > timeout) {
        kill(-s.pid, SIGKILL);
        waitpid(s.pid, &status, 0);
        finish(s, status, true);
      }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::string cleanup = "rm -rf '" + work + "'";
  if (std::system(cleanup.c_str()) != 0)
    std::fprintf(stderr, "could not remove %s\n", work.c_str());
  std::printf("%zu cases:", cases.size());
  for (const auto& [k, n] : counts) std::printf("  %s %d", k.c_str(), n);
  std::printf("\n");
  return failed ? 1 : 0;
}
