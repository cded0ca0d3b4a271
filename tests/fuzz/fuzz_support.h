// What every fuzz target shares: one environment per process in a private
// folder that is both the current folder and the data root, and windows
// that answer at once, so that no input can make a target wait for a key.
//
// An engine fatal exit is turned into an abort with the window's text on
// standard error, so that the fuzzer reports it with the stack of the call
// that ended the program: a damaged file must never end the program.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct Environment;

namespace fuzz {

// Made on the first call: the folder ($TMPDIR or /tmp, removed when the
// process ends), the quiet windows and the environment.
Environment* Start();
// The private folder, with its trailing '/'.
const std::string& Folder();
// Writes the bytes as a file of the private folder.
void WriteBytes(const std::string& name, const uint8_t* data, std::size_t size);
// Removes every file below the private folder's subfolder `name` (made when
// missing) and makes it the current folder.
void EnterCleanFolder(const std::string& name);
// Takes a value read, so that no read is left out as unused.
void Keep(long value);
// Empties the error log now and then: readers log what they refuse, and a
// run of hours must not fill the disk.
void TrimLog();

}  // namespace fuzz
