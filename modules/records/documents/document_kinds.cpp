// The documents' types, book columns and lump-sum codes (see
// document_kinds.h).
#include "modules/records/documents/document_kinds.h"

#include <string>

#include "env/text/cp_literal.h"

namespace {

// The long texts padded to 25, the short ones to 16 (entry 0 blank).
const char* const kLong[] = {
    "                         ",   "1. WEWNĘTRZNY            "_cp, "2. KSIĘGOWY              "_cp,
    "3. DOSTAWY               ",   "4. WYKSIĘGOWANIA         "_cp, "5. ZMNIEJSZENIA KOSZTÓW  "_cp,
    "6. ZWIĘKSZENIA KOSZTÓW   "_cp, "7. ZWIĘKSZENIA PRZYCHODÓW"_cp,
};
// Cut to 16 characters, so the long names are abbreviated here. The index is the type number, as
// in kLong, and both arrays need kDocumentTypes + 1 entries because the accessors below check only
// against that constant.
const char* const kShort[] = {
    "                ",  "1. WEWNĘTRZNY   "_cp, "2. KSIĘGOWY     "_cp, "3. DOSTAWY      ",
    "4. WYKSIĘGOWANIA"_cp, "5. ZMNIE. KOSZT "_cp, "6. ZWIĘK. KOSZT "_cp, "7. ZWIĘK. PRZYCH"_cp,
};
// Entry 0 is an empty string rather than blanks, so an unknown type gives a name of length zero.
const char* const kNames[] = {"",           "WEWNĘTRZNY"_cp,           "KSIĘGOWY"_cp,
                              "DOSTAWY",    "WYKSIĘGOWANIA"_cp,        "ZMNIEJSZENIA KOSZTÓW"_cp,
                              "ZWIĘKSZENIA KOSZTÓW"_cp, "ZWIĘKSZENIA PRZYCHODÓW"_cp};
// Reuses the pointers of kLong, so kLong has to stay defined above it: statics of one source file
// are initialised in the order of their definition. The null ends the list.
const char* const kTaxBookTypes[] = {"                         ", kLong[1], kLong[2], kLong[3], kLong[4],
                                     kLong[5], kLong[6], kLong[7], nullptr};
// Stops after type 4, so a revenue register never offers the corrections 5 to 7. Its texts are the
// 16-character ones, unlike those of the tax book.
const char* const kRegisterTypes[] = {"                ",      "1. WEWNĘTRZNY   "_cp, "2. KSIĘGOWY     "_cp,
                                      "3. DOSTAWY      ",       "4. WYKSIĘGOWANIA"_cp, nullptr};

// Entry i holds column i + 1. The order is fixed by the numbers stored in positions, so a new
// column can only go at the end, together with kBookColumns and kColumnPick.
const BookColumn kColumns[] = {
    {"1. TOWARY i MATERIAŁY   "_cp, kBookZak}, {"2. KOSZTY ZAKUPU        ", kBookUbo},
    {"3. WYNAGRODZENIA        ", kBookWyn},    {"4. INNE                 ", kBookInn},
    {"5. SPRZEDAŻ TOW. i USŁUG"_cp, kBookPsp}, {"6. POZOSTAŁE PRZYCHODY  "_cp, kBookPop},
};
const char* const kColumnPick[] = {"                        ", kColumns[0].text, kColumns[1].text, kColumns[2].text,
                                   kColumns[3].text,           kColumns[4].text, kColumns[5].text, nullptr};

// From 2022 code c goes to revenue amount c; before, the codes of each
// list to the amounts of their rates.
const FlatRateCode k2022[] = {{"1.   3,0    ", kFlatHan}, {"2.   5,5    ", kFlatPro}, {"3.   8,5    ", kFlatUsl},
                              {"4. 8,5-12,5 ", kFlatRent}, {"5.   10     ", kFlatNie}, {"6.   12     ", kFlatKom},
                              {"7.   14     ", kFlatZdr}, {"8.   15     ", kFlatUin}, {"9.   17     ", kFlatWza}};
// 2021: the rental at 8.5 % goes to the rental amount, at 12.5 % to the
// second one.
const FlatRateCode k2021[] = {{"1. 8.5 %     ", kFlatUsl},     {"2. 5.5 %     ", kFlatPro},
                              {"3.   3 %     ", kFlatHan},     {"4.  15 %     ", kFlatUin},
                              {"5.  17 %     ", kFlatWza},     {"6.  10 %     ", kFlatNie},
                              {"7. 12.5 %    ", kFlatRent2},   {"8. 8.5 % najem", kFlatRent}};
// The same code means different slots in different lists: code 4 is kFlatUin here but kFlatRent
// from 2022. A stored code can therefore be read only together with its working year.
const FlatRateCode k2016[] = {{"1. 8.5 %", kFlatUsl}, {"2. 5.5 %", kFlatPro}, {"3.   3 %", kFlatHan},
                              {"4.  17 %", kFlatUin}, {"5.  20 %", kFlatWza}, {"6.  10 %", kFlatNie},
                              {"7.   2 %", kFlatRent2}};
const FlatRateCode kBefore2016[] = {{"1. USŁUGA        "_cp, kFlatUsl}, {"2. PRODUKCJA     ", kFlatPro},
                                    {"3. HANDEL        ", kFlatHan},     {"4. USŁUGI INNE   "_cp, kFlatUin},
                                    {"5. WOLNY ZAWÓD   "_cp, kFlatWza},  {"6. NIERUCHOMOŚĆ  "_cp, kFlatNie}};

// Builds the pick list of a code table: the first text once more as the title pattern, the N
// texts, then null. Nine codes fill 11 pointers, and code c stands at index c. Only pointers are
// copied, so the code table has to outlive the object.
template <int N>
struct Pick {
  const char* items[N + 2];
  Pick(const FlatRateCode (&codes)[N]) {
    items[0] = codes[0].text;
    for (int i = 0; i < N; ++i) items[i + 1] = codes[i].text;
    items[N + 1] = nullptr;
  }
};
// These four objects are static because kCodeLists keeps pointers into their arrays.
const Pick<9> kPick2022(k2022);
const Pick<8> kPick2021(k2021);
const Pick<7> kPick2016(k2016);
const Pick<6> kPickBefore2016(kBefore2016);

// Newest first.
const FlatRateCodeList kCodeLists[] = {
    {2022, 9, k2022, kPick2022.items},
    {2021, 8, k2021, kPick2021.items},
    {2016, 7, k2016, kPick2016.items},
    {0, 6, kBefore2016, kPickBefore2016.items},
};

}  // namespace

// A type outside 1 to 7 gives the blank entry, so a damaged record still prints at full width.
const char* DocumentTypeText(int type) { return kLong[type >= 1 && type <= kDocumentTypes ? type : 0]; }
const char* DocumentTypeShortText(int type) { return kShort[type >= 1 && type <= kDocumentTypes ? type : 0]; }
const char* DocumentTypeName(int type) { return kNames[type >= 1 && type <= kDocumentTypes ? type : 0]; }
const char* const* DocumentTypePickList(bool taxBook) { return taxBook ? kTaxBookTypes : kRegisterTypes; }

// A column outside 1 to 6 falls back to index 3, which is column 4. SumDocumentPositions replaces
// such a column before it asks for the slot.
const BookColumn& BookColumnOf(int column) { return kColumns[column >= 1 && column <= kBookColumns ? column - 1 : 3]; }
const char* const* BookColumnPickList() { return kColumnPick; }
// A type that is neither 5, 6 nor 7, even an unknown one, gets the full range. The range test
// matters in each branch: column 0 is refused for every type.
bool BookColumnAllowed(int type, int column) {
  if (type == 5 || type == 6) return column >= 1 && column <= 4;
  if (type == 7) return column == 5 || column == 6;
  return column >= 1 && column <= kBookColumns;
}

// Takes the first list whose firstYear is not above the year, which works only while kCodeLists
// stays sorted newest first. 2023 gives the 2022 list, 2018 the 2016 one and 2015 the last.
const FlatRateCodeList& FlatRateCodesOfYear(int year) {
  for (const FlatRateCodeList& list : kCodeLists)
    if (year >= list.firstYear) return list;
  // Reached only by a negative year, since the last list starts at 0.
  return kCodeLists[3];
}
// Code 8 gives kFlatRent in 2021 but kFlatUin in 2022, and -1 in 2018, whose list ends at 7.
// Callers have to test for -1 before using the result as an index.
int FlatRateSlotOf(int year, int code) {
  const FlatRateCodeList& list = FlatRateCodesOfYear(year);
  return code >= 1 && code <= list.count ? list.codes[code - 1].slot : -1;
}
const char* FlatRateCodeText(int year, int code) {
  const FlatRateCodeList& list = FlatRateCodesOfYear(year);
  return code >= 1 && code <= list.count ? list.codes[code - 1].text : "";
}
