// Adding, modifying and exporting a PIT-36 or PIT-36S return of the list:
// the entry action prepares a new return (or refreshes one) from the
// advance calculations of the working year and its attachments, runs the
// entry screen of the year's variant, saves on F2, asks for the ORD-ZU
// reasons of a correction, prints and offers the e-declaration.  The units
// come from the variant's record (pit36_variants.h).
#pragma once

struct Pit36ListContext;

// The module's message that a unit is not built yet.
void Pit36NotBuilt();

// " Dopisz " (action 0) and " Modyfikuj " (1) with Q5PDRR locked by the
// list.  0, or -3 when the list cannot be redrawn on the return afterwards.
int EditPit36Return(Pit36ListContext* context, int action);
// " Export ": the year's writer under the lock of Q5PDRR.
int ExportPit36Return();

// A new return of the list's person: four rows appended (its link number
// one above every other), filled from the person's card, an earlier return
// of the list (the 1 % transfer), the attachments and the advance tables,
// and computed.  The new return's rows stay current.  0, -1 when a row
// could not be appended (nothing is left of the return then).
int PrepareNewPit36Return(Pit36ListContext* context);
// The new return left with Esc: its attachment rows, its continuation rows
// and its return row marked deleted.
void DeleteNewPit36Return();

// Copy the figures of the person's advance calculations of the working
// year into the current return; `ask` non-zero (a modify) asks before a
// value that would change.
void FillPit36FromPitAdvances(char returnKind, int ask);
void FillPit36FromLinearAdvances(int ask);
void FillPit36FromRyczaltAdvances(int ask);
