// The firm's ZUS options ("ZUS", Q5PAZU.DBF): the folder of the ZUS payer
// program and the choices of the owners' and employees' ZUS settlements.
// The archives, the payer-file exports and the modules read the same record.
#pragma once
#include <cstdint>

struct ParamTable;

struct ZusOptionsRecord {
  char payerFolder[79];      // 1: folder of the ZUS payer program (78 characters)
  char option26;             // 26
  char option27;             // 27
  char option51;             // 51
  int32_t choice28;          // 28
  int32_t choice44;          // 44
  int32_t choice47;          // 47
  int32_t choice49;          // 49
  int32_t choice50;          // 50
  double rateTo2018;         // 52: rate of the periods up to March 2018
  double rateFrom2018;       // 55: rate of the periods from April 2018
  double option2;            // 2
  double option56;           // 56: read once to move into option 2, then 0
  char date57[9];            // 57: a date CCYYMMDD
  // Not stored: the rate in use (option 55 after loading).
  double rateInUse;
};
extern ZusOptionsRecord ZusOptions;

int OpenZusOptions(ParamTable* table, int mode);
// Reads every option with its default (a new store fills itself); 0, or -1.
int LoadZusOptions();
// Writes every option back; 0, or -1.
int SaveZusOptions();
// Makes the payer folder (option 1, trimmed) current; a missing folder is
// not created.  0 when it is set and current, else non-zero.
int ChangeToPayerFolder();
