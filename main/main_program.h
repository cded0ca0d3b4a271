// Start-up and shutdown of the main program.
#pragma once

struct EngineSettings;

// The engine as the program's screens use it: tables shared with other
// stations, the block cache on, a lock asked for a few times before the
// wait window shows.
void StartProgramEngine(EngineSettings* settings);

// The whole life of the program; returns the process's exit code.
int QmainRun(int argc, char** argv);
