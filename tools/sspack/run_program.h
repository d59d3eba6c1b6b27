#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs a program found on the PATH with exactly these arguments: no shell reads them, so a file
// name is never split, expanded or taken for a command. Standard input is empty; standard output
// and errors go to `output` (or nowhere when it is empty). Returns the exit code, or -1 when the
// program could not be started or did not end normally.
int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& output = {});

// A folder of its own under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
