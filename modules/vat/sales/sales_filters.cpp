// The filters of the sales registers (see sales_filters.h).
#include "modules/vat/sales/sales_filters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/cards/dictionaries.h"
#include "common/fields.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/screen/browse/filters.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/lists/code_picks.h"
#include "modules/vat/parties/contractor_fields.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/sales/sales_rules.h"

namespace {

// Defines the filter items of the sales registers and holds the tests that decide whether an item
// keeps the current document. A Define routine resets the state's definition and slots through
// Builder, then adds the items and attaches a test to those that need their own. The tests read
// the record through the Sd readers or the field handed to them, and answer kKeep or kSkip. The
// kind items form one OR group, while slots give other code access to chosen items without knowing
// their position.
constexpr int kKeep = 45, kSkip = 40;

int Keep(bool keep) { return keep ? kKeep : kSkip; }

// The register the running filters belong to (1 when none runs).
int Register() {
  int r = SalesRegisterKind();
  return r == 2 ? 2 : 1;
}

std::string TrimmedRight(const char* text, int length) {
  // The read stops at the given length or at an earlier terminator; a null text or a negative
  // length gives an empty string.
  std::string s(text ? text : "", text ? strnlen(text, static_cast<std::size_t>(std::max(length, 0))) : 0);
  std::size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// ---- kinds ----------------------------------------------------------------------------------

template <int Kind>
int KindIsTest(DbfField*, DbfTable*) {
  // The kind is a template argument because a mark test receives only the field and the table.
  // Each instance is a function of its own that can be handed to Mark.
  return Keep(SdInt(kSdTYV) == Kind);
}

char Sort() { return SdChar(kSdSDR); }

// Before 2024.
int AdvanceNotToReceiptTest(DbfField*, DbfTable*) { return Keep(SdInt(kSdTYV) == kSaleFP && Sort() != '3'); }
// In register 1 kind 9 passes whatever its sort. In register 2 the sort divides kind 9 between two
// items: with SDR '3' it passes here, with SDR '1' it passes AdvanceNotToReceiptTest instead.
int InvoiceToReceiptTest(DbfField*, DbfTable*) {
  int kind = SdInt(kSdTYV);
  if (Register() == 1) return Keep(kind == kSaleFP);
  return Keep(kind == kSaleZP || (kind == kSaleFP && Sort() == '3'));
}
// TYM 9, the number of kSaleFP, takes a correction out of this item; such corrections are looked
// at by the receipt correction test.
int InvoiceCorrectionTest(DbfField*, DbfTable*) { return Keep(SdInt(kSdTYV) == kSaleFK && SdInt(kSdTYM) != 9); }
int ReceiptInvoiceCorrectionTest(DbfField*, DbfTable*) {
  if (SdInt(kSdTYV) != kSaleFK || SdInt(kSdTYM) != 9) return kSkip;
  return Keep(Register() == 1 || Sort() != '3');
}

bool InvoiceOrSmall() {
  int kind = SdInt(kSdTYV);
  return kind == kSaleFV || kind == kSaleMP;
}
int FinalInvoiceTest(DbfField*, DbfTable*) { return Keep(InvoiceOrSmall() && SdInt(kSdAKT) == 1); }
int FinalToReceiptTest(DbfField*, DbfTable*) {
  return Keep((InvoiceOrSmall() && SdInt(kSdAKT) == 3) || Sort() == '3');
}
int CollectiveInvoiceTest(DbfField*, DbfTable*) { return Keep(InvoiceOrSmall() && SdInt(kSdAKT) == 2); }
int CashPitTest(DbfField*, DbfTable*) { return Keep(IsCashPitSale(1) == 1); }

// ---- marks, amounts, lists ------------------------------------------------------------------

int NotPostedTest(DbfField*, DbfTable*) {
  const char* p = f4ptr(SalesDoc(kSdDZA));
  // One byte settles it: DZA counts as blank when it starts with a space or a zero byte.
  return Keep(p[0] == ' ' || p[0] == 0);
}
int PaidTest(DbfField*, DbfTable*) { return Keep(SdChar(kSdZAP) == 'T'); }
// A ZAP that is neither 'T' nor 'N', such as a blank one, passes neither this test nor PaidTest.
int UnpaidTest(DbfField*, DbfTable*) { return Keep(SdChar(kSdZAP) == 'N'); }

// 0 < KZA < the amount of the document, both at 2 places.
int PartlyPaidTest(DbfField*, DbfTable*) {
  int kind = SdInt(kSdTYV);
  // Rounding both sides keeps binary remainders from making a settled document look partly paid:
  // 122.9999999 paid of 123.00 becomes 123.00, which is not below the gross amount.
  double paid = ROUND(SdNumber(kSdKZA), 2);
  switch (kind) {
    case kSaleFV: case kSaleRA: case kSaleBR: case kSaleMP: case kSaleFM: case kSaleFP: {
      double gross = ROUND(SdNumber(kSdBRU), 2);
      return Keep(paid > 0 && paid < gross);
    }
    case kSaleFK: case kSaleRK: {
      // A correction's amount is its net and VAT difference together and may be negative, so sizes
      // are compared. With KRN -100, KRV -23 and KZA -50 the test is 50 < 123 and keeps; with KZA
      // -123 it skips.
      double amount = std::fabs(ROUND(SdNumber(kSdKRN) + SdNumber(kSdKRV), 2));
      double p = std::fabs(paid);
      return Keep(p > 0 && p < amount);
    }
    default:
      return kSkip;
  }
}

// STM '2' to '9' passes only its own type, anything else counts as '1'.
int DeliveryTypeTest(DbfField*, int code, DbfTable*) {
  char type = SdChar(kSdSTM);
  if (type < '2' || type > '9') type = '1';
  return Keep(type == static_cast<char>(code));
}

int DocumentSortTest(DbfField*, int code, DbfTable*) {
  char sort = Sort();
  // Code '1' is also the home of documents whose sort was not set, so a blank, a zero byte and '0'
  // are found under it. The other codes need an exact match.
  if (code == '1') return Keep(sort == ' ' || sort == 0 || sort == '0' || sort == '1');
  return Keep(sort == static_cast<char>(code));
}

// Codes 1 to 13 ('1' to '='): that mark set; 14 ('>'): none of them.
int MarkTest(DbfField* field, int code, DbfTable*) {
  // Without the field there is nothing to test, so the item hides no document.
  if (!field) return kKeep;
  const char* marks = f4ptr(field);
  int n = std::min(13, static_cast<int>(f4len(field)));
  // The codes run on in ASCII after '9', so ':' is 10 and '=' is 13. Code ';' gives 11 and looks
  // at marks[10]. In a field of 12 characters code '=' gives 13, beyond n, and skips the document.
  int wanted = code - '0';
  if (wanted >= 1 && wanted <= 13) return Keep(wanted <= n && marks[wanted - 1] == 'T');
  // Reached by '>' (14) and any other code outside 1 to 13: one set mark is enough to skip the
  // document.
  for (int i = 0; i < n; ++i)
    if (marks[i] == 'T') return kSkip;
  return kKeep;
}

// ---- texts ----------------------------------------------------------------------------------

// A blank country counts as POLSKA; compared case-blind over the typed text.
int CountryTest(DbfField*, const char* text, int length, DbfTable*) {
  std::string typed = TrimmedRight(text, length);
  std::string country = SdBlank(kSdKRA) ? std::string("POLSKA") : SdText(kSdKRA);
  // The comparison runs over the typed length, so a shorter country is first filled with blanks to
  // that length. A longer one is compared only at its start: typed "POL" keeps POLSKA, and with it
  // a blank country.
  country.resize(std::max(country.size(), typed.size()), ' ');
  return Keep(FilterCompareStr(country.c_str(), static_cast<int>(typed.size()), typed.c_str()) == 0);
}

// The typed prefix right-aligned in the width of PRE.
int PrefixTest(DbfField* field, const char* text, int length, DbfTable*) {
  if (!field) return kKeep;
  int width = static_cast<int>(f4len(field));
  std::string typed = TrimmedRight(text, length);
  std::size_t a = typed.find_first_not_of(' ');
  typed = a == std::string::npos ? std::string() : typed.substr(a);
  // The cut must come before the padding below, since width minus a longer size would wrap round
  // to a huge unsigned number.
  if (static_cast<int>(typed.size()) > width) typed.resize(static_cast<std::size_t>(width));
  // With a PRE of 4 characters, typed "AB" becomes two blanks and "AB". The full width is
  // compared, so unlike the country a part of a prefix does not match.
  std::string aligned(static_cast<std::size_t>(width) - typed.size(), ' ');
  aligned += typed;
  return Keep(FilterCompareStr(f4ptr(field), width, aligned.c_str()) == 0);
}

// 'T' keeps a VAT payer (RE3 'T' or blank), 'N' keeps RE3 'N'.
int VatPayerTest(DbfField*, const char* text, int, DbfTable*) {
  // Anything but 'N', a null text included, is handled as 'T'.
  char wanted = text ? text[0] : ' ';
  char mark = SdChar(kSdRE3);
  if (wanted == 'N') return Keep(mark == 'N');
  return Keep(mark == 'T' || mark == ' ' || mark == 0);
}

// ---- key routines of the window's fields -------------------------------------------------

void CopyIntoBuffer(EntryField* field, char* buffer, const char* text) {
  // The field's data length is the room when known, else the length of the text now in the buffer.
  // The new text is cut or blank-filled to exactly that room, so no rest of a longer old text
  // stays, and no terminator is written.
  int room = field && field->dataLength > 0 ? field->dataLength : static_cast<int>(std::strlen(buffer));
  std::string t = text ? text : "";
  t.resize(static_cast<std::size_t>(room), ' ');
  std::memcpy(buffer, t.data(), static_cast<std::size_t>(room));
  EntryShowEditBuffer();
}

// F4 of the payment form: the text after the key of the chosen form.
int PaymentFormFilterKey(EntryField* field, char* buffer, long) {
  set_fun_help("F4", "Lista", 4);
  int key = g4char();
  remove_fun_help("F4");
  // Any key but F4 goes back unchanged. F4 is used up here: the caller gets Enter after a choice
  // and Esc when the pick is left.
  if (key != kKeyF4) return key;
  int position = 1;
  if (PickListCode(" WYBIERZ ", PaymentFormList, &position, 10, 20) != 0) return kKeyEsc;
  CopyIntoBuffer(field, buffer, PaymentFormList[position] + 3);
  return kKeyEnter;
}

// 'T' or 'N' of the VAT payer item (t and n too); Esc leaves.
int YesNoFilterKey(EntryField*, char* buffer, long) {
  // The lambda names the keys let through besides the answers: Esc, Enter and the extended codes
  // from 0x100, such as arrows and function keys. They are returned with the buffer untouched.
  int key = ReadYesNoKey([](int k) { return k == kKeyEsc || k == kKeyEnter || k >= 0x100; });
  if (key != 'T' && key != 'N') return key;
  buffer[0] = static_cast<char>(key);
  EntryShowEditBuffer();
  return kKeyEnter;
}

// ---- building ---------------------------------------------------------------------------------

struct Builder {
  // Borrowed from the caller; the builder itself keeps nothing else, so it can be dropped once the
  // items are defined.
  SalesRegisterState* s;

  FilterItem* Date(int field, const char* label, const char* description, uint32_t flags, int slot = -1) {
    FilterItem* f = DefineFilter(SalesDoc(field), label, description, kFilterDate, flags);
    // A slot is set only when the item was really defined. Start clears the slots first, so
    // readers must expect null in them.
    if (f && slot >= 0) s->slots[slot] = f;
    return f;
  }
  FilterItem* Mark(int field, const char* label, const char* description, FilterMarkTest test, uint32_t flags = 0) {
    FilterItem* f = DefineFilter(SalesDoc(field), label, description, kFilterMark, flags, 'T');
    // The test is attached after the definition, in the member of test that belongs to the item's
    // type; Text and Choice do the same with theirs.
    if (f) f->test.mark = test;
    return f;
  }
  FilterItem* Text(int field, const char* label, const char* description, uint32_t flags, EntryKeyRoutine call,
                   long value, EntryValidRoutine valid, FilterTextTest test = nullptr) {
    FilterItem* f = DefineFilter(SalesDoc(field), label, description, kFilterText, flags, 0, call, value, valid);
    // Without a test the member is set to null, as for the payment form and the currency, which
    // bring no comparison of their own.
    if (f) f->test.text = test;
    return f;
  }
  FilterItem* Choice(int field, const char* label, const char* description, CodeList list, FilterChoiceTest test) {
    FilterItem* f = DefineFilter(SalesDoc(field), label, description, kFilterChoice, 0, list);
    if (f) f->test.choice = test;
    return f;
  }

  // Items of one group: a document passes when any switched-on one keeps it.
  struct Kind {
    const char* label;
    const char* description;
    FilterMarkTest test;
  };
  void KindGroup(const std::vector<Kind>& kinds) {
    // Remembers the last item that was defined, not the last one listed, so the group is closed
    // even when DefineFilter returns null for the final kind.
    FilterItem* last = nullptr;
    for (const Kind& k : kinds) {
      FilterItem* f = Mark(kSdTYV, k.label, k.description, k.test, kFilterOrMember);
      if (f) last = f;
    }
    if (last) last->flags |= kFilterOrClose;
  }

  void IssueAndVatDates() {
    Date(kSdDAW, "od daty wystawienia..", " od daty wyst:", kFilterNotEmpty, kSlotIssueFrom);
    // The same field is defined twice; kFilterUpperBound makes this item the end of the range and
    // the one above its start.
    Date(kSdDAW, "do daty wystawienia..", " do daty wyst:", kFilterNotEmpty | kFilterUpperBound, kSlotIssueTo);
    Date(kSdDAV, "od daty VAT..........", " od daty VAT:", 0, kSlotVatFrom);
    Date(kSdDAV, "do daty VAT..........", " do daty VAT:", kFilterUpperBound, kSlotVatTo);
  }
  void NumberAndContractor() {
    // The prefix item exists only with standard numbering, so the positions of the items after it
    // vary with the options. Code that needs a certain item must use its slot.
    if (RegisterOptions.standardNumbering == 'T')
      Text(kSdPRE, "prefiks numeru.......", " id. nr:", kFilterUpper, nullptr, 0L, nullptr, PrefixTest);
    Text(kSdKNA, "kod kontrahenta......", " kod kontr:", kFilterUpper, ContractorCodeKey,
         static_cast<long>(kFieldFilterName), ContractorCodeFieldValid);
    Text(kSdNIP, "NIP kontrahenta...[*]", " NIP:", kFilterUpper, nullptr, 0L, nullptr, NipPatternFilter);
  }
  void PaymentItems() {
    if (FilterItem* f = Mark(kSdDZA, "nie zaksięgowane....."_cp, " nie zaks.", NotPostedTest))
      s->slots[kSlotNotPosted] = f;
    Text(kSdPLA, "forma płatności......"_cp, " płat:"_cp, kFilterUpper, PaymentFormFilterKey, 0L, nullptr);
    Date(kSdDPL, "płatność do.........."_cp, " płat. do:"_cp, kFilterNotEmpty | kFilterUpperBound);
    Mark(kSdZAP, "zapłacone............"_cp, " zapł."_cp, PaidTest);
    Mark(kSdZAP, "niezapłacone........."_cp, " nie zapł."_cp, UnpaidTest);
    Mark(kSdKZA, "zapłacone częściowo.."_cp, " część. zapł."_cp, PartlyPaidTest);
  }
  void TailItems(bool before2024, int year) {
    if (FilterItem* f = Choice(kSdSTM, "typ dostawy..........", " typ dostawy:",
                               before2024 ? DeliveryTypeListOld : DeliveryTypeList, DeliveryTypeTest))
      s->slots[kSlotDeliveryType] = f;
    Text(kSdKRA, "kraj.................", " kraj:", kFilterUpper, CountryListKey, 0x10L, nullptr, CountryTest);
    if (FilterItem* f = Text(kSdWAL, "waluta...............", nullptr, kFilterUpper, CountryListKey, 1L,
                             ValidCurrencyCode))
      s->slots[kSlotCurrency] = f;
    Text(kSdRE3, "podatnik VAT ?.......", nullptr, kFilterUpper, YesNoFilterKey, 0L, nullptr, VatPayerTest);
    Choice(kSdSDR, "rodzaj dokumentu.....", nullptr, s->registerKind == 2 ? SalesDocumentSortListWithReceipts : SalesDocumentSortList,
           DocumentSortTest);
    if (RegisterOptions.procedureAndGoodsMarks == 'T') {
      // MarkTest reads the field it is handed, so one routine serves both NKV and NKK. The lists
      // are chosen by year, and their codes must keep to the mark positions MarkTest works out.
      Choice(kSdNKV, "procedury............", nullptr, ProcedureFilterListOfYear(year), MarkTest);
      Choice(kSdNKK, "oznaczenie tow./usł.."_cp, nullptr, GtuFilterListOfYear(year), MarkTest);
    }
  }
  // Must run before any item is added: DefineFilter is given no definition and relies on the one
  // set up here.
  void Start() {
    // The size is that of the whole array in bytes, so filterItems must stay an array member; for
    // a pointer sizeof would give only the pointer's own size.
    ResetFiltersDefinition(&s->filters, s->filterItems, sizeof s->filterItems);
    // Not every set fills every slot: the sale date slots, for one, are filled only from 2024.
    // Clearing them all keeps pointers of an earlier definition from being taken for current
    // items.
    for (FilterItem*& slot : s->slots) slot = nullptr;
  }
};

}  // namespace

// A pattern without '*' works as a prefix, so "526" keeps every NIP that starts with it, and an
// empty pattern keeps all. With "5?6*" on "516..." the 5 is equal, '?' takes the 1, the 6 is equal
// and '*' ends the walk with keep. A NIP that ends before the pattern does is skipped.
int NipPatternMatches(const char* nip, int nipLength, const char* pattern, int patternLength) {
  std::string p = TrimmedRight(pattern, patternLength);
  for (std::size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    if (c == '*') return kKeep;
    if (static_cast<int>(i) >= nipLength) return kSkip;
    if (c == '?') continue;
    // The casts keep code page letters above 127 from turning negative where char is signed.
    int x = EnvToUpper(static_cast<unsigned char>(nip[i]));
    if (EnvToUpper(static_cast<unsigned char>(c)) != x) return kSkip;
  }
  return kKeep;
}

int NipPatternFilter(DbfField* field, const char* text, int length, DbfTable*) {
  if (!field) return kKeep;
  return NipPatternMatches(f4ptr(field), static_cast<int>(f4len(field)), text, length);
}

void DefineSalesFiltersBefore2024(SalesRegisterState* s) {
  Builder b{s};
  b.Start();
  b.IssueAndVatDates();
  b.NumberAndContractor();
  const bool basic = s->registerKind != 2;
  using K = Builder::Kind;
  // The list is put together in steps because the advance invoice item, second in the order,
  // belongs to register 2 only.
  std::vector<K> kinds = {{"faktura .............", " FV", KindIsTest<kSaleFV>}};
  if (!basic) kinds.push_back({"faktura zaliczkowa...", " FZ", AdvanceNotToReceiptTest});
  kinds.insert(kinds.end(), {
      {"faktura do paragonu..", " FP", InvoiceToReceiptTest},
      {"korekta faktury......", " FK", InvoiceCorrectionTest},
      {"korekta do paragonu..", " FK do FP", ReceiptInvoiceCorrectionTest},
      {"faktura PRO FORMA....", " tylko PF", KindIsTest<kSalePF>},
      {"faktura MP...........", " MP", KindIsTest<kSaleMP>},
      {"sprzed. bezrachunkowa", " BR", KindIsTest<kSaleBR>},
      {"faktura MARŻA........"_cp, " FM", KindIsTest<kSaleFM>},
      {"rachunek.............", " RU", KindIsTest<kSaleRA>},
      {"korekta rachunku.....", " RK", KindIsTest<kSaleRK>},
  });
  b.KindGroup(kinds);
  if (basic) {
    // These items carry no group flag, so they are separate conditions and not further members of
    // the OR group above.
    b.Mark(kSdAKT, "tylko fak. końcowe..."_cp, " fak. końcowa:"_cp, FinalInvoiceTest);
    b.Mark(kSdAKT, "tylko końcowe paragon"_cp, " fak. końcowa:"_cp, FinalToReceiptTest);
    b.Mark(kSdAKT, "tylko zbiorcze......."_cp, " fak. zbiorcza:"_cp, CollectiveInvoiceTest);
  }
  b.PaymentItems();
  b.TailItems(true, MainOptions.workingYear);
  s->filters.off = 1;
}

// Differs from the earlier set by the sale date range and by kinds divided between the registers:
// here most kind items need only a compare of TYV, since the advance and receipt invoices have
// kinds 9, 10 and 11 of their own.
void DefineSalesFilters(SalesRegisterState* s) {
  Builder b{s};
  b.Start();
  b.IssueAndVatDates();
  b.Date(kSdDAS, "od daty sprzedaży...."_cp, " od daty sprz:", 0, kSlotSaleFrom);
  b.Date(kSdDAS, "do daty sprzedaży...."_cp, " do daty sprz:", kFilterUpperBound, kSlotSaleTo);
  b.NumberAndContractor();
  if (s->registerKind != 2) {
    b.KindGroup({
        {"faktura .............", " FV", KindIsTest<kSaleFV>},
        {"faktura MP...........", " MP", KindIsTest<kSaleMP>},
        {"faktura MARŻA........"_cp, " FM", KindIsTest<kSaleFM>},
        {"sprzed. bezrachunkowa", " BR", KindIsTest<kSaleBR>},
        {"korekta faktury......", " FK", KindIsTest<kSaleFK>},
        {"rachunek.............", " RU", KindIsTest<kSaleRA>},
        {"korekta rachunku.....", " RK", KindIsTest<kSaleRK>},
    });
    b.Mark(kSdAKT, "tylko fak. końcowe..."_cp, " fak. końcowa:"_cp, FinalInvoiceTest);
    b.Mark(kSdAKT, "tylko zbiorcze......."_cp, " fak. zbiorcza:"_cp, CollectiveInvoiceTest);
    // The cash method item depends on the state's cashPit, which therefore has to be set before
    // the filters are defined.
    if (s->cashPit) b.Mark(kSdPKA, "tylko metoda kasowa..", " PIT kasowy:", CashPitTest);
  } else {
    b.KindGroup({
        {"faktura zaliczkowa...", " FZ", KindIsTest<kSaleFZ>},
        {"zaliczkowa do parag..", " FP", KindIsTest<kSaleZP>},
        {"faktura do paragonu..", " FP", KindIsTest<kSaleFP>},
        {"korekta .............", " FK", KindIsTest<kSaleFK>},
        {"faktura PRO FORMA....", " tylko PF", KindIsTest<kSalePF>},
    });
  }
  b.PaymentItems();
  b.TailItems(false, MainOptions.workingYear);
  s->filters.off = 1;
}
