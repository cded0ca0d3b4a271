// Start-up and shutdown of the main program.
#pragma once

// The engine's settings of the program (StartProgramEngine) are the
// environment's, shared with the other programs of the suite.
#include "env/program_start.h"

// The whole life of the program; returns the process's exit code.
int QmainRun(int argc, char** argv);
