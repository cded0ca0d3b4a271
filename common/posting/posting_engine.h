// The posting engine: one prepared request turned into one entry of the
// revenue and expense ledger (Q5DANE, "KSIĘGA") or of the lump-sum revenue
// register (Q5RYCZ up to 2021, Q5RYPR from 2022) of the request's year.
//
// Every poster fills one PostingRequest, makes it CurrentPostingRequest and
// calls PostToBook or PostToRevenueRegister.  The engine numbers the entry
// (inside the table lock of the append), shows it in "KSIĘGOWANIE" for the
// user to check and complete, recognises an entry posted before (the
// identifier the caller kept) and offers it again in "POWTÓRNE
// KSIĘGOWANIE", writes it and marks the month totals stale.  It knows
// nothing of documents: the caller stores entryNumber, entryRecord and
// entryDate in its document when `written` is 1.
#pragma once
#include <cstdint>

// Slots of PostingRequest::bookAmounts (ledger columns).
enum BookAmountSlot : int { kBookPsp, kBookPop, kBookZak, kBookUbo, kBookWyn, kBookInn, kBookSlots };
// Slots of PostingRequest::flatRateAmounts (lump-sum register columns); the
// second rental slot is only for the layouts before 2022.
enum FlatRateSlot : int {
  kFlatHan, kFlatPro, kFlatUsl, kFlatRent, kFlatNie, kFlatKom, kFlatZdr, kFlatUin, kFlatWza, kFlatRent2,
  kFlatSlots,
};
// Party lines: NA1 to NA4, MIA, UL1, UL2.
enum : int { kPartyLines = 7, kRequestTextSize = 81, kNote15Size = 23 };

struct PostingRequest {
  int32_t entryNumber;                 // out: LPO of the entry written or re-posted
  char postingDate[9];                 // in: CCYYMMDD; blank month or day are defaulted
  char entryDate[9];                   // out: the date written (ledger DAT; register DAT)
  char paidMark;                       // in: 'T' / 'N' (anything else becomes 'T')
  char issueDate[9];                   // in: DWF
  char paymentDate[9];                 // in: DNF
  double cashBase;                     // in: KNF
  char cashMark;                       // in: KAS ('T' cash method, ' ' else)
  int32_t sourceKind;                  // in: ZRK
  int32_t listNumber;                  // in: NLP
  int32_t entryRecord;                 // in: REC of the entry to re-post (0 new); out: REC written
  int32_t sourceRecord;                // in: REW
  int32_t year, month, day;            // engine: the entry's date
  int32_t latestMonth;                 // engine: month of the latest entry (1 when empty)
  int32_t written;                     // out: 1 an entry was appended or rewritten
  char useAccounts;                    // in: non-zero: the form asks the account (KON)
  char annulMark;                      // in: ANU
  double flatRateAmounts[kFlatSlots];  // in: register amounts (FlatRateSlot)
  double bookAmounts[kBookSlots];      // in: ledger amounts (BookAmountSlot)
  int32_t dueDay;                      // in: REL, a day number (date4long), 0 none
  char note15[kNote15Size];            // in: ledger K15, register UW1
  char number[kRequestTextSize];       // in: NUM (leading blanks dropped)
  char partyLines[kPartyLines][kRequestTextSize];
  char description1[kRequestTextSize]; // in: OP1 / UW2; a first byte 1 keeps the entry's text
  char description2[kRequestTextSize]; // in: OP2; the same rule
};

// The request the engine works on (module-wide; set by the poster).
extern PostingRequest* CurrentPostingRequest;

// Posts CurrentPostingRequest into the ledger of the year of its
// postingDate.  `quiet` 1 (batch posting) shows neither "KSIĘGOWANIE" nor
// the form; the re-post window and the zero-value question still appear.
// 0 when the call ended in order (`written` tells whether an entry was
// written), -1 when a table could not be opened, read or written.
int PostToBook(int quiet);
// The same for the lump-sum register; from 2022 the rent of the year is
// split again between the two rent rates after the write.
int PostToRevenueRegister(int quiet);
// While one lives (a batch posting), the split that follows each posting
// into the lump-sum register from 2022 is left for later and run once per
// year's register when the last one goes.  The split of a year depends only
// on the entries it ends with (and no posting shows another entry's split:
// the re-post window shows its whole rent), so every entry gets what a
// split after each posting would have given it, and a batch of N documents
// walks the register once, not N times.
class HeldRentSplits {
 public:
  HeldRentSplits();
  ~HeldRentSplits();
  HeldRentSplits(const HeldRentSplits&) = delete;
  HeldRentSplits& operator=(const HeldRentSplits&) = delete;
};
// The month of the latest entry by date of the year's ledger / register
// (1 when empty), -1 when it cannot be opened.
int LastLedgerMonth(int year);
int LastRevenueRegisterMonth(int year);

// ---- what the posters share ---------------------------------------------------------

// The cash method's share of a payment: k = paidPln ÷ (base × rate), the
// document's base taken into złoty at the posting rate so that both sides
// are in one currency; 1 when that base is 0, at most 1.
double CashPaymentShare(double paidPln, double base, double rate);
// Every book and lump-sum amount of the request (already in złoty) times
// k, rounded to 2 places.
void ApplyCashShare(PostingRequest* r, double k);

// Posting targets (the register option "Dokumenty księgować do").
enum : int { kTargetLedger = 1, kTargetRevenueRegister = 2 };

// An entry that a document wrote before its own write failed: in the book
// of `target` and of the request's year, the entries whose NUM and ZRK are
// the request's (the ledger's NA1 as well; for a cash posting REW and DNF
// too), walked in the book's number order; the identifier (REC) of the
// first one `claimed` answers 0 for (no document or payment of the poster
// names it).  0 none, -1 when the book cannot be opened or read.
int32_t FindUnclaimedEntry(const PostingRequest& r, int target,
                           int (*claimed)(int32_t entryRecord, const char* entryDate));
