// The pieces every document printout uses (see print_parts.h).
#include "common/docprint/print_parts.h"

#include <cctype>
#include <string>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/words.h"
#include "env/screen/dialog/validators.h"

namespace docprint {

// Borrows or opens the shared TaxpayerBinding. If the table is already bound, `opened_` stays
// false and the destructor leaves the table to whoever opened it. Otherwise `opened_` follows the
// binding and not the return code, so a table that got bound is closed later even when `ok_` is
// false.
TaxpayerData::TaxpayerData() {
  if (TaxpayerBinding.table) {
    ok_ = true;
    return;
  }
  ok_ = OpenTaxpayerTable() == 0 && TaxpayerBinding.table;
  opened_ = TaxpayerBinding.table != nullptr;
}

// Tests the binding again because it is global and may have been cleared since the constructor
// ran. The pointer is set to null after d4close so that the next TaxpayerData opens the table
// afresh instead of taking a closed one for open.
TaxpayerData::~TaxpayerData() {
  if (opened_ && TaxpayerBinding.table) {
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
}

// Reads whatever record the shared binding stands on, so a TaxpayerData with ok() true should be
// alive while the seller rows are written.
DbfField* Taxpayer(const char* name) { return BoundField(&TaxpayerBinding, name); }

std::string FieldText(DbfField* field) {
  if (!field) return {};
  std::string s(f4ptr(field), f4len(field));
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // The length 2 is passed explicitly because the set holds a NUL, at which a plain C string would
  // end. Trailing NULs are thus trimmed together with trailing blanks.
  std::size_t last = s.find_last_not_of(" \0", std::string::npos, 2);
  return s.substr(first, last - first + 1);
}

// A text without leading and trailing blanks.
static std::string FieldTextOf(const std::string& s) {
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

std::string DateText(DbfField* date) {
  if (!date || FieldIsEmpty(date)) return {};
  return FldFullDateQStr(date);
}

// Blank name fields leave no gap: with only NA1 and NA3 filled, they go to `row` and `row + 1` and
// the result is 2. A position without a name writes nothing but still returns 1, so the caller's
// row advances. NameLines gives the height beforehand and has to keep the same field list.
int PutNameLines(PrintPage* page, int row, int col, TableBinding* position) {
  static const char* const kNames[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  int used = 0;
  for (const char* name : kNames) {
    std::string text = FieldText(BoundField(position, name));
    if (text.empty()) continue;
    PutText(page, kData, row + used, col, text);
    ++used;
  }
  return used > 0 ? used : 1;
}

int NameLines(TableBinding* position) {
  auto f = [position](const char* n) { return BoundField(position, n); };
  int filled = CountFilledFields(f("NA1"), f("NA2"), f("NA3"), f("NA4"), f("NA5"), f("NA6"));
  return filled > 0 ? filled : 1;
}

// Both rows are written whatever the length, so `row + 1` must belong to this block even when 1 is
// returned. The buffers hold 103 characters and the terminator, which bounds `width`.
int PutAmountInWords(PrintPage* page, int row, int col, double amount, const char* currency, int width) {
  char first[104], second[104];
  pisz_slownie(first, second, slownie(amount, currency), width);
  PutText(page, kData, row, col, first);
  PutText(page, kData, row + 1, col, second);
  return FieldTextOf(second).empty() ? 1 : 2;
}

bool IsPoland(const std::string& country) {
  std::string s = FieldTextOf(country);
  // The cast to unsigned char is needed because letters above 127 in the code page may be negative
  // as char, and toupper is undefined for such values.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s == "POLSKA";
}

// The captions start at different columns so that each colon falls in column 108, one blank before
// the number at 110: "PESEL:" is 6 long from 103, "NIP:" 4 long from 105. A PESEL is printed
// without `prefix`. A null field takes the tax number branches with an empty number.
void PutTaxNumberRow(PrintPage* page, int row, DbfField* field, const std::string& prefix, bool english) {
  std::string number = FieldText(field);
  if (field && LooksLikePesel(field)) {
    PutText(page, kForm, row, 103, "PESEL:");
    PutText(page, kData, row, 110, number);
  } else if (english) {
    PutText(page, kForm, row, 102, "VAT No:");
    PutText(page, kData, row, 110, prefix + number);
  } else {
    PutText(page, kForm, row, 105, "NIP:");
    PutText(page, kData, row, 110, prefix + number);
  }
}

// Writes the block downwards and returns the first free row, so callers must continue from the
// result. It takes 3 to 5 rows, since the second name and the country are optional, and 2 more
// with `showCopyRows`. `prefixed` alone decides about "PL "; `style.plPrefix` is not read here.
int PutSellerRows(PrintPage* page, int row, const SellerStyle& style, bool en, bool prefixed, int slot) {
  PutText(page, kForm, row, en ? 7 : style.captionCol, en ? "VENDOR:" : "SPRZEDAWCA:");
  PutField(page, row, 15, Taxpayer("NA1"));
  std::string nip = FieldText(Taxpayer("NIP"));
  // A NIP field that holds a PESEL is printed under the PESEL caption as it is; NRPF is read only
  // when the NIP is blank. Neither case gets the "PL " prefix.
  if (nip.empty() || LooksLikePesel(Taxpayer("NIP"))) {
    std::string pesel = nip.empty() ? FieldText(Taxpayer("NRPF")) : nip;
    PutText(page, kForm, row, 103, "PESEL:");
    PutText(page, kData, row, 110, pesel);
  } else if (en) {
    PutText(page, kForm, row, 102, "VAT No:");
    PutText(page, kData, row, 110, (prefixed ? "PL " : "") + nip);
  } else {
    PutText(page, kForm, row, 105, "NIP:");
    PutText(page, kData, row, 110, (prefixed ? "PL " : "") + nip);
  }
  ++row;
  std::string na2 = FieldText(Taxpayer("NA2")), bdo = style.withBdo ? FieldText(Taxpayer("NUS")) : std::string();
  // The second name and the BDO number share this row, so either one is enough to take it. With
  // BDO alone the name part stays blank.
  if (!na2.empty() || !bdo.empty()) {
    PutText(page, kData, row, 15, na2);
    if (!bdo.empty()) {
      PutText(page, kForm, row, 105, "BDO:");
      PutText(page, kData, row, 110, bdo);
    }
    ++row;
  }
  PutText(page, kData, row++, 15,
          JoinNameAddress(Taxpayer("KOD"), Taxpayer("POC"), Taxpayer("MIA"), Taxpayer("ULI"), Taxpayer("NRD"),
                          Taxpayer("NRM")));
  std::string country = FieldText(Taxpayer("KRA"));
  if (!country.empty() && !IsPoland(country)) PutText(page, kData, row++, 15, country);
  std::string bankCaption = style.bankWithColon ? "bank:" : "bank";
  PutText(page, kForm, row, 9, bankCaption);
  // The text starts one blank after its caption: 9 + 5 + 1 = 15 for "bank:", 14 without the colon.
  PutText(page, kData, row, 9 + static_cast<int>(bankCaption.size()) + 1, FieldTextOf(FieldTextOfSlot(slot, nullptr)));
  std::string accountCaption = en ? "Account no:" : "nr konta:";
  // The start columns offset the caption lengths, so the account number begins at 57 in both
  // languages: 45 + 11 + 1 and 47 + 9 + 1. A changed caption needs a changed column.
  int accountCol = en ? 45 : 47;
  PutText(page, kForm, row, accountCol, accountCaption);
  PutText(page, kData, row, accountCol + static_cast<int>(accountCaption.size()) + 1,
          FieldTextOf(FieldByIndex(slot, nullptr)));
  std::string regon = FieldText(Taxpayer("REG"));
  if (!regon.empty()) {
    PutText(page, kForm, row, 103, "REGON:");
    PutText(page, kData, row, 110, regon);
  }
  ++row;
  // These two rows are taken and captioned even when the phone, fax and web fields are blank, so
  // the height depends on the style and not on the data.
  if (style.showCopyRows) {
    PutText(page, kForm, row, 9, "tel.:");
    PutField(page, row, 15, Taxpayer("TEL"));
    PutText(page, kForm, row, 73, "fax:");
    PutField(page, row, 78, Taxpayer("FAX"));
    ++row;
    PutText(page, kForm, row, 10, "www:");
    PutField(page, row, 15, Taxpayer("WWW"));
    PutText(page, kForm, row, 70, "e-mail:");
    PutField(page, row, 78, Taxpayer("EMA"));
    ++row;
  }
  return row;
}

// Every row is fixed, so a blank field leaves its row blank and nothing moves up. Unlike
// PutSellerRows, it writes no captions, prints the country even for Poland and does not test for a
// PESEL.
void PutReceiptPageSeller(PrintPage* page) {
  PutField(page, 4, 4, Taxpayer("NA1"));
  PutField(page, 5, 4, Taxpayer("NA2"));
  PutText(page, kData, 6, 4,
          JoinNameAddress(Taxpayer("KOD"), Taxpayer("POC"), Taxpayer("MIA"), Taxpayer("ULI"), Taxpayer("NRD"),
                          Taxpayer("NRM")));
  PutField(page, 7, 4, Taxpayer("KRA"));
  PutField(page, 8, 11, Taxpayer("NIP"));
  PutField(page, 8, 82, Taxpayer("TEL"));
  PutField(page, 9, 11, Taxpayer("REG"));
  PutField(page, 9, 82, Taxpayer("FAX"));
}

// Takes 2 to 4 rows: the caption and address rows are always used, the second name and a foreign
// country only when present. `english` affects the tax number caption alone; `caption` has to come
// in the right language already.
int PutPartyRows(PrintPage* page, int row, int captionCol, const char* caption, DbfField* nip, DbfField* na1,
                 DbfField* na2, DbfField* kop, DbfField* mia, DbfField* uli, DbfField* kra, bool english) {
  PutText(page, kForm, row, captionCol, caption);
  PutTaxNumberRow(page, row, nip, "", english);
  PutField(page, row, 15, na1);
  ++row;
  if (!FieldText(na2).empty()) PutField(page, row++, 15, na2);
  std::string address;
  for (DbfField* f : {kop, mia, uli}) {
    std::string part = FieldText(f);
    if (part.empty()) continue;
    // The blank goes in only between parts that are present, so a missing city gives "postcode
    // street" with a single space.
    if (!address.empty()) address += ' ';
    address += part;
  }
  PutText(page, kData, row++, 15, address);
  std::string country = FieldText(kra);
  if (!country.empty() && !IsPoland(country)) PutText(page, kData, row++, 15, country);
  return row;
}

const char* PriceBasisText(bool gross) { return gross ? "z podatkiem" : "bez podatku"; }
const char* BasisTitleText(bool gross) { return gross ? "od brutto" : "od netto"; }

// Both texts are 18 characters long with the percent sign last, so it stays in the same column
// whichever is chosen.
const char* DiscountLabel(double discount) { return discount >= 0 ? "z rabatem        %" : "z narzutem       %"; }

}  // namespace docprint
