// The per-user value store that stands in for the registry of the current
// user: one small key=value file under the user's XDG configuration folder
// ($XDG_CONFIG_HOME, or ~/.config), quillaner/registry.
//
// The file holds sections "[key path]" and under each one line per value,
// "name=type:data", with the bytes of names and data outside printable
// ASCII (and % = [ ] #) written as %HH.  It is readable by its owner only,
// since it holds a session identifier, and it is replaced whole on every
// save (a new file renamed over the old one), so that a reader never sees a
// half-written file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct RegValue {
  std::string name;
  uint32_t type = 0;  // numbered as the registry numbers value types
  std::string data;   // the value's bytes
};

struct RegKey {
  std::string path;  // relative to the user's root, '\' between levels
  std::vector<RegValue> values;
};

struct RegStore {
  std::vector<RegKey> keys;
};

// The store's file; "" when the user has no usable configuration folder.
std::string RegStorePath();
// Reads the whole store.  A missing file is an empty store.  false (and the
// error number) when the file exists but cannot be read.
bool RegLoad(RegStore* store, int* err);
// Writes the whole store, creating its folder when missing.  false (and the
// error number) on any failure; the previous file then stays as it was.
bool RegSave(const RegStore& store, int* err);

}  // namespace platform
