/*
 * Forks a child that runs the row and sends its result back through a pipe as JSON text. The
 * child's memory is its own copy, so that text is all that returns. The parent reads to the end,
 * reaps the child, then rebuilds the BenchResult.
 */
#include "tools/bench/isolated.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <nlohmann/json.hpp>

namespace {

// write may take only part of the text, so the rest is offered again from where it stopped.
void writeAll(int fd, const std::string& s) {
  for (size_t done = 0; done < s.size();) {
    const ssize_t n = write(fd, s.data() + done, s.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

std::string readAll(int fd) {
  std::string s;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
  return s;
}

}  // namespace

BenchResult runIsolated(const std::string& name, const std::function<BenchResult()>& row) {
  BenchResult r;
  r.name = name;
  int fds[2];
  if (pipe(fds) != 0) {
    r.error = "no pipe for the row's process";
    return r;
  }
  std::fflush(stdout);  // or the child prints what is buffered a second time
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    r.error = "the row's process could not start";
    return r;
  }
  if (pid == 0) {
    close(fds[0]);
    const BenchResult b = row();
    nlohmann::json checks = nlohmann::json::array();
    for (const BenchCheck& c : b.checks) checks.push_back({{"what", c.what}, {"value", c.value}, {"limit", c.limit}});
    writeAll(fds[1], nlohmann::json{{"name", b.name}, {"median", b.medianMs}, {"p99", b.p99Ms}, {"max", b.maxMs},
                                    {"baseline", b.baselineMs}, {"note", b.note}, {"checks", checks}, {"error", b.error}}
                         .dump());
    close(fds[1]);
    std::fflush(stdout);
    std::fflush(stderr);
    // _exit skips the exit handlers and static destructors copied from the parent; it flushes
    // nothing, hence the flushes above.
    _exit(0);
  }
  // The parent's own write end must go first, or readAll would never see the end of the pipe.
  // Reading must also come before waitpid: a child blocked on a full pipe could not exit.
  close(fds[1]);
  const std::string text = readAll(fds[0]);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // With exceptions off, bad or empty text gives a discarded value, which is_object() rejects.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !j.is_object()) {
    r.error = WIFSIGNALED(status) ? "the row's process died of signal " + std::to_string(WTERMSIG(status))
                                  : "the row's process ended without a result";
    return r;
  }
  r.name = j.value("name", name);
  r.medianMs = j.value("median", 0.0);
  r.p99Ms = j.value("p99", 0.0);
  r.maxMs = j.value("max", 0.0);
  r.baselineMs = j.value("baseline", 0.0);
  r.note = j.value("note", "");
  for (const auto& c : j.value("checks", nlohmann::json::array()))
    r.checks.push_back({c.value("what", ""), c.value("value", 0.0), c.value("limit", 0.0)});
  r.error = j.value("error", "");
  return r;
}

double peakRowMemoryMiB() {
  rusage ru{};
  getrusage(RUSAGE_CHILDREN, &ru);
  // Linux gives ru_maxrss in KiB, so 524288 reads as 512 MiB. Only children already waited for
  // count.
  return ru.ru_maxrss / 1024.0;
}
