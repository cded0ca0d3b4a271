// The option readers the table catalogue relies on: the main options of
// the station (working year, contractors folder) and the register options
// (cash-register code of the cash-book numbering).  Each deliverable keeps
// its own copy of the records, filled by its own call of the loader.
#pragma once
#include <cstdint>

struct ParamTable;

// The main options, read from the station's main-options store ("OPCJE
// GŁÓWNE") before any table is opened.
struct MainOptionsRecord {
  int32_t workingYear;            // option 3; default the current year
  char sharedContractors;         // option 71: 'T' the contractors live in a common folder
  char sharedContractorsDir[35];  // option 72: that folder (34 characters, blank padded)
};
extern MainOptionsRecord MainOptions;

// The register options ("EWIDENCJE") the catalogue reads.
struct RegisterOptionsRecord {
  char cashRegisterCode[5];  // option 34: 4 characters, blank padded
};
extern RegisterOptionsRecord RegisterOptions;

// 0 when the main options were read; -1 when the store cannot be opened
// (the record then stays as it was) or a read failed.  Sets the
// environment's workingYear and keyboardMode (3) and closes the store.
int LoadMainOptions();
// 0, or -1 when the register-options store cannot be opened or read.
int LoadRegisterOptions();
// The stores of these options opened for a reading or writing pass.
int OpenMainOptions(ParamTable* table, int mode);
int OpenRegisterOptions(ParamTable* table, int mode);
