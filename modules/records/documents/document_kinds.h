// What the accounting documents depend on, as data: the seven document
// types, the book columns of the tax book with the posting request's slot
// of each, and the lump-sum code lists by working year with each code's
// slot among the request's revenue amounts.  The position entry, the sums
// and the posting read these tables only.
#pragma once

#include "common/posting/posting_engine.h"

// The document types 1 to 7; 5 to 7 are the corrections of the ledger.
enum : int { kDocumentTypes = 7, kFirstCorrectionType = 5 };
inline bool IsCorrectionType(int type) { return type >= kFirstCorrectionType && type <= kDocumentTypes; }
// "1. WEWNĘTRZNY" ... ; entry 0 is blank, every entry padded to 25
// characters; the pick list (title pattern first, then the items, then
// null) of the types the book kind offers: all seven with the tax book,
// 1 to 4 with the revenue register.
const char* DocumentTypeText(int type);
const char* DocumentTypeShortText(int type);
const char* const* DocumentTypePickList(bool taxBook);
// The type's name without its "n. " prefix, trailing blanks cut.
const char* DocumentTypeName(int type);

// One column of the tax book.
struct BookColumn {
  const char* text;  // "1. TOWARY i MATERIAŁY", padded to 24
  BookAmountSlot slot;
};
inline constexpr int kBookColumns = 6;
const BookColumn& BookColumnOf(int column);  // 1 to 6
const char* const* BookColumnPickList();
// Whether a document type may take the column: 5 and 6 the expense columns
// 1 to 4, 7 the revenue columns 5 and 6, the others every column.
bool BookColumnAllowed(int type, int column);

// The lump-sum codes of a working year: the code's text and its slot among
// the request's revenue amounts (FlatRateSlot; -1 for a code summed into
// none).
struct FlatRateCode {
  const char* text;
  int slot;
};
struct FlatRateCodeList {
  int firstYear;            // the list holds from this year on
  int count;                // codes 1 .. count
  const FlatRateCode* codes;
  const char* const* pick;  // title pattern, the texts, null
};
const FlatRateCodeList& FlatRateCodesOfYear(int year);
// The code's slot in that year's list, -1 when the code has none.
int FlatRateSlotOf(int year, int code);
// The code's text in that year's list, blank when it has none.
const char* FlatRateCodeText(int year, int code);
