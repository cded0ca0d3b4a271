// The sales register's changes of the pointed document (see
// sales_document_ops.h).
#include "modules/vat/salesops/sales_document_ops.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/cards/contractors.h"
#include "common/cards/dictionaries.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/modules.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/copies/advance_invoice.h"
#include "modules/vat/numbering/document_names.h"
#include "modules/vat/numbering/sales_numbering.h"
#include "modules/vat/positions/sales_positions.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/posters/poster_support.h"
#include "modules/vat/sales/sales_dates.h"
#include "modules/vat/sales/sales_document.h"
#include "modules/vat/sales/sales_entry.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/sales/sales_rules.h"

namespace {

constexpr unsigned kMsgSwapKind = 81;        // "Czy zmienić typ faktury z%s na%s?"
constexpr unsigned kMsgRemindPosting = 143;  // "Nie zapomnij o zaksięgowaniu !"
constexpr unsigned kMsgHasFinal = 168;       // "Faktura ma fakturę końcową."
constexpr unsigned kMsgNotAdvised = 169;     // "Modyfikacje nie są wskazane."
constexpr unsigned kMsgIsFinal = 170;        // "To jest faktura końcowa."

// The days from the sale date to the VAT date of a small taxpayer's
// invoice paid late (the 180th day of the sale).
constexpr long kSmallTaxpayerDays = 179;

int Year() { return MainOptions.workingYear; }
// Collapses the register kind to 1 or 2, since the digit also heads the recipients' seek key and
// goes into their SPR field.
int Register() { return SalesRegisterKind() == 2 ? 2 : 1; }

// The record number of the document under the cursor, or 0 when there is none. Record numbers
// start at 1, so callers can take 0 as "do nothing"; EmptyBrowseWarning is asked before the
// table's position is trusted.
int32_t Pointed() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  if (!b || !t || EmptyBrowseWarning(b) != 0 || d4eof(t) || d4recno(t) < 1) return 0;
  return d4recno(t);
}

// Pads or cuts the text to exactly `width` characters, so a shorter text also wipes what stood
// there before.
void Show(int row, int col, const std::string& text, int width) {
  std::string s = text;
  s.resize(static_cast<std::size_t>(width), ' ');
  w4num(row, col, s.c_str(), width);
}

// The document changed by `change` under its record lock and written
// through WriteSalesDocument; a refused write leaves it as it was stored.
// 0 or -1.
template <typename Change>
int ChangeDocument(int32_t rec, Change change) {
  // go_and_lock reads the record again, so `change` works on the values stored now and not on
  // those shown when the question was asked.
  DbfTable* t = SalesTable();
  if (go_and_lock(t, rec) != 0) return -1;
  int rc = change();
  // A nonzero result of `change` is the way to give up: the change stamp and the write are both
  // skipped, and the result is passed to the caller.
  if (rc == 0) {
    set_pass_inf(1, SalesDoc(kSdINF));
    rc = WriteSalesDocument();
  }
  // The flag is cleared before the unlock and before any move, because a record still marked as
  // changed would be flushed by them, and an abandoned edit would reach the disk.
  t->recordChanged = 0;
  d4unlock(t);
  // The buffer may still hold the values set by `change`; reading the record again brings back the
  // stored ones for the redraw.
  if (rc != 0) d4go(t, rec);
  return rc;
}

// The field's memory has no terminating zero, so the eight characters of the date are taken by
// length.
std::string Date8(int id) { return std::string(f4ptr(SalesDoc(id)), 8); }

// Goes through the day number, so month ends and leap years need no care: 20240110 plus 179 days
// gives 20240707.
std::string DateAfter(const std::string& date, long days) {
  char out[9];
  date4assign(out, date4long(date.c_str()) + days);
  out[8] = 0;
  return out;
}

// The kind's short text without its key (" FV").
std::string KindShort(int kind) {
  // The lists are indexed from 1. A kind outside the list gives an empty text, so the question is
  // still asked, with a gap in it.
  CodeList list = SalesKindShortList;
  return kind >= 1 && kind < PickListCount(list) + 1 && list[kind] ? std::string(list[kind] + 2) : std::string();
}

// The question of the swap of `from` to `to`: true when agreed.
bool AskSwap(int from, int to) {
  // Esc alone refuses; any other key that closes the window agrees to the swap.
  std::string question = PrintfQStr(MSGID(kMsgSwapKind), KindShort(from).c_str(), KindShort(to).c_str());
  return MessageWindow(kMwQuestion | kMwYesEsc, question.c_str(), nullptr) != kKeyEsc;
}

// The cast to unsigned char is needed because letters above 127 may be negative as char, which
// toupper does not accept.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The list of the delivery types of the working year.
CodeList DeliveryTypes() { return Year() < 2024 ? DeliveryTypeListOld : DeliveryTypeList; }

// An unknown or blank type gives an empty text instead of reading past the list.
std::string DeliveryText(int type) {
  CodeList list = DeliveryTypes();
  return type >= 1 && type <= PickListCount(list) && list[type] ? std::string(list[type]) : std::string();
}

// Every position of the current document takes the delivery type and the
// rate of its kind (type 4: the country's rate of that kind); a changed
// rate recomputes its values from its price.  The sums of the positions go
// into NET, VAT and BRU.  0 or -1.
int RecomputePositions(int type, const std::string& country) {
  // Works on the open positions table and on the sales document held in the buffer. It writes the
  // positions itself but leaves the three sums in the document's buffer, so the caller must hold
  // the document's lock and write it afterwards.
  DbfTable* items = SalesItemsBinding.table;
  TableBinding* b = &SalesItemsBinding;
  if (!items) return -1;
  auto F = [b](const char* name) { return BoundField(b, name); };
  const long document = SdInt(kSdREC);
  // TRY 1 means that the net price CNR is the basis and VAT is added to it; otherwise the gross
  // price CBR is the basis and VAT is taken out of it.
  const bool netBasis = SdInt(kSdTRY) == 1;
  char stm[2] = {static_cast<char>('0' + type), 0};
  double net = 0, vat = 0, gross = 0;
  int rc = SeekSalesItemsByDocument(document);
  if (rc < 0) return -1;
  // A seek result of 2 also enters the loop; the REK test then decides whether the row found
  // belongs to the document. A document without positions thus leaves at once and gets zero sums.
  // An error while skipping ends the loop with a negative rc, which is tested after it.
  for (; rc == 0 || rc == 2; rc = d4skip(items, 1)) {
    if (d4eof(items) || f4long(F("REK")) != document) break;
    f4assign(F("STM"), stm);
    const int kind = f4int(F("VAT"));
    const double rate = type == 4 ? CountryVatRate(country.c_str(), kind) : VatRateOfKind(kind);
    // Rates are compared at two decimals. When the rate stays the same, the stored values are left
    // as they are, even if they differ by a grosz from a fresh calculation, and enter the sums
    // unchanged.
    if (ROUND(rate, 2) != ROUND(f4double(F("VAS")), 2)) {
      f4assign_double(F("VAS"), rate);
      const double quantity = f4double(F("ILO"));
      if (netBasis) {
        // Each step is rounded before the next uses it: 3 pieces at 10.55 give net 31.65, 23% of
        // it is 7.2795, stored as 7.28, and gross is 38.93.
        const double wne = ROUND(quantity * f4double(F("CNR")), 2);
        const double wav = ROUND(wne * rate / 100, 2);
        f4assign_double(F("WNE"), wne);
        f4assign_double(F("WAV"), wav);
        f4assign_double(F("WAB"), ROUND(wne + wav, 2));
      } else {
        // From the gross side, 2 pieces at 61.50 give 123.00; the VAT inside is 123.00 * 0.23 /
        // 1.23 = 23.00. Net is the remainder, 100.00, so net and VAT add up to the gross despite
        // the rounding.
        const double wab = ROUND(quantity * f4double(F("CBR")), 2);
        const double r = rate / 100;
        const double wav = ROUND(wab * r / (1 + r), 2);
        f4assign_double(F("WAB"), wab);
        f4assign_double(F("WAV"), wav);
        f4assign_double(F("WNE"), ROUND(wab - wav, 2));
      }
    }
    // Written even when the rate did not change, because the delivery type STM was set on the row.
    if (d4write(items, d4recno(items)) != 0) return -1;
    net += f4double(F("WNE"));
    vat += f4double(F("WAV"));
    gross += f4double(F("WAB"));
  }
  // The positions are flushed before the document's sums are touched; on a failure NET, VAT and
  // BRU keep their old values.
  if (rc < 0 || d4flush(items) != 0) return -1;
  SdSetNumber(kSdNET, ROUND(net, 2));
  SdSetNumber(kSdVAT, ROUND(vat, 2));
  SdSetNumber(kSdBRU, ROUND(gross, 2));
  return 0;
}

}  // namespace

int ChangeSalesVatDate(int) {
  int32_t rec = Pointed();
  if (!rec) return 0;
  char date[9];
  std::memcpy(date, f4ptr(SalesDoc(kSdDAV)), 8);
  date[8] = 0;
  // The date is edited in a local copy before any lock is taken, so the document stays free for
  // other stations while the window waits.
  if (AskNewVatDate(date, VatDateCheck))
    ChangeDocument(rec, [&date] {
      SdSetText(kSdDAV, date);
      return 0;
    });
  return RedrawSalesBrowse(rec);
}

int ChangeDeliveryType(int) {
  int32_t rec = Pointed();
  if (!rec) return 0;
  // STM holds the type as a digit. A blank one gives a negative number here: the previous type is
  // then shown empty and the menu starts at 1.
  const int current = SdChar(kSdSTM) - '0';
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(8, 20, 4, 44, "Aktualizacja typu dostawy", nullptr, 0, 0);
  if (window < 0) return RedrawSalesBrowse(rec);
  w4activate(window);
  w4(0, 1, "Poprzedni:");
  Show(0, 12, DeliveryText(current), 30);
  CodeList list = DeliveryTypes();
  int chosen = get_menu_function("Nowy typ dostawy", list, current >= 1 ? current : 1, 12, 24);
  // A result outside the list means that the menu was left without a choice; the windows are still
  // closed below before returning.
  const bool picked = chosen >= 1 && chosen <= PickListCount(list);
  if (picked) {
    w4select(window);
    w4(1, 1, "Nowy:");
    Show(1, 12, DeliveryText(chosen), 30);
    // Leaves the old and the new type on the screen together for two seconds before the window
    // goes.
    EnvSleep(2000);
  }
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  if (!picked) return RedrawSalesBrowse(rec);
  // The country is settled first, then the fields are set, then the positions are recomputed. The
  // order matters: giving up on the country must happen before any position has been rewritten,
  // and type 4 needs the country for its rates.
  ChangeDocument(rec, [chosen] {
    std::string country = SdText(kSdKRA);
    if (chosen == 1) {
      // A foreign country already on the document is kept for types other than 1; the list is
      // opened just when the country is empty or POLSKA, compared without case or outer spaces.
      country = "POLSKA";
    } else if (country.empty() || Upper(QuickStr(country.c_str(), -1, kQsTrimLeft | kQsTrimRight)) == "POLSKA") {
      int filter = chosen == 3 ? 4 : (chosen == 6 || chosen == 8) ? 0 : 2;
      char name[32] = {};
      // Returning 1 makes ChangeDocument drop the edit, so the old type stays.
      if (CountryPickListStrict(filter | kCountryReturnName, name) != 0) return 1;
      country = QuickStr(name, -1, kQsTrimRight);
    }
    char stm[2] = {static_cast<char>('0' + chosen), 0};
    SdSetText(kSdSTM, stm);
    SdSetText(kSdKRA, country.c_str());
    SdSetChar(kSdTTR, chosen == 7 || chosen == 9 ? 'T' : 'N');
    SdSetChar(kSdANU, chosen == 2 || chosen == 5 || chosen == 7 || chosen == 9 ? 'T' : 'N');
    // The sums land in the same buffer as the new type and country, so one write of the document
    // stores them together.
    return RecomputePositions(chosen, country);
  });
  return RedrawSalesBrowse(rec);
}

int SwapReceiptInvoiceKind(int key) {
  int32_t rec = Pointed();
  if (!rec) return 0;
  const int kind = SdInt(kSdTYV);
  // A control key's code is its letter minus '@': 'J' (74) minus 64 is 10, the code of Ctrl+J. Any
  // other key is taken as Ctrl+F.
  const int other = key == 'J' - '@' ? kSaleMP : kSaleFV;  // Ctrl+J: MP, Ctrl+F: FV
  // The swap runs between FP and the key's own kind. With Ctrl+F, FP becomes FV and FV becomes FP,
  // while MP gives 0 and is left alone.
  int to = kind == kSaleFP ? other : kind == other ? kSaleFP : 0;
  if (to == 0) return RedrawSalesBrowse(rec);
  if (AskSwap(kind, to))
    ChangeDocument(rec, [to] {
      SdSetInt(kSdTYV, to);
      return 0;
    });
  return RedrawSalesBrowse(rec);
}

int SwapAdvanceInvoiceKind(int) {
  int32_t rec = Pointed();
  if (!rec) return 0;
  const int kind = SdInt(kSdTYV);
  if (kind != kSaleZP && kind != kSaleFZ) return RedrawSalesBrowse(rec);
  const int to = kind == kSaleFZ ? kSaleZP : kSaleFZ;
  // No question is asked here, so the message afterwards is the user's notice of the change; it
  // appears after a successful write and not when the record could not be locked or stored.
  if (ChangeDocument(rec, [to] {
        SdSetInt(kSdTYV, to);
        return 0;
      }) == 0) {
    // The texts name the old kind first and the new one second, hence the opposite choices in the
    // two halves of the message.
    const bool toReceipt = to == kSaleZP;
    MessageWindow(kMwInfo, "Faktura", toReceipt ? "ZALICZKOWA" : "ZALICZKOWA do paragonu",
                  "została zmieniona w"_cp, toReceipt ? "ZALICZKOWĄ do paragonu."_cp : "ZALICZKOWĄ."_cp, nullptr);
  }
  return RedrawSalesBrowse(rec);
}

int SwapSmallTaxpayerKind(int) {
  int32_t rec = Pointed();
  if (!rec) return 0;
  const int kind = SdInt(kSdTYV);
  if (kind != kSaleFV && kind != kSaleMP) return RedrawSalesBrowse(rec);
  const int to = kind == kSaleFV ? kSaleMP : kSaleFV;
  if (AskSwap(kind, to))
    ChangeDocument(rec, [to] {
      SdSetInt(kSdTYV, to);
      // The VAT date must follow the kind, so both are set in one change. It is counted from the
      // dates read under the lock: for MP, a DAS of 20240110 gives 20240707; for FV, DAW is
      // copied.
      std::string dav = to == kSaleMP ? DateAfter(Date8(kSdDAS), kSmallTaxpayerDays) : Date8(kSdDAW);
      SdSetText(kSdDAV, dav.c_str());
      return 0;
    });
  return RedrawSalesBrowse(rec);
}

int EditSalesPositions(int) {
  int32_t rec = Pointed();
  if (!rec) return 0;
  const int kind = SdInt(kSdTYV);
  // Decides whether the positions may be edited or just viewed. From 2024 the links are judged by
  // WarnFinalInvoiceLinks, where 0 means view; in earlier years TYM tells it: FP on an FV or MP
  // marks a final invoice, and a value above 0 on an FP marks an advance invoice that has one.
  bool showOnly = false;
  if (Year() >= 2024) {
    showOnly = WarnFinalInvoiceLinks(2, SdInt(kSdAKT)) == 0;
  } else if ((kind == kSaleFV || kind == kSaleMP) && SdInt(kSdTYM) == kSaleFP) {
    MessageWindow(kMwWarning, MSGID(kMsgIsFinal), MSGID(kMsgNotAdvised), nullptr);
    showOnly = true;
  } else if (kind == kSaleFP && SdInt(kSdTYM) > 0) {
    MessageWindow(kMwWarning, MSGID(kMsgHasFinal), MSGID(kMsgNotAdvised), nullptr);
    showOnly = true;
  }
  DbfTable* t = SalesTable();
  // Viewing takes no lock. Whatever the browse left in the document's buffer is dropped by
  // clearing the flag and reading the record again.
  if (showOnly) {
    SalesPositionsBrowse(0, kind, SdInt(kSdTRY) == 2 ? 2 : 1, 1, Register());
    t->recordChanged = 0;
    d4go(t, rec);
    return RedrawSalesBrowse(rec);
  }
  // The lock is held during the whole entry of the positions, so no other station can change the
  // document meanwhile.
  if (go_and_lock(t, rec) != 0) return RedrawSalesBrowse(rec);
  int rc = EnterSalesDocumentPositions();
  if (rc == 1 && SdInt(kSdLPO) > 0) Uwaga(MSGID(kMsgRemindPosting));
  int written = -1;
  // A negative result writes nothing and leaves `written` at -1, which leads to the reread below.
  // With 0 or more the document is written, since its values may depend on the positions entered.
  if (rc >= 0) {
    set_pass_inf(1, SalesDoc(kSdINF));
    written = WriteSalesDocument();
  }
  t->recordChanged = 0;
  d4unlock(t);
  // The settlement follows a stored document only; the record must still be the current one when
  // it is updated.
  if (written == 0)
    UpdateSalesSettlement(1);
  else
    d4go(t, rec);
  return RedrawSalesBrowse(rec);
}

int ChangeSalesNumber(int convert) {
  int32_t rec = Pointed();
  if (!rec) return 0;
  DbfTable* t = SalesTable();
  const int kind = SdInt(kSdTYV);
  // Ctrl+N turns a standard number into a free text one and back.
  const bool freeText = (SdChar(kSdRE4) == 'N') != (convert != 0);
  // SalesEntry is shared with the number window: the document's present numbers are loaded into it
  // here, and the accepted ones are read back from it after the question.
  SalesEntry.kind = kind;
  SalesEntry.registerKind = Register();
  // Padded to 40 characters for editing; the trailing spaces are trimmed again before OSM is
  // stored.
  std::snprintf(SalesEntry.freeNumber, sizeof SalesEntry.freeNumber, "%-40s", SdText(kSdOSM).c_str());
  MakeDocumentNumber(&SalesEntry.number, SdText(kSdPRE).c_str(), SdInt(kSdNRV), SdText(kSdPOS).c_str());
  RightAlignInField(SalesEntry.number.prefix, kNumberPrefixWidth);
  const std::string title = convert ? std::string("ZMIEŃ NUMER"_cp) : std::string(SalesKindPrintName(kind, Register()));
  const int asked = AskChangedDocumentNumber(freeText ? 0 : 1, rec, convert ? 0 : 1, title.c_str());
  // The window's checks moved through the table: back to the document.
  t->recordChanged = 0;
  d4go(t, rec);
  // A refused number changes nothing, and the document has already been read again for the redraw.
  if (asked != 0) return RedrawSalesBrowse(rec);
  // An accepted standard number holds the table's lock; a free text one
  // takes the document's.
  if (freeText && go_and_lock(t, rec) != 0) return RedrawSalesBrowse(rec);
  if (freeText) {
    SdSetText(kSdOSM, QuickStr(SalesEntry.freeNumber, -1, kQsTrimRight));
    // On conversion the other form of the number is emptied and RE4 is switched, so a document
    // never keeps two numbers from here; without conversion just the form in use is rewritten.
    if (convert) {
      SdSetText(kSdPRE, "");
      SdSetInt(kSdNRV, 0);
      SdSetText(kSdPOS, "");
      SdSetChar(kSdRE4, 'N');
    }
  } else {
    StoreDocumentNumber(SalesDoc(kSdPRE), SalesDoc(kSdNRV), SalesDoc(kSdPOS), &SalesEntry.number);
    if (convert) {
      SdSetText(kSdOSM, "");
      SdSetChar(kSdRE4, ' ');
    }
  }
  set_pass_inf(1, SalesDoc(kSdINF));
  const int written = WriteSalesDocument();
  t->recordChanged = 0;
  // Releases whichever lock was taken: the table's for a standard number or the record's for a
  // free text one.
  d4unlock(t);
  if (written == 0) {
    // Done after the write and the unlock, while the renumbered document is still current, because
    // the settlement takes its data from it.
    UpdateSalesSettlement(1);
    // The documents this one settles name it by its new number.
    if (SalesRegisterKind() == 1 && SdInt(kSdAKT) > 0) SetFinalInvoiceLinks(SdInt(kSdREC));
  } else {
    d4go(t, rec);
  }
  return RedrawSalesBrowse(rec);
}

// ---- the recipient ------------------------------------------------------------------------------

namespace {

constexpr unsigned kMsgNoCard = 20180;  // "UWAGA! Brak kontrahenta w kartotece."
constexpr int kRecipientCardType = 5;   // "ODBIORCA"

// The recipient's fields as the window edits them, in the order of the
// recipients table's and the card's fields of the same names.
struct RecipientBuffers {
  // Every array is one byte longer than the text it holds, for the terminating zero. The sizes are
  // repeated in kRecipientFields and must be changed together with it.
  char code[21], nip[21], name1[71], name2[71], postalCode[7], town[26], street[65], country[31];
};
// The key routine of the code field receives just its own buffer; through this pointer it reaches
// the others. It is set while the form runs and null otherwise.
RecipientBuffers* g_recipient = nullptr;

struct RecipientField {
  const char* name;
  char* (*buffer)(RecipientBuffers&);
  int size;
};
// One list drives loading, copying a card and saving, so a new field needs an entry here, an array
// above and a place in the form. Pad writes up to the size given here, so it must not exceed the
// array.
const RecipientField kRecipientFields[] = {
    {"KNA", [](RecipientBuffers& b) { return b.code; }, 21},
    {"NIP", [](RecipientBuffers& b) { return b.nip; }, 21},
    {"NA1", [](RecipientBuffers& b) { return b.name1; }, 71},
    {"NA2", [](RecipientBuffers& b) { return b.name2; }, 71},
    {"KOP", [](RecipientBuffers& b) { return b.postalCode; }, 7},
    {"MIA", [](RecipientBuffers& b) { return b.town; }, 26},
    {"ULI", [](RecipientBuffers& b) { return b.street; }, 65},
    {"KRA", [](RecipientBuffers& b) { return b.country; }, 31},
};

// Fills the buffer to its full width with spaces and cuts a longer text: with size 7, an empty
// text becomes six spaces and a zero.
void Pad(char* buffer, int size, const std::string& text) {
  std::snprintf(buffer, static_cast<std::size_t>(size), "%-*s", size - 1, text.c_str());
}

std::string FieldText(TableBinding* b, const char* name) {
  DbfField* f = BoundField(b, name);
  return f ? QuickStr(f4ptr(f), static_cast<int>(f4len(f)), kQsTrimRight) : std::string();
}

// The current card into the buffers (its code into KNA).
void CopyCard(RecipientBuffers& r) {
  // The names match in both tables except for the code, which is KOD on the card and KNA in the
  // recipients table.
  for (const RecipientField& f : kRecipientFields)
    Pad(f.buffer(r), f.size, FieldText(&ContractorsBinding, std::strcmp(f.name, "KNA") == 0 ? "KOD" : f.name));
}

// The code field: F4 "Lista" picks a recipient card; Enter on a typed code
// copies the card with that code, or clears an unknown one.
int RecipientCodeKey(EntryField*, char* buffer, long) {
  set_fun_help("F4", "Lista", 4);
  int key = g4char();
  RecipientBuffers* r = g_recipient;
  // Keys other than F4, Enter and F2 pass through untouched, so moving about in the form does not
  // look up the code.
  if (!r || (key != kKeyF4 && key != kKeyEnter && key != kKeyF2)) return key;
  std::string typed = QuickStr(buffer, -1, kQsTrimLeft | kQsTrimRight);
  // An empty code is allowed: the recipient can then be typed by hand without a card.
  if (key != kKeyF4 && typed.empty()) return key;
  TableUse cards(&ContractorsBinding, [] { return OpenContractorsTable(0); });
  if (!cards.ok()) return key == kKeyF4 ? kKeyHome : key;
  DbfTable* t = cards.table();
  bool found;
  if (key == kKeyF4) {
    found = ContractorPickListOfType(5, kRecipientCardType) == 0;
    // kKeyHome is returned in place of the key pressed, so a cancelled list does not count as
    // leaving the field.
    if (!found) return kKeyHome;
  } else {
    d4tag_select(t, ContractorsBinding.tags[1]);
    std::string seek = typed;
    // The key is padded to the full 20 characters; a shorter one would also match a longer code
    // that begins the same way.
    seek.resize(20, ' ');
    found = d4seek_n(t, seek.c_str(), 20) == 0;
    if (!found) {
      Uwaga(MSGID(kMsgNoCard));
      std::memset(buffer, ' ', 20);
      EntryShowEditBuffer();
      return kKeyHome;
    }
  }
  // The copy replaces the whole form, also fields typed by hand. The edit buffer gets the code
  // separately, and g4display paints the other fields anew.
  CopyCard(*r);
  std::memcpy(buffer, r->code, 20);
  g4display();
  // A card picked with F4 is treated like a code typed and confirmed. F2 stays F2, so the form is
  // saved with the card's data already copied.
  return key == kKeyF4 ? kKeyEnter : key;
}

}  // namespace

int EditSalesRecipient(int) {
  int32_t rec = Pointed();
  if (!rec || SdInt(kSdTYV) == kSaleBR) return rec ? RedrawSalesBrowse(rec) : 0;
  TableUse recipients(&SalesRecipientsBinding, [] { return OpenSalesRecipientsTable(0, 0, 0); });
  if (!recipients.ok()) return RedrawSalesBrowse(rec);
  DbfTable* r = recipients.table();
  char seek[9];
  // The key is the register's digit followed by REC in seven positions, eight characters in all;
  // the same key is built when the recipient is shown.
  c4ltoa(Register(), seek, 1);
  c4ltoa(SdInt(kSdREC), seek + 1, 7);
  seek[8] = 0;
  d4tag_select(r, SalesRecipientsBinding.tags[0]);
  const bool exists = d4seek_n(r, seek, 8) == 0;
  const int32_t row = exists ? d4recno(r) : 0;
  RecipientBuffers buffers{};
  // Without a stored row the buffers are still filled with spaces, since the form edits
  // fixed-width texts.
  for (const RecipientField& f : kRecipientFields)
    Pad(f.buffer(buffers), f.size, exists ? FieldText(&SalesRecipientsBinding, f.name) : std::string());
  // The former pointer is put back after the form, so it never refers to these local buffers once
  // the function has ended.
  RecipientBuffers* outer = g_recipient;
  g_recipient = &buffers;
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(10, 1, 10, 78, "ODBIORCA", nullptr, 0, 0);
  // Esc is the starting value, so a window that could not be opened ends like a cancelled form and
  // nothing is saved.
  int key = kKeyEsc;
  if (window >= 0) {
    w4activate(window);
    w4(0, 1, "kod odbiorcy.");
    g4(0, 15, buffers.code);
    g4width(20, 20);
    g4upper();
    g4call(RecipientCodeKey, 0);
    w4(1, 1, "NIP/PESEL....");
    g4(1, 15, buffers.nip);
    g4width(20, 20);
    w4(2, 1, "nazwa:");
    g4(3, 1, buffers.name1);
    g4width(76, 70);
    g4(4, 1, buffers.name2);
    g4width(76, 70);
    w4(5, 1, "kod, miejscowość."_cp);
    g4(5, 19, buffers.postalCode);
    g4width(6, 6);
    g4(5, 26, buffers.town);
    g4width(25, 25);
    w4(6, 1, "ulica..");
    g4(6, 9, buffers.street);
    g4width(64, 64);
    w4(7, 1, "kraj...");
    g4(7, 9, buffers.country);
    g4width(30, 30);
    key = ReadFormWithSave(window, previous, nullptr);
  }
  g_recipient = outer;
  if (key == kKeyF2) {
    int rc;
    if (exists) {
      rc = go_and_lock(r, row);
    } else {
      // Pending changes of the row now in the buffer are dropped first, so starting the append
      // does not write them.
      d4changed(r, 0);
      rc = d4append_start(r, 0);
      if (rc == 0) {
        d4blank(r);
        // SPR and REK tie the row to the document and must agree with the seek key above, or the
        // row would not be found again.
        f4assign_long(BoundField(&SalesRecipientsBinding, "SPR"), Register());
        f4assign_long(BoundField(&SalesRecipientsBinding, "REK"), SdInt(kSdREC));
        f4assign_long(BoundField(&SalesRecipientsBinding, "REC"), d4reccount(r) + 1);
      }
    }
    if (rc == 0) {
      for (const RecipientField& f : kRecipientFields)
        f4assign(BoundField(&SalesRecipientsBinding, f.name), QuickStr(f.buffer(buffers), -1, kQsTrimRight));
      set_pass_inf(exists ? 1 : 0, BoundField(&SalesRecipientsBinding, "INF"));
      rc = exists ? write_and_unlock(r) : d4append(r);
      if (rc == 0) d4flush(r);
    }
  }
  // The sales document itself is not altered here; its record is read again so the redraw starts
  // from the stored values.
  DbfTable* t = SalesTable();
  t->recordChanged = 0;
  d4go(t, rec);
  return RedrawSalesBrowse(rec);
}
