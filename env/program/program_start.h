// The start of a program of the suite: its data root taken from the command
// line, and the engine's settings its screens use.  The main program and the
// report-layout table converter start the same way.
#pragma once
#include <vector>

#include "env/program/environment.h"

// The start of a program of the suite with a data root: takes the option
// "--dane=KATALOG" (or "--dane KATALOG") out of the command line, makes the
// folder it names absolute (none: the default data root of the user), makes
// it with its missing parents and checks that it can be written, and names
// it with EnvChooseDataRoot.  `rest` receives the other arguments, the
// program's name first, followed by a null.  0, or 1 after the reason was
// written to standard error (`program` is the name the reason gives).
int EnvTakeDataRoot(int argc, char** argv, const char* program, std::vector<char*>* rest);
// Makes the data root the current folder, as a program once started in its
// own folder.  0, or 1 after the reason was written to standard error.
int EnvEnterDataRoot();

// The engine as the programs' screens use it: tables shared with other
// stations, the block cache on, a lock asked for a few times before the
// wait window shows.
void StartProgramEngine(EngineSettings* settings);
