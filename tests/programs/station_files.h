// The files by which a station started by a test tells that it is ready and
// learns that it is to stop.
#pragma once
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace station {

// Waits until the file exists, 20 s at most of real time (also in a station
// that runs the virtual clock); false when it did not appear.
inline bool WaitForFile(const char* name) {
  for (int i = 0; i < 20000; ++i) {
    if (std::filesystem::exists(name)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Makes an empty file of that name.
inline void Touch(const char* name) {
  if (FILE* f = std::fopen(name, "w")) std::fclose(f);
}

}  // namespace station
