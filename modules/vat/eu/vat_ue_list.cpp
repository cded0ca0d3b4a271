// The VAT-UE list, its form and its deletions.
#include "modules/vat/eu/vat_ue_list.h"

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
#include "env/io/pack.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"
#include "modules/vat/eu/eu_lists.h"
#include "modules/vat/eu/vat_ue_generate.h"
#include "modules/vat/eu/vat_ue_print.h"
#include "modules/vat/eu/vat_ue_rows.h"
#include "modules/vat/eu/vat_ue_xml.h"
#include "modules/vat/registers/vat_resources.h"

namespace {

// Shows the VAT-UE rows of the working year as a browse with a detail panel, and filters, edits
// and deletes them. kList ties the pieces together: it hands RunEuList the screen, filter, menu
// and key functions, and the address of g_list, by which the filter actions reach the running
// list. Additions, changes and corrections pass through VatUeEditAction to EditVatUeRow, whose
// form fields are bound straight to the record buffer; the write comes after the form is accepted.
// Reported and corrected values stand side by side in one record, and KOR tells whether the
// corrected ones count.
inline constexpr int (*PanelPage)() = VatResource<3001>;
constexpr int kPanelRows = 8;

constexpr const char* kMovementsFrom2020 = "Przemieszczenia należy dopisywać od czerwca 2020 r."_cp;

const CodeListEntry kThreeKinds[] = {
    {"1. Sprzedaż towarów"_cp, 'S'}, {"2. Sprzedaż usług"_cp, 'U'}, {"3. Zakup", 'Z'}, {nullptr, 0}};
const CodeListEntry kFourKinds[] = {{"1. Sprzedaż towarów"_cp, 'S'},
                                    {"2. Sprzedaż usług"_cp, 'U'},
                                    {"3. Zakup", 'Z'},
                                    {"4. Magazyn", 'M'},
                                    {nullptr, 0}};

// Null until a list runs. VatUeListFilters passes that null on, so its callers must test for it.
EuListScreen* g_list = nullptr;

DbfTable* T() { return VatUeTable(); }
DbfField* V(const char* name) { return VatUeField(name); }
// A slot is the address of the bound field pointer; columns, panel texts and form fields take it
// where V gives the field itself.
DbfField** VS(const char* name) { return BoundFieldSlot(&VatUeBinding, name); }
DbfField** KS(const char* name) { return BoundFieldSlot(&ContractorsBinding, name); }
// Gives a blank when TYZ is not bound, which matches no kind tested here, so the cells and panel
// texts simply stay empty.
char Kind() { return V("TYZ") ? f4char(V("TYZ")) : ' '; }

// ---- cells and panel ------------------------------------------------------------------------

void TriangularCell(ScrollCell* cell) {
  // TTR has two meanings: on an M row a return movement, on the other kinds a triangular
  // transaction. The blanks centre TAK in the 15 characters of the column.
  const bool marked = f4char(V("TTR")) == 'T';
  const char* text = !marked ? "" : Kind() == 'M' ? "powrotne przem." : "      TAK      ";
  SetScrollCellText(cell, text, 15);
}
void KindCell(ScrollCell* cell) {
  const char* text = "";
  switch (Kind()) {
    case 'S': text = "sprzedaż"_cp; break;
    case 'U': text = "sprzedaż usług"_cp; break;
    case 'Z': text = "zakup"; break;
    case 'M': text = "magazyn"; break;
    default: break;
  }
  SetScrollCellText(cell, text, 14);
}

// "TAK" on the panel at the control's place when `shown`.
void ShowYes(TextCtrlDefinition* c, bool shown) { w4(c->row, c->col, shown ? "TAK" : "   "); }
// KTT is shown only with KOR at T, because it may hold a value on a row whose correction was found
// equal to the reported data.
void CorrectedTriangular(TextCtrlDefinition* c) {
  ShowYes(c, f4char(V("KOR")) == 'T' && Kind() != 'M' && f4char(V("KTT")) == 'T');
}
void CorrectedReturnMovement(TextCtrlDefinition* c) { ShowYes(c, Kind() == 'M' && f4char(V("KTT")) == 'T'); }
// The replacing acquirer's numbers end before the texts beside them.
void ReplacingShown(TextCtrlDefinition* c) { ShowTextCtrlClipped(c, 40); }
void CorrectedReplacingShown(TextCtrlDefinition* c) { ShowTextCtrlClipped(c, 38); }

// ---- the relation and the filters --------------------------------------------------------------

// The contractor of the row stands in the contractors' record (blank when
// it is not there), then the filters decide.
int RowRelation(intptr_t header) { return EuRowRelation(T(), V("KOD"), header); }

// Answers 45 for a row that passes and 40 for one that does not; PrintVatUeSummary tests for the
// same 45. Quarter 2 gives 3*2-2 = 4 up to 3*2 = 6, so months 4, 5 and 6 pass. A missing field
// counts as month 0, which lies in none of the quarters 1 to 4.
int QuarterTest(DbfField* field, long quarter, DbfTable*) {
  const long m = field ? f4long(field) : 0;
  return m >= 3 * quarter - 2 && m <= 3 * quarter ? 45 : 40;
}

void DefineFilters(EuListScreen* c) {
  ResetFiltersDefinition(&c->filters, c->filterItems, sizeof c->filterItems);
  DefineFilter(V("MIE"), "miesiąc............"_cp, "  miesiąc:"_cp, kFilterNumber, 0, "99", valid_int_month);
  // A second filter over the same MIE field. The number typed is a quarter while the field is
  // compared as a month, so the filter's own number test is replaced by QuarterTest.
  if (FilterItem* q =
          DefineFilter(V("MIE"), "kwartał............"_cp, "  kwartał:"_cp, kFilterNumber, 0, "9", valid_int_kwartal))
    q->test.number = QuarterTest;
  DefineEuRangeFilter(V("NIP"), "NIP................", "  NIP:", 0, ContractorNipListKey, 1);
  DefineEuRangeFilter(V("KOK"), "kraj...............", "  kraj:", kFilterUpper, CountryListKey,
                      kCountryReturnCode | 2);
  DefineFilter(V("TYZ"), "rodzaj transakcji..", "  trans.:", kFilterCodeList, 0, kFourKinds);
}

// ---- the form ------------------------------------------------------------------------------------

int FormRow(int height) { return std::max(0, std::min(20, Desktop.rows - height)); }

// The month shared by the two handlers below, as the handler of the kind is given only its own
// control. AskVatUeMonthAndKind sets it before the dialog opens, so it is right even when the
// month is never touched.
int g_newMonth = 0;
// Warns and does not refuse: the answer is 0 either way. In 2020 a movement in month 5 brings the
// message, one in month 6 does not.
int KindLeaving(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code == kWeLeaving && EuYear() == 2020 && g_newMonth < 6 && WigetAsLong(control) == 'M')
    Uwaga(kMovementsFrom2020);
  return 0;
}
// Listens to storing as well as leaving, so that KindLeaving finds the month as it stands on the
// form.
int MonthStored(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code == kWeStored || e->code == kWeLeaving) g_newMonth = static_cast<int>(WigetAsLong(control));
  return 0;
}

// The texts of the form page by kind.
void Labels(bool movement) {
  DefineWigetEx(1, 1, "rodzaj transakcji.......", 0, kWigetLabel);
  DefineWigetEx(2, 1, "kraj....................", 0, kWigetLabel);
  DefineWigetEx(3, 1, "NIP.....................", 0, kWigetLabel);
  // Rows 4 and 5 must agree with the fields EditVatUeRow defines there: a movement has a hint and
  // a number, the other kinds an amount and the triangular switch.
  if (movement) {
    DefineWigetEx(4, 1, "Jeśli jest to powrotne przemieszczenie to nie należy wypełniać pola poniżej."_cp, 0,
                  kWigetLabel);
    DefineWigetEx(5, 1, "NIP zastąpionego........"_cp, 0, kWigetLabel);
  } else {
    DefineWigetEx(4, 1, "kwota...................", 0, kWigetLabel);
    DefineWigetEx(5, 1, "transakcja trójstronna.."_cp, 0, kWigetLabel);
  }
}

// Case and trailing blanks do not count, so "de" typed over "DE" is no correction.
bool SameText(const char* a, const char* b) { return std::strcmp(QuickStr(a, -1, kQsUpper | kQsTrimRight),
                                                                 QuickStr(b, -1, kQsUpper | kQsTrimRight)) == 0; }
bool SameField(const char* a, const char* b) {
  const std::string x = FldQStr(V(a), kQsTrimRight), y = FldQStr(V(b), kQsTrimRight);
  return SameText(x.c_str(), y.c_str());
}
void FillEmpty(const char* corrected, const char* reported) { FillEuCorrectedValue(V(corrected), V(reported)); }

// Add, modify (`parameter` 0) and correct (1) on the locked table.
void EditVatUeRow(int parameter) {
  DbfTable* t = T();
  const bool adding = parameter == 2, correcting = parameter == 1;
  // Taken before an append starts, so that a cancelled form can hand DropEuRowEdit the record the
  // table stood on.
  const int32_t before = d4recno(t);
  if (adding) {
    // The new record exists only in the buffer until d4append near the end, so each early return
    // below adds nothing to the table.
    d4append_start(t, 0);
    d4blank(t);
    int ok = 0;
    if (EuYear() >= 2020) {
      // Starting values for the dialog, which edits TYZ in the buffer itself. On acceptance MIE is
      // overwritten with the month chosen there.
      f4assign_long(V("MIE"), 1);
      f4assign(V("TYZ"), "M");
      ok = AskVatUeMonthAndKind();
    } else {
      const int period = AskVatUePeriod();
      if (period) {
        f4assign_long(V("MIE"), period);
        f4assign(V("TYZ"), "S");
        ok = 1;
      }
    }
    if (!ok) {
      DropEuRowEdit(t, before);
      return;
    }
  }
  // Read only now, because on a new row the kind is settled by the dialog above. The labels, the
  // fields and the rules after the form depend on it.
  const bool movement = Kind() == 'M';
  // Each pair names the corrected field first and the reported one second. This has to happen
  // before the form runs, as the form then edits the corrected fields and leaves the reported ones
  // alone.
  if (correcting) {
    FillEmpty("KKK", "KOK");
    FillEmpty("KNI", "NIP");
    FillEmpty("KKW", "KWO");
    FillEmpty("KTT", "TTR");
    FillEmpty("KW2", "KW1");
  }
  // The fullest form, for goods or purchases, takes ten entries: five labels and five fields.
  WigetDefinition controls[16];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  Labels(movement);
  const uint32_t own = kWigetOwnBuffer;
  // The kind can be changed only on a new row that is no movement, and from a list without M. A
  // row therefore cannot become a movement after its form was laid out with an amount.
  DefineWigetEx(1, 27, VS("TYZ"), reinterpret_cast<intptr_t>(movement ? kFourKinds : kThreeKinds),
                kWigetCodeField | own | (adding && !movement ? 0u : static_cast<uint32_t>(kWigetReadOnly)));
  DefineWigetEx(2, 27, VS(correcting ? "KKK" : "KOK"), 0, kWigetField | own);
  DefineWigetEx(3, 27, VS(correcting ? "KNI" : "NIP"), 0, kWigetField | own);
  if (movement) {
    DefineWigetEx(5, 27, VS(correcting ? "KW2" : "KW1"), 0, kWigetField | own | WigetTextWidth(20));
  } else {
    DefineWigetEx(4, 27, VS(correcting ? "KKW" : "KWO"), 0, kWigetField | own);
    if (Kind() != 'U') DefineWigetEx(5, 27, VS(correcting ? "KTT" : "TTR"), 0, kWigetSwitchField | own);
  }
  const char* title = adding ? "DOPISANIE" : correcting ? "KOREKTA" : "MODYFIKACJA";
  // The form is 8 lines high: on a 25-line desktop FormRow puts it at 17, on a 40-line one 32 is
  // cut to 20.
  const int key = RunListDialog(FormRow(8), 0, 8, 80, title, controls, kDlgNoQuestions | kDlgEnterStays);
  if (key != kDlgAccepted) {
    DropEuRowEdit(t, before);
    return;
  }
  if (correcting) {
    bool same;
    if (movement) {
      // A movement has no switch on its form, so the flag is derived: a number in KNI with KW2
      // empty means a return movement. It overrides what was filled in from TTR.
      f4assign(V("KTT"), !FieldIsEmpty(V("KNI")) && FieldIsEmpty(V("KW2")) ? "T" : "N");
      same = SameField("KKK", "KOK") && SameField("KNI", "NIP") && SameField("KW2", "KW1");
    } else {
      // Amounts are compared as numbers, the other values as text without regard to case.
      same = SameField("KKK", "KOK") && SameField("KNI", "NIP") && f4double(V("KKW")) == f4double(V("KWO")) &&
             SameField("KTT", "TTR");
    }
    // Typing the reported values back withdraws a correction: KOR returns to N and RowsOf then
    // leaves the row out of the VAT-UEK. The corrected fields keep their contents, so readers must
    // go by KOR.
    if (same) {
      f4assign(V("KOR"), "N");
    } else {
      set_pass_inf(1, V("INF"));
      f4assign(V("KOR"), "T");
    }
  } else if (movement) {
    // The same derivation for the reported values: with KW1 left empty the movement is a return
    // one, as the hint on the form says.
    f4assign(V("TTR"), FieldIsEmpty(V("KW1")) ? "T" : "N");
  }
  if (adding) {
    // d4blank left KOR empty on a new row; it gets a definite N before the record is appended.
    if (FieldIsEmpty(V("KOR"))) f4assign(V("KOR"), "N");
    set_pass_inf(0, V("INF"));
    d4append(t);
  } else {
    // A correction has already dealt with INF above, and only when something differed, so it is
    // passed over here.
    if (!correcting) set_pass_inf(1, V("INF"));
    d4write(t, d4recno(t));
  }
  d4flush(t);
}

// ---- the menu actions -------------------------------------------------------------------------

int FiltersItem(int) { return EuListFiltersItem(g_list, T()); }
int DeleteRowItem(int) { return browse_skasuj(1); }
int ExportItem(int correction) { return ExportVatUeXml(correction, 0, 0); }

// The handlers in this table ignore their parameter, so the -1 has no effect on them.
const EuMenuItem kPrintItems[] = {{" VAT-UE ", 1960, 'v', -1, PrintVatUeItem, 0},
                                  {" Korekta ", 1961, 'k', -1, PrintVatUeCorrectionItem, 0},
                                  {" Podsumowanie ", 1972, 'p', -1, PrintVatUeSummary, 0},
                                  {nullptr, 0, 0, 0, nullptr, 0}};
const EuMenuItem kDeleteItems[] = {{" Pozycje ", 1970, 'p', -1, DeleteRowItem, 0},
                                   {" Informacje ", 1971, 'i', -1, DeleteVatUePeriod, 0},
                                   {nullptr, 0, 0, 0, nullptr, 0}};
// The value before the handler reaches ExportItem as `correction`: 0 for the return, 1 for its
// correction.
const EuMenuItem kExportItems[] = {{" VAT-UE ", 1962, 'v', 0, ExportItem, 0},
                                   {" Korekta ", 1963, 'k', 1, ExportItem, 0},
                                   {nullptr, 0, 0, 0, nullptr, 0}};
// The values 0 to 4 select the case in VatUeArchiveItem and index its titles, so the two must keep
// the same order.
const EuMenuItem kArchiveItems[] = {{" VAT-UE ", 1964, 'v', 0, VatUeArchiveItem, 0},
                                    {" VAT-UE/A ", 1965, 'a', 1, VatUeArchiveItem, 0},
                                    {" VAT-UE/B ", 1966, 'b', 2, VatUeArchiveItem, 0},
                                    {" VAT-UE/C ", 1967, 'c', 3, VatUeArchiveItem, 2010},
                                    {" VAT-UEK ", 1968, 'k', 4, VatUeArchiveItem, 0},
                                    {nullptr, 0, 0, 0, nullptr, 0}};
const EuMenuPlan kMenus = {kPrintItems,
                           kDeleteItems,
                           kExportItems,
                           kArchiveItems,
                           {1952, 1969, 1953, 1954, 1955, 1956, 1957, 1958, 1959},
                           GenerateVatUe,
                           VatUeEditAction,
                           FiltersItem};

void DefineScreen(EuListScreen* c) {
  ResetScrollDefinition(c->columns, sizeof c->columns);
  // Up to 2016, with the quarterly option set, MIE is headed as a quarter instead of a month.
  const bool quarterHeader = EuYear() <= 2016 && RegisterOptions.quarterlyVatUe == 'T';
  DefineScrollColumn(VS("MIE"), 0, quarterHeader ? "kw." : "m-c");
  DefineScrollColumn(VS("KOK"), 0, "kraj");
  DefineScrollColumn(VS("NIP"), 0, "NIP");
  DefineScrollColumn(VS("KWO"), 0, "kwota");
  ScrollColumn* triangular = DefineScrollColumn(VS("TTR"), kScrollFixedWidth, "  trójstronna  "_cp);
  // The widths 15 and 14 set here are the ones TriangularCell and KindCell pass for their texts;
  // change them together.
  triangular->cell = TriangularCell;
  triangular->width = 15;
  ScrollColumn* kind = DefineScrollColumn(VS("TYZ"), kScrollFixedWidth, "rodzaj");
  kind->cell = KindCell;
  kind->width = 14;

  ResetTextCtrlDefinition(c->panel, sizeof c->panel);
  DefineTextCtrl(0, 20, KS("NA1"), 0);
  DefineTextCtrl(1, 20, KS("NA2"), 0);
  DefineTextCtrl(3, 18, VS("KW1"), 0)->display = ReplacingShown;
  DefineTextCtrl(5, 18, VS("KKK"), 0);
  DefineTextCtrl(5, 50, VS("KKW"), 0);
  DefineTextCtrl(6, 18, VS("KNI"), 0);
  DefineTextCtrl(6, 56, VS("KTT"), 0)->display = CorrectedTriangular;
  DefineTextCtrl(7, 18, VS("KW2"), 0)->display = CorrectedReplacingShown;
  DefineTextCtrl(7, 70, VS("KTT"), 0)->display = CorrectedReturnMovement;
}

int KeyHook(int key) { return hot_keys(key, 27, 0, 27, 0, 27, 0, V("INF")); }

DbfField* History() { return V("INF"); }

// RowRelation brings the contractor to the row being shown, which the two name lines of the panel
// rely on.
const EuList kList = {"VAT-UE",     &kMenus,   DefineScreen, DefineFilters, T,       VatUeListTag, History,
                      PanelPage,    kPanelRows, KeyHook,     RowRelation,   nullptr, nullptr,      &g_list};

}  // namespace

int RedrawVatUeList(int32_t record) { return RedrawEuList(T(), record); }

FilterDefinition* VatUeListFilters() { return g_list ? &g_list->filters : nullptr; }

int AskVatUeMonthAndKind() {
  // Offers the month before the current one: March gives 2, while January gives 0 and is turned
  // into 12. Only the month is offered, the year stays the working one.
  int month = date4month(get_cur_das(0)) - 1;
  if (month < 1) month = 12;
  g_newMonth = month;
  WigetDefinition controls[6];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(1, 2, "Miesiąc:"_cp, 0, kWigetLabel);
  if (WigetDefinition* m = DefineWigetEx(1, 18, &month, 0, kWigetSmall | kWigetMonth)) m->routine = MonthStored;
  DefineWigetEx(2, 2, "Rodzaj zapisu:", 0, kWigetLabel);
  // Bound to the record buffer, so the kind changes there even if the dialog is then cancelled.
  // The caller must drop the record on 0, as EditVatUeRow does.
  if (WigetDefinition* k = DefineWigetEx(2, 18, VS("TYZ"), reinterpret_cast<intptr_t>(kFourKinds), kWigetCodeField))
    k->routine = KindLeaving;
  const int key = RunListDialog(12, 20, 6, 40, "VAT-UE", controls);
  if (key != kDlgAccepted && key != kKeyEnter) return 0;
  // Unlike the kind, the month lives in a local variable and reaches the record only here.
  f4assign_long(V("MIE"), month);
  return 1;
}

int VatUeEditAction(int parameter) { return RunEuEditAction(T(), parameter, EditVatUeRow); }

namespace {
void DeletePeriodRows(int period) {
  DbfTable* t = T();
  // The tag, the key text and the MIE field describe the same period; the rows are deleted first
  // and the pack then removes them physically.
  DeleteEuPeriodRows(t, VatUeListTag(), VatUePeriodKey(period).c_str(), V("MIE"), period);
  // Packing renumbers the records that remain, so a record number remembered before this call may
  // point to another row afterwards.
  d4pack(t);
}
}  // namespace

int DeleteVatUePeriod(int) { return RunEuPeriodDeletion(T(), AskVatUePeriod, DeletePeriodRows); }

// The list itself runs from the callback, with the opening of the table and the quarterly option
// handed over beside it.
int VatUeReturnsList(int) {
  return RunEuReturnsList(OpenVatUeTable, &RegisterOptions.quarterlyVatUe, [] { return RunEuList(kList); });
}
