// The health contribution of a month that an income-tax advance computed,
// written into the partner's last ZUS declaration of that month (Q5ZUWS of
// the working year): its base, the contribution, the income it came from
// and the form of taxation that computed it.  A declaration whose stored
// figures differ may get a correction declaration first.
#pragma once

struct ZusHealthEntry {
  int month;
  long partnerCode;   // the partner's record number (KOD)
  char pot;           // 'P' tax scale, 'L' linear, 'R' lump sum
  double base;        // PZD and WZD
  double contribution;  // NSP and KZ1
  double income;      // SWC
  // With the declaration current: 1 when its stored figures differ and the
  // user wants a correction declaration (the writer appends it and writes
  // into it), else 0.  Null: never.
  int (*askCorrection)(const ZusHealthEntry* entry);
  // More fields of the declaration written, or null.
  void (*extra)(const ZusHealthEntry* entry);
  void* user;
};

// Opens Q5ZUWS of the working year on its binding (what the binding held is
// put back), finds the partner's last declaration of the month and writes
// the entry into it; a partner whose title code begins with 0544 or 0545,
// or who is not health-insured (UZD 'N'), gets base and contribution 0, one
// whose code begins with 0580 or 0581 the base and a contribution of 0.
// The partners table stands on the partner.  0 written, 1 the partner has
// no declaration of the month (nothing changed), -1 the table did not open
// or the declaration could not be written.
int WriteHealthIntoZus(const ZusHealthEntry* entry);
