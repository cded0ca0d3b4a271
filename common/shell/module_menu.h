// What the feature modules' menus share: the key routine that drops keys
// typed ahead, the bar run again after '/', the loader and opener steps of
// the items' chains, and the closing of every table an item left open.
#pragma once
#include <initializer_list>

struct TableBinding;

// One key read; any further key typed ahead is dropped, so that it is not
// carried into the next screen.
int ModuleMenuKeyRoutine();
// The bar laid out on one row and run again for as long as it answers '/'.
void RunModuleBar(int bar);

// A loader or opener of an item's chain: 0 when it succeeded.
using ModuleStep = int (*)();
// The steps in order, stopping at the first that fails: true when all did.
bool RunModuleSteps(std::initializer_list<ModuleStep> steps);
int MainOptionsStep();
int RegisterOptionsStep();
int StockParamsStep();
int AccountsStep();

// Every table closed (d4close_all) and the bindings' handles cleared.
void CloseModuleTables(TableBinding* const* bindings, int count);
