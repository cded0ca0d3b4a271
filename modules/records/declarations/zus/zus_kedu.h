// The KEDU file of a monthly ZUS settlement of the payroll for the ZUS
// payer program: the ZUSDRA declaration with the persons' documents
// ZUSRCA, ZUSRSA and (up to layout 3) ZUSRZA, from the rows the generation
// stored for the current report row of Q5ZUSR; platnik.rep of the taxpayer
// (Q5PAWL) beside it.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct KeduPayer;

// The payer of the file from the taxpayer record.
KeduPayer PayrollKeduPayer();

// The file of the current report in the export folder (ZUS option 1):
// "ZUS <year>-<month>_<number> <NIP> pracownicy.xml".  0; -1 when the
// folder cannot be entered or the file created, or a document failed (the
// file is then removed); kKeduRefused, nothing written anywhere, after a
// warning naming what to mend: the payer's identification is incomplete
// (CheckZusPayerData) or a budget-financed owner has no title code for his
// budget block.
enum : int { kKeduRefused = -2 };
int ExportKeduFile();
// The file's name for the current report row.
std::string ZusKeduFileName();

// The documents a report writes, with their numbers: ZUSDRA always, ZUSRCA,
// ZUSRSA, ZUSRZA (layouts 1 to 3 only) and ZUSRPA by the report's flags.
enum ZusKeduDocument { kKeduDra, kKeduRca, kKeduRsa, kKeduRza, kKeduRpa };
struct ZusKeduEntry {
  ZusKeduDocument document;
  int id;
};
std::vector<ZusKeduEntry> ZusKeduDocuments(bool rca, bool rsa, bool rza, bool rpa, int version);

// Block II of every document.
void WriteKeduPayerBlock();
// The documents of the current report; 0 or a negative engine status.
int WriteZusDraDocument(int month, int number, int version, int id);
int WriteZusRcaDocument(int month, int number, int id, int version);
int WriteZusRsaDocument(int month, int number, int id);
int WriteZusRzaDocument(int month, int number, int id);

// ZUSRPA: the persons' amounts of earlier years from Q5ZUSZ (open; the
// export opens it before the file for a report with RMA), each person's KER pairs (TYP "1") in B and
// KWY pairs (TYP "2") in C, newest year first, three pairs a part; a person
// with more continues in further III blocks, the block ids running on
// across persons. A report whose persons have no amounts gets no document
// (KEDU requires a person block). 0 or a negative engine status.
int WriteZusRpaDocument(int month, int number, int id);
// The pairs of one person and how far each list has been written.
struct ZusRpaPairs {
  std::vector<std::pair<int, double>> ker, kwy;  // (year, amount)
  std::size_t kerAt = 0, kwyAt = 0;
};
// Block III `block` of the current person row from where its lists
// stopped; 1 when pairs are left for a further block, else 0.
int WriteZusRpaPersonBlock(int block, ZusRpaPairs* pairs);
// "p<n>".
std::string ZusPElementName(int n);
