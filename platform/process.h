// Starting another program and waiting for it: by its absolute path, with
// an argument vector, in a given working folder; no shell and no search of
// the PATH, so nothing of the arguments is ever read as a command.
#pragma once
#include <string>
#include <vector>

namespace platform {

struct ProcessResult {
  bool started = false;  // false: see `error`
  int error = 0;         // errno of a failed start (ENOENT: no such program)
  int exitCode = -1;     // the program's exit code; -1 when killed by a signal
};

// Runs `path` with `args` (args[0] is the program's own name) in `folder`
// and waits until it ends.
ProcessResult RunProgram(const std::string& path, const std::vector<std::string>& args, const std::string& folder);

}  // namespace platform
