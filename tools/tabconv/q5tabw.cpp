// Carries the report-layout table over from one year's version to the next.
#include "tools/tabconv/tabw_screen.h"

int main(int argc, char** argv) { return Q5TabwRun(argc, argv); }
