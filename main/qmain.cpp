// The main program: opens the log, creates the environment, runs the
// screens, and leaves through " Zakończ ".
#include "main/main_program.h"

int main(int argc, char** argv) { return QmainRun(argc, argv); }
