// The VAT-27 list, its form, its kind corrections and its deletions.
#include "modules/vat/vat27/vat27_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/decl/entry_helpers.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"
#include "modules/vat/eu/eu_lists.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/vat27/vat27_generate.h"
#include "modules/vat/vat27/vat27_print.h"
#include "modules/vat/vat27/vat27_rows.h"
#include "modules/vat/vat27/vat27_xml.h"

namespace {

// Runs the VAT-27 list on screen and the changes made from it: adding, modifying and correcting a
// row, moving an amount to the other kind, and deletions. kList and kMenus hand these functions to
// the shared EU list code, which calls back into them. They work on one open table through T() and
// V(), so its current record is shared state that any move changes for the code that follows. A
// kind correction ties two rows by record number in REK, with DOD telling which part a row plays,
// so both rows must change under one lock of the whole table.
enum : unsigned {
  kMsgAddedRow = 197,         // "To jest dodatkowy zapis po korekcie rodzaju."
  kMsgChangedRow = 198,       // "To jest zapis po korekcie rodzaju."
  kMsgNoSecondCorrection = 199,
  kMsgNoKindCorrection = 200,
  kMsgRestore = 201,          // "Czy przywrocić stan sprzed korekty?"
  kMsgAlreadyCorrected = 202,
  kMsgLinkMissing = 203,      // "Nie znaleziono zapisu po korekcie !"
  kMsgChangeRemoved = 204,
  kMsgAddedRemoved = 205,
  kMsgChangingKind = 206,     // "Zamierzasz zmienić rodzaj zapisu."
  kMsgRowAdded = 207,
  kMsgRowCorrected = 208,
  kMsgDeletingCorrection = 214,
  kMsgDeletingRestores = 215,
  kMsgDeletingCorrected = 216,
  kMsgDeletingBoth = 217,
  kMsgContinue = 50006,       // "Czy kontynuować ?"
};

inline constexpr int (*PanelPage)() = VatResource<3002>;
// DefineScreen places the panel's controls in rows 0 to 6, so a control added below them needs a
// larger number here.
constexpr int kPanelRows = 7;
// Control characters number the letters from 1, so K, the eleventh letter, gives 11.
constexpr int kCtrlK = 11;

// The letter is what ROD stores, the text is what the user picks. The filter and the form share
// this list, and the null entry ends it.
const CodeListEntry kKinds[] = {{"1. art.17 ust.1 pkt 7", 'T'}, {"2. art.17 ust.1 pkt 8", '8'}, {nullptr, 0}};
const CodeListEntry kPanelKinds[] = {
    {"1. art.17 ust.1 pkt 7", 'T'}, {"2. art.17 ust.1 pkt 8", '8'}, {"", ' '}, {nullptr, 0}};

// kList carries the address of this pointer so that the shared list code can set it; FiltersItem
// passes its value on.
EuListScreen* g_list = nullptr;

DbfTable* T() { return Vat27Table(); }
DbfField* V(const char* name) { return Vat27Field(name); }
DbfField** VS(const char* name) { return BoundFieldSlot(&Vat27Binding, name); }
int32_t Current() { return T() ? d4recno(T()) : 0; }
// Guards a link before d4go: REK 0 means no link and fails the range test. A deleted record still
// passes, since d4reccount includes deleted records.
bool Exists(long rec) { return T() && rec >= 1 && rec <= d4reccount(T()); }
// Anything other than 'T' gives 'T', so '8' and an empty kind have the same result.
char OtherKind(char kind) { return kind == 'T' ? '8' : 'T'; }
std::string Text(const char* name) { return FldQStr(V(name), kQsTrimRight); }

// ---- cells and panel ------------------------------------------------------------------------

void CorrectedCell(ScrollCell* cell) { SetScrollCellText(cell, f4char(V("KOR")) == 'T' ? "   X" : "", 4); }
void KindCell(ScrollCell* cell) {
  const char kind = f4char(V("ROD"));
  SetScrollCellText(cell, kind == 'T' ? "art.17 ust.1 pkt 7" : kind == '8' ? "art.17 ust.1 pkt 8" : "", 18);
}
void CorrectedKindShown(TextCtrlDefinition* c) {
  const char kind = f4char(V("KRO"));
  // The blanks for an empty KRO are needed to overwrite the kind drawn for the row shown before.
  w4(c->row, c->col, kind == 'T' ? kPanelKinds[0].text : kind == '8' ? kPanelKinds[1].text : "                     ");
}

int RowRelation(intptr_t header) { return EuRowRelation(T(), V("KOD"), header); }

void DefineFilters(EuListScreen* c) {
  ResetFiltersDefinition(&c->filters, c->filterItems, sizeof c->filterItems);
  // MIE holds a quarter or a month depending on the option, so the mask and the validator change
  // with it: one digit for a quarter, two for a month.
  if (Vat27Quarterly())
    DefineFilter(V("MIE"), "kwartał............"_cp, "  kwartał:"_cp, kFilterNumber, 0, "9", valid_int_kwartal);
  else
    DefineFilter(V("MIE"), "miesiąc............"_cp, "  miesiąc:"_cp, kFilterNumber, 0, "99", valid_int_month);
  DefineEuRangeFilter(V("NIP"), "NIP................", "  NIP:", 0, ContractorNipListKey, 1);
  DefineFilter(V("ROD"), "rodzaj transakcji..", "  rodzaj:", kFilterCodeList, 0, kKinds);
}

// ---- the links of a kind correction ------------------------------------------------------------

void Rewrite() {
  // Writes the record buffer back to its own record. d4delete marks the deletion in the buffer, so
  // the callers follow it with this call too.
  d4write(T(), d4recno(T()));
}

// The correction of the row it stands on undone.
void ClearCorrection() {
  // The kind correction leaves NIP, NA1, NA2, KWO and ROD of an existing row as they were, so
  // emptying the corrected fields and both link fields is enough to bring the old state back. REK
  // and DOD must go together, since the callers read them as a pair.
  f4assign(V("KOR"), "N");
  for (const char* f : {"KNI", "KN1", "KN2", "KRO"}) f4assign(V(f), "");
  f4assign_double(V("KKW"), 0);
  f4assign_long(V("REK"), 0);
  f4assign_long(V("DOD"), 0);
  set_pass_inf(1, V("INF"));
  Rewrite();
}

// The row of the period with the other kind and the same buyer: its record
// number, or 0.
long KindPartner(int period, char kind, const std::string& nip) {
  // The caller passes copies of the field values because moving the table refills the record
  // buffer. Tag and record are put back at the end, so the caller goes on with its own row.
  DbfTable* t = T();
  const int32_t at = d4recno(t);
  DbfTag* saved = d4tag_selected(t);
  d4tag_select(t, Vat27PeriodTag());
  const std::string nip10 = nip.substr(0, std::min<std::size_t>(10, nip.size()));
  long found = 0;
  const std::string key = Vat27Key(period, kind, nip10);
  // d4seek returns 0 for a match and 2 when it stops at the next greater key. Both start the scan,
  // and the tests inside end it as soon as the period, the kind or the first ten characters of the
  // NIP differ. Deleted records are stepped over.
  for (int rc = d4seek(t, key.c_str()); rc == 0 || rc == 2; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4int(V("MIE")) != period || f4char(V("ROD")) != kind) break;
    const std::string other = Text("NIP");
    if (other.substr(0, std::min<std::size_t>(10, other.size())) != nip10) break;
    if (!d4deleted(t)) {
      found = d4recno(t);
      break;
    }
  }
  d4tag_select(t, saved);
  d4go(t, at);
  return found;
}

// Ctrl+K on the locked table; the record to redraw at.
int32_t KindCorrection() {
  // Without a usable link in REK a correction is made; with one it is undone. Say record 5 of kind
  // 'T' holds 100.00 in a table of 12 records. With no partner, row 5 gets KKW 0 and REK 13, and a
  // new record 13 gets kind '8', KWO 0, KKW 100.00, REK 5 and DOD 1. With a partner at record 8
  // holding 40.00, row 5 gets REK 8, and row 8 gets KKW 140.00, REK 5 and DOD 2.
  DbfTable* t = T();
  const int32_t here = d4recno(t);
  const long link = f4long(V("REK"));
  if (!Exists(link)) {
    if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgChangingKind), MSGID(kMsgContinue), nullptr) == kKeyEsc)
      return here;
    const int period = f4int(V("MIE"));
    const char kind = f4char(V("ROD"));
    const std::string nip = Text("NIP");
    const long partner = KindPartner(period, OtherKind(kind), nip);
    // An appended record takes the number after the last one. The lock held by ChangeVat27Kind
    // keeps other stations from appending in between, which would make this number point to a
    // wrong row.
    const long target = partner ? partner : d4reccount(t) + 1;
    // Read before the table moves: once it stands on the partner, KWO is the partner's own amount.
    const double amount = f4double(V("KWO"));
    f4assign(V("KOR"), "T");
    f4assign(V("KNI"), FldQStr(V("NIP"), 0));
    f4assign(V("KN1"), FldQStr(V("NA1"), 0));
    f4assign(V("KN2"), FldQStr(V("NA2"), 0));
    // Nothing is left under the old kind after the correction, while KWO keeps the reported
    // amount, which the return still prints and the undo relies on.
    f4assign_double(V("KKW"), 0);
    f4assign(V("KRO"), std::string(1, kind).c_str());
    f4assign_long(V("REK"), target);
    set_pass_inf(1, V("INF"));
    Rewrite();
    if (!partner) {
      // A copy of the row under the other kind takes its amount.
      d4append_start(t, 1);
      // d4append_start with 1 carries the current record into the new one, so the period, the
      // buyer, KOR 'T' and the corrected names come along from the row just written. The fields
      // assigned here are the ones that must differ.
      f4assign_double(V("KKW"), amount);
      f4assign_double(V("KWO"), 0);
      f4assign(V("ROD"), std::string(1, OtherKind(kind)).c_str());
      f4assign(V("KRO"), std::string(1, OtherKind(kind)).c_str());
      f4assign_long(V("REC"), target);
      f4assign_long(V("REK"), here);
      f4assign_long(V("DOD"), 1);
      set_pass_inf(0, V("INF"));
      d4append(t);
      d4flush(t);
      Informacja(MSGID(kMsgRowAdded));
    } else {
      d4go(t, static_cast<int32_t>(partner));
      f4assign(V("KOR"), "T");
      f4assign(V("KNI"), FldQStr(V("NIP"), 0));
      f4assign(V("KN1"), FldQStr(V("NA1"), 0));
      f4assign(V("KN2"), FldQStr(V("NA2"), 0));
      // The sum goes to KKW and the partner's own KWO stays untouched, so the undo has nothing to
      // subtract.
      f4assign_double(V("KKW"), f4double(V("KWO")) + amount);
      f4assign(V("KRO"), std::string(1, f4char(V("ROD"))).c_str());
      f4assign_long(V("REC"), partner);
      f4assign_long(V("REK"), here);
      f4assign_long(V("DOD"), 2);
      set_pass_inf(1, V("INF"));
      Rewrite();
      d4flush(t);
      Informacja(MSGID(kMsgRowCorrected));
    }
    return here;
  }
  // DOD 1 marks a row the correction added and 2 an existing row that took the amount. With a
  // valid link, another value means the row the amount was moved from.
  const int dod = f4int(V("DOD"));
  int answer;
  if (dod == 1)
    answer = MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgAddedRow), MSGID(kMsgNoSecondCorrection),
                           MSGID(kMsgRestore), nullptr);
  else if (dod == 2)
    answer = MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgChangedRow), MSGID(kMsgNoKindCorrection),
                           MSGID(kMsgRestore), nullptr);
  else
    answer = MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgAlreadyCorrected), MSGID(kMsgRestore), nullptr);
  if (answer == kKeyEsc) return here;
  // The corrected row, and the row that took its amount.
  long corrected = here, taking = link;
  if (dod == 1 || dod == 2) {
    corrected = link;
    taking = here;
  }
  d4go(t, static_cast<int32_t>(taking));
  // DOD is read again because the table may now stand on the other row of the pair. If it is
  // neither 1 nor 2, the link does not lead to a taking row, and the function leaves before
  // anything is written.
  const int takingKind = f4int(V("DOD"));
  if (takingKind == 2) {
    ClearCorrection();
    Informacja(MSGID(kMsgChangeRemoved));
  } else if (takingKind == 1) {
    d4delete(t);
    Rewrite();
    Informacja(MSGID(kMsgAddedRemoved));
  } else {
    Uwaga(MSGID(kMsgLinkMissing));
    d4go(t, here);
    return here;
  }
  // The row the amount came from is cleared last, once the other end of the link has proved to be
  // a taking row.
  d4go(t, static_cast<int32_t>(corrected));
  ClearCorrection();
  d4flush(t);
  return static_cast<int32_t>(corrected);
}

// ---- the form ------------------------------------------------------------------------------------

int FormRow(int height) { return std::max(0, std::min(22, Desktop.rows - height)); }

// Two values that differ in letter case alone count as the same, and trailing spaces are trimmed
// before comparing.
bool SameText(const char* a, const char* b) {
  return Text(a) == Text(b) ||
         std::string(FldQStr(V(a), kQsTrimRight | kQsUpper)) == std::string(FldQStr(V(b), kQsTrimRight | kQsUpper));
}

void FillEmpty(const char* corrected, const char* reported) { FillEuCorrectedValue(V(corrected), V(reported)); }

// Add (2), modify (0) and correct (1) on the locked table.
void EditVat27Row(int parameter) {
  // Defaults and filled values are prepared in the record buffer; the table itself changes at the
  // closing d4append or Rewrite. A path that leaves after the buffer was touched must therefore
  // drop the edit, as the cancelled dialog does.
  DbfTable* t = T();
  const bool adding = parameter == 2, correcting = parameter == 1;
  // Reported values of a corrected row stay closed to plain modification, because the corrected
  // values were derived from them.
  if (parameter == 0 && f4char(V("KOR")) == 'T') return;
  // Taken before d4append_start, after which the table no longer stands on the old record.
  const int32_t before = d4recno(t);
  if (adding) {
    const int period = AskVat27Period();
    if (period == 0) return;
    d4append_start(t, 0);
    // The defaults have to follow d4blank, which would wipe them.
    d4blank(t);
    f4assign_long(V("MIE"), period);
    f4assign(V("ROD"), "T");
    f4assign(V("KOR"), "N");
    f4assign_long(V("REK"), 0);
    f4assign_long(V("DOD"), 0);
  }
  // Corrected fields that are still empty start from the reported values, so the user changes what
  // differs. The comparison after the dialog takes this filling back when nothing was changed.
  if (correcting)
    for (auto [c, r] : {std::pair{"KNI", "NIP"}, {"KN1", "NA1"}, {"KN2", "NA2"}, {"KKW", "KWO"}, {"KRO", "ROD"}})
      FillEmpty(c, r);
  WigetDefinition controls[14];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  // The window's five lines: NIP, the two name lines, the amount, the kind.
  DefineWigetEx(0, 1, "   NIP:", 0, kWigetLabel);
  DefineWigetEx(1, 1, " nazwa:", 0, kWigetLabel);
  DefineWigetEx(3, 1, " kwota:", 0, kWigetLabel);
  // A correction has no kind control: moving an amount to the other kind touches two rows and
  // belongs to KindCorrection.
  if (!correcting) DefineWigetEx(4, 1, "rodzaj:", 0, kWigetLabel);
  const uint32_t own = kWigetOwnBuffer;
  DefineWigetEx(0, 9, VS(correcting ? "KNI" : "NIP"), 0, kWigetField | own);
  DefineWigetEx(1, 9, VS(correcting ? "KN1" : "NA1"), 0, kWigetField | own | WigetTextWidth(68));
  DefineWigetEx(2, 9, VS(correcting ? "KN2" : "NA2"), 0, kWigetField | own | WigetTextWidth(68));
  DefineWigetEx(3, 9, VS(correcting ? "KKW" : "KWO"), 0, kWigetField | own);
  if (!correcting) DefineWigetEx(4, 9, VS("ROD"), reinterpret_cast<intptr_t>(kKinds), kWigetCodeField | own);
  const char* title = adding ? "DOPISANIE" : correcting ? "KOREKTA" : "MODYFIKACJA";
  // The kind list is the last control and opens by itself: were Enter to stay there, choosing a
  // kind would only reopen the list, so choosing it saves. The correction's last control is the
  // amount, where Enter stays and only F2 saves.
  const int options = kDlgNoQuestions | (correcting ? kDlgEnterStays : 0);
  const int key = RunListDialog(FormRow(7), 0, 7, 80, title, controls, options);
  if (key != kDlgAccepted) {
    DropEuRowEdit(t, before);
    return;
  }
  if (correcting) {
    // A corrected row equal to the reported one, or emptied out, is no correction, so its fields
    // are wiped and KOR returns to 'N'. With 100.00 in both amounts and a name changed from
    // "Firma" to "FIRMA", the row counts as equal. One different amount is enough to set KOR to
    // 'T'.
    const bool same = SameText("KNI", "NIP") && SameText("KN1", "NA1") && SameText("KN2", "NA2") &&
                      f4double(V("KKW")) == f4double(V("KWO")) && f4char(V("KRO")) == f4char(V("ROD"));
    const bool blank = FieldIsEmpty(V("KNI")) && FieldIsEmpty(V("KN1")) && FieldIsEmpty(V("KN2")) &&
                       f4double(V("KKW")) == 0;
    if (same || blank) {
      for (const char* f : {"KNI", "KN1", "KN2", "KRO"}) f4assign(V(f), "");
      f4assign_double(V("KKW"), 0);
      f4assign(V("KOR"), "N");
    } else {
      set_pass_inf(1, V("INF"));
      f4assign(V("KOR"), "T");
    }
  }
  if (adding) {
    // REC holds the row's own record number, which for an append is the next one after the last.
    f4assign_long(V("REC"), d4reccount(t) + 1);
    set_pass_inf(0, V("INF"));
    d4append(t);
  } else {
    if (!correcting) set_pass_inf(1, V("INF"));
    Rewrite();
  }
  d4flush(t);
}

// ---- the menu actions -------------------------------------------------------------------------

int FiltersItem(int) { return EuListFiltersItem(g_list, T()); }

int EditAction(int parameter) { return RunEuEditAction(T(), parameter, EditVat27Row); }

int DeletePeriodItem(int) { return RunEuPeriodDeletion(T(), AskVat27Period, DeleteVat27Period); }

int ExportItem(int correction) { return ExportVat27Xml(correction, 0, 0); }

// The fourth value reaches the action as its parameter: 0 for the return, 1 for the correction.
// The null entry ends the table.
const EuMenuItem kPrintItems[] = {{" VAT-27 ", 1990, 'v', 0, PrintVat27Item, 0},
                                  {" Korekta ", 1991, 'k', 1, PrintVat27Item, 0},
                                  {nullptr, 0, 0, 0, nullptr, 0}};
const EuMenuItem kDeleteItems[] = {{" Zapis ", 1992, 'p', 1, DeleteVat27Row, 0},
                                   {" Informację "_cp, 1993, 'i', 1, DeletePeriodItem, 0},
                                   {nullptr, 0, 0, 0, nullptr, 0}};
const EuMenuItem kExportItems[] = {{" VAT-27 ", 1994, 'v', 0, ExportItem, 0},
                                   {" Korekta ", 1995, 'k', 1, ExportItem, 0},
                                   {nullptr, 0, 0, 0, nullptr, 0}};
const EuMenuItem kArchiveItems[] = {{" VAT-27 ", 1996, 'v', 0, Vat27ArchiveItem, 0},
                                    {" Korekta ", 1997, 'k', 1, Vat27ArchiveItem, 0},
                                    {nullptr, 0, 0, 0, nullptr, 0}};
const EuMenuPlan kMenus = {kPrintItems,
                           kDeleteItems,
                           kExportItems,
                           kArchiveItems,
                           {1981, 1982, 1983, 1984, 1985, 1986, 1987, 1988, 1989},
                           GenerateVat27,
                           EditAction,
                           FiltersItem};

void DefineScreen(EuListScreen* c) {
  ResetScrollDefinition(c->columns, sizeof c->columns);
  // Choosing the period or the NIP column orders the list by it.
  DefineScrollColumn(VS("MIE"), 0, Vat27Quarterly() ? "kwartał"_cp : "miesiąc"_cp)->tag = &Vat27Binding.tags[0];
  DefineScrollColumn(VS("KOR"), kScrollFixedWidth, "korekta")->cell = CorrectedCell;
  DefineScrollColumn(VS("NIP"), 0, "NIP")->tag = &Vat27Binding.tags[2];
  DefineScrollColumn(VS("KWO"), 0, "kwota");
  ScrollColumn* kind = DefineScrollColumn(VS("ROD"), kScrollFixedWidth, "rodzaj");
  // ROD stores one letter, but KindCell draws an 18-character text, so the column's width has to
  // be set by hand.
  kind->cell = KindCell;
  kind->width = 18;
  ResetTextCtrlDefinition(c->panel, sizeof c->panel);
  DefineTextCtrl(0, 7, VS("NA1"), 0);
  DefineTextCtrl(1, 7, VS("NA2"), 0);
  DefineTextCtrl(3, 7, VS("KN1"), 0);
  DefineTextCtrl(4, 7, VS("KN2"), 0);
  DefineTextCtrl(5, 7, VS("KNI"), 0);
  DefineTextCtrl(6, 7, VS("KKW"), 0);
  DefineTextCtrl(6, 58, VS("KRO"), 0)->display = CorrectedKindShown;
}

DbfField* History() { return V("INF"); }

const EuList kList = {"VAT-27",  &kMenus,    DefineScreen,    DefineFilters, T,        Vat27ListTag,   History,
                      PanelPage, kPanelRows, ChangeVat27Kind, RowRelation,   "Ctrl+K", "Zmień rodzaj"_cp, &g_list};

}  // namespace

int RedrawVat27List(int32_t record) { return RedrawEuList(T(), record); }

int ChangeVat27Kind(int key) {
  if (key != kCtrlK) return hot_keys(key, 27, 0, 27, 0, 27, 0, V("INF"));
  DbfTable* t = T();
  if (!t || !Exists(Current())) return 1;
  // The two linked rows change together: the table is held whole.
  if (set_lock(t, -1) != 0) return 1;
  // The row is read again under the lock, so the decision rests on its state now and not on what
  // was on screen. The lock is released before the redraw.
  d4go(t, Current());
  const int32_t at = KindCorrection();
  d4unlock(t);
  RedrawVat27List(at);
  return 1;
}

int DeleteVat27Row(int) {
  // What happens depends on the row's part in a kind correction: a taking row (DOD 1 or 2) gives
  // the amount back, a row the amount was moved from takes care of its partner first, and an
  // unlinked row is just deleted. Escape at a question leaves both rows unchanged.
  DbfTable* t = T();
  if (!t) return 0;
  BrowseDefinition* b = CurrentBrowse();
  if (b && EmptyBrowseWarning(b) != 0) return 0;
  if (set_lock(t, -1) != 0) return RedrawVat27List(Current());
  const int32_t here = Current();
  d4go(t, here);
  const int dod = f4int(V("DOD"));
  const long link = f4long(V("REK"));
  int32_t redraw = here;
  if (dod == 1 || dod == 2) {
    if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgDeletingCorrection), MSGID(kMsgDeletingRestores),
                      MSGID(kMsgContinue), nullptr) != kKeyEsc) {
      // A taking row is deleted whole, even with DOD 2, where it existed before the correction.
      // The linked row then gets its old state back and becomes the row to redraw at.
      d4delete(t);
      Rewrite();
      if (Exists(link)) {
        d4go(t, static_cast<int32_t>(link));
        ClearCorrection();
        redraw = static_cast<int32_t>(link);
      }
    }
  } else if (link > 0) {
    if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgDeletingCorrected), MSGID(kMsgDeletingBoth),
                      MSGID(kMsgContinue), nullptr) != kKeyEsc) {
      if (Exists(link)) {
        d4go(t, static_cast<int32_t>(link));
        // A partner with DOD 2 has an amount of its own, so it stays and loses the correction. An
        // added row exists through the correction alone and is deleted too.
        if (f4int(V("DOD")) == 2) {
          ClearCorrection();
        } else {
          d4delete(t);
          Rewrite();
        }
      }
      d4go(t, here);
      d4delete(t);
      Rewrite();
      // The redraw aims at the record before the deleted one; for record 1 this gives 0, which
      // draws from the top.
      redraw = here > 1 ? here - 1 : 0;
    }
  } else {
    d4delete(t);
    Rewrite();
    redraw = here > 1 ? here - 1 : 0;
  }
  d4flush(t);
  d4unlock(t);
  return RedrawVat27List(redraw);
}

void DeleteVat27Period(int period) {
  DeleteEuPeriodRows(T(), Vat27ListTag(), Vat27Key(period).c_str(), V("MIE"), period);
}

int Vat27ReturnsList(int) { return RunEuReturnsList(OpenVat27Table, &RegisterOptions.quarterlyVat27, [] { return RunEuList(kList); }); }
