/*
 * Runs child programs through posix_spawnp, either reading their output through a pipe until they
 * end or leaving them to run on. The ids of the second sort are kept in one process-wide list,
 * which is swept for finished children before each new detached start.
 */
#include "programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace host {

namespace {

constexpr std::size_t kMostOutput = 64 * 1024;

std::vector<pid_t>& started() {
  static std::vector<pid_t> pids;
  return pids;
}

std::vector<char*> argumentVector(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow the caller's strings, which must outlive the spawn call.
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Starts the program with standard input from /dev/null and standard output to `outputFd`
// (or inherited when < 0). Returns the child's id, or -1.
pid_t spawn(const std::vector<std::string>& arguments, int outputFd, int closeInChild) {
  if (arguments.empty() || arguments[0].empty()) return -1;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The copy dup2 makes on standard output survives the exec; the pipe's own descriptors are
  // close-on-exec.
  if (outputFd >= 0) posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  if (closeInChild >= 0) posix_spawn_file_actions_addclose(&actions, closeInChild);
  std::vector<char*> argv = argumentVector(arguments);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

}  // namespace

std::optional<std::string> runAndRead(const std::vector<std::string>& arguments) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = spawn(arguments, pipeFds[1], pipeFds[0]);
  // The parent has to drop its write end: while a copy of it is open, read reports no end of file
  // and the loop below would not finish.
  close(pipeFds[1]);
  if (pid < 0) {
    close(pipeFds[0]);
    return std::nullopt;
  }
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    // Past the limit the output is still read but dropped, so the child cannot block on a full
    // pipe. With 65000 bytes kept and 4096 just read, 536 are appended.
    if (output.size() < kMostOutput) output.append(buffer, std::min<std::size_t>(got, kMostOutput - output.size()));
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal counts as a failure too, and its output is dropped.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

bool startDetached(const std::vector<std::string>& arguments) {
  reapStartedPrograms();
  const pid_t pid = spawn(arguments, -1, -1);
  if (pid < 0) return false;
  started().push_back(pid);
  return true;
}

void reapStartedPrograms() {
  auto& pids = started();
  pids.erase(std::remove_if(pids.begin(), pids.end(),
                            [](pid_t pid) {
                              int status = 0;
                              // WNOHANG gives 0 while the child still runs, so just those ids stay
                              // in the list.
                              return waitpid(pid, &status, WNOHANG) != 0;  // exited, or not ours any more
                            }),
             pids.end());
}

}  // namespace host
