// Start-up and shutdown of the main program.
#pragma once

// The whole life of the program; returns the process's exit code.
int QmainRun(int argc, char** argv);
