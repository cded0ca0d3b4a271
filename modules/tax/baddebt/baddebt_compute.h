// The bad-debt relief corrections computed from the registers and the cash
// book: for every sales and purchase document of the working year and the
// three years before that stays unpaid past its waiting days, one
// correction row in the settlement period of its bad-debt date, and one
// payment row for each payment made after the check date.  Rows already
// reported in a declaration are never changed: they are withdrawn and
// replaced.
//
// The computation holds the bad-debt table locked whole for its run, and
// each year's registers and the cash book while it reads them, so that two
// stations computing at once leave every document's rows once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "modules/tax/baddebt/baddebt_table.h"

// Payment slots of a document: slot 0 what was paid up to the check date,
// slots 1-43 the later payments, slot 44 always empty.
constexpr int kBadDebtSlots = 45;
constexpr int kBadDebtMaxLater = 43;
constexpr int kBadDebtEmptySlot = 44;

struct BadDebtPayments {
  double amount[kBadDebtSlots] = {};
  char date[kBadDebtSlots][9] = {};
  int later = 0;        // later payments in slots 1..later
  bool anyRow = false;  // the document has a cash-book row
};

// What a document's rows are made of.
struct BadDebtDocument {
  int side = 0;          // kBadDebtSales, kBadDebtPurchases
  int year = 0;          // the register's year
  long record = 0;       // the document's record number in its register
  std::string name1, name2, address, nip, number;
  char issued[9] = "        ", due[9] = "        ";
  char badDebtDate[9] = "        ";
  BadDebtPeriod settlement;
  double gross = 0;
  double net[4] = {}, vat[4] = {};   // NEP NEO NES NEX, VAP VAO VAS VAX
  double netTotal = 0, vatTotal = 0;
  int share = 100;                   // USO
};

// A row of the document as the plan sees it.
struct BadDebtRowState {
  int32_t recno = 0;
  int status = 0;          // CDE
  bool reported = false;   // OKR not blank
  char date[9] = "        ";  // DZA
  int year = 0, period = 0;   // RDE, MDE
  double paidBefore = 0, paidLater = 0, gross = 0, base = 0;  // WTE, WPO, BRU, KNE
};

enum BadDebtSituation : int { kBadDebtPaidInFull, kBadDebtNoPayments, kBadDebtPartlyPaid, kBadDebtLaterPayment };
enum BadDebtAction : int { kBadDebtAdd, kBadDebtRefill, kBadDebtDelete, kBadDebtSetStatus, kBadDebtClear };

struct BadDebtStep {
  BadDebtAction action;
  int status;       // the CDE the row gets
  int slot;         // payment slot of an added or refilled row
  int32_t recno;    // the row a step other than add works on
  bool datedLike;   // an added empty row takes the date and period of `like`
  BadDebtRowState like;
};

// The working record of the corrections list and its computation.
struct BadDebtListState {
  int quarterly = 0;      // the VAT return kind is not 1
  int error = 0;
  int family = 0;         // of the calling VAT-7 list (0 VAT-7, 1 JPK)
  int scanYear = 0;
  BadDebtDocument document;
  BadDebtPayments payments;
  std::vector<BadDebtStep> plan;
  // The list's screen (baddebt_list.cpp).
  struct BadDebtScreen* screen = nullptr;
};

// Recomputes the rows of all documents of the working year and the three
// years before; 0, or -1 when it stopped on an error or could not lock the
// table.  Ends with "Koniec obliczania korekt." or "Obliczenia zostały
// przerwane z powodu błędów.".  The bad-debt table must be open.
int ComputeBadDebtCorrections(BadDebtListState* state);

// ---- the pieces (also for the tests) -------------------------------------------------

// The cash-book rows of a document (the cash book open): slot 0 what was
// paid up to the check date, at most the gross, and each later row in the
// next slot with its date.  The number of later payments, or 44 when the
// document has no cash-book row at all (more than 43 later payments give
// their count).
int CollectDocumentPayments(int side, int year, long record, const char* checkDate, double gross,
                            BadDebtPayments* payments);
// Cuts the later payments so that together they pay at most `remaining`.
void CapLaterPayments(BadDebtPayments* payments, double remaining);
// The rows of the document in the open table (order 1).
std::vector<BadDebtRowState> ReadDocumentRows(int side, int year, long record);
// Adds the steps of one situation to the plan; `claimed` are the rows an
// earlier later-payment step of the same plan took already.
void PlanBadDebtRows(const BadDebtDocument& document, const BadDebtPayments& payments, BadDebtSituation situation,
                     int slot, const std::vector<BadDebtRowState>& rows, std::vector<BadDebtStep>* plan,
                     std::vector<int32_t>* claimed);
// The steps for the payment rows dated after the check date on a day that
// is none of the later payments'; their number.
int PlanStalePaymentRows(const BadDebtDocument& document, const BadDebtPayments& payments,
                         const std::vector<BadDebtRowState>& rows, std::vector<BadDebtStep>* plan);
// Fills the record buffer of the open table as the row of the document for
// the slot (0 a correction row, else a payment row) with the status.
void FillBadDebtRow(const BadDebtDocument& document, const BadDebtPayments& payments, int slot, int status,
                    int quarterly);
// Carries the plan out on the open table (its caller flushes it once the
// run is over); 0, or -1 when an append failed.
int ApplyBadDebtPlan(const BadDebtDocument& document, const BadDebtPayments& payments,
                     const std::vector<BadDebtStep>& plan, int quarterly);
