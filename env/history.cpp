#include "env/history.h"

// The history table (Q5HIST.DBF) is opened through the environment's table
// definitions, which come with the table catalogue; until then no use is
// recorded, which is what a failed history write does anyway (the menu
// function runs all the same).
int LogMenuUse(int, const char*, int) { return -1; }
