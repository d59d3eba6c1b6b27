/*
 * Starts a program with posix_spawnp, empty input and one file for output and errors, then waits
 * for it to end; TemporaryFolder makes a unique folder with mkdtemp and removes it with its
 * contents when destroyed.
 */
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <system_error>

#include "sspack_error.h"

extern char** environ;

namespace {

// posix_spawn's file actions, released on every path.
class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  if (arguments.empty()) return -1;
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  // argv must end with a null pointer.
  argv.push_back(nullptr);
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  const std::string out = output.empty() ? std::string("/dev/null") : output.string();
  // An existing output file is truncated; mode 0600 applies only when it is created.
  posix_spawn_file_actions_addopen(actions.get(), 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Added after the open of descriptor 1, so errors share that file and its offset.
  posix_spawn_file_actions_adddup2(actions.get(), 1, 2);
  pid_t pid = 0;
  // argv[0] is looked up on the PATH; a nonzero result means nothing was started.
  if (posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A wait interrupted by a signal is retried.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A program ended by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sspack-XXXXXX").string();
  // mkdtemp replaces the Xs in the string's own buffer.
  if (!mkdtemp(pattern.data())) throw SspackError("cannot make a temporary folder: " + std::generic_category().message(errno));
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // Errors are ignored so that the destructor never throws.
  std::filesystem::remove_all(path_, ignored);
}
