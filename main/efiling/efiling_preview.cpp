// The rows of a JPK_VAT or JPK_FA file: a read-only browse over the rows
// table the VAT module writes beside the file.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "main/efiling/efiling_preview.h"
#include "main/efiling/kit_binding.h"
#include "main/efiling/register_row.h"

namespace {

// Opens the rows table that shares its stem with the selected row's file name, shows it in a
// browse and prints it from the menu. PreviewJpkFile checks the row's kind, opens the table, has
// CreateJpkPreview fill a JpkPreview on its own stack and points g_preview at it while the browse
// runs. The cell, print and filter callbacks get no context of their own, so they read the current
// record through g_preview and need it set. At the end g_preview is restored, the table closed and
// the register redrawn at the row it started from.
int RowsPanelPage() { return 9603; }

// The enumerators index both kRowFieldNames and JpkPreview::fields, so the two lists must keep the
// same order, with kRowFieldCount last as the size of both.
enum : int { kTyp, kDwy, kDav, kNrd, kNab, kAdr, kNip, kTdo, kBru, kNet, kVna, kVod, kRowFieldCount };
const char* const kRowFieldNames[kRowFieldCount] = {"TYP", "DWY", "DAV", "NRD", "NAB", "ADR",
                                                    "NIP", "TDO", "BRU", "NET", "VNA", "VOD"};

// The preview: its menu, columns, panel and print columns.
struct JpkPreview {
  int32_t menu;
  // The column, panel and print definitions take the addresses of these slots, so the struct must
  // not move until the browse is freed.
  DbfField* fields[kRowFieldCount];
  ScrollColumn columns[8];
  TextCtrlDefinition panel[6];
  TabuColumn tabu[12];
  bool salesOnly;
};
JpkPreview* g_preview = nullptr;

// Indexed by the TDO number; 0 or a number outside the list gives five blanks. Each text is five
// characters, the length that TypeCell and TypeValue set.
const char* const kSalesTypes[] = {"     ", "1. FV", "2. RA", "3. FK", "4. RK", "5. BR",
                                   "6. FP", "7. MP", "8. FM", "9. FZ"};
const char* const kPurchaseTypes[] = {"     ", "1. FV", "2. RA", "3. FK", "4. RK", "5. FR", "6. MP"};

char RowRegister() { return g_preview->fields[kTyp] ? f4ptr(g_preview->fields[kTyp])[0] : ' '; }
// Only 'Z' rows read the purchase list, so TDO 6 is "6. MP" there and "6. FP" in an 'S' or 'X'
// row.
const char* DocumentTypeText() {
  long type = g_preview->fields[kTdo] ? f4long(g_preview->fields[kTdo]) : 0;
  if (RowRegister() == 'Z') return type >= 0 && type <= 6 ? kPurchaseTypes[type] : kPurchaseTypes[0];
  return type >= 0 && type <= 9 ? kSalesTypes[type] : kSalesTypes[0];
}

void RegisterCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 3;
  char c = RowRegister();
  std::snprintf(cell->text, sizeof cell->text, "%s", c == 'S' ? " S " : c == 'X' ? "S/Z" : c == 'Z' ? " Z " : "   ");
}
void TypeCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 5;
  std::snprintf(cell->text, sizeof cell->text, "%s", DocumentTypeText());
}

// The print's register and document type columns as texts.
int RegisterValue(TabuColumn*, TabuValue* v) {
  // The padding fills the length of 8 set below: "Zakupy" gets two blanks. A letter other than
  // 'S', so 'X' too, prints as "Zakupy".
  std::snprintf(v->text, sizeof v->text, "%-8s", RowRegister() == 'S' ? "Sprzedaż"_cp : "Zakupy");
  v->type = 'C';
  v->length = 8;
  return 0;
}
int TypeValue(TabuColumn*, TabuValue* v) {
  std::snprintf(v->text, sizeof v->text, "%s", DocumentTypeText());
  v->type = 'C';
  v->length = 5;
  return 0;
}

// Returns 45 to keep a row and 40 to leave it out; without salesOnly the register letter is not
// looked at.
int SalesOnly(intptr_t) {
  if (!g_preview->salesOnly) return 45;
  return RowRegister() == 'S' ? 45 : 40;
}

int PrintRows(int) {
  BrowseDefinition* b = CurrentBrowse();
  prn_tab_rap(g_preview->tabu, &b->relation, JpkVatRowsBinding.table, d4tag_selected(JpkVatRowsBinding.table),
              b->title, nullptr, "Q5JPK1", 0);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

int CreateJpkPreview(JpkPreview* p) {
  // Must come before the fields are bound, as it would wipe them.
  std::memset(p, 0, sizeof *p);
  for (int i = 0; i < kRowFieldCount; ++i) p->fields[i] = BoundField(&JpkVatRowsBinding, kRowFieldNames[i]);
  // The Define calls name no array: they fill the one given to the last Reset call of their kind,
  // so each Reset must precede its own group.
  ResetScrollDefinition(p->columns, sizeof p->columns);
  DefineScrollColumn(&p->fields[kTyp], 0, "ew.")->cell = RegisterCell;
  DefineScrollColumn(&p->fields[kDwy], 0, "data wyst.");
  DefineScrollColumn(&p->fields[kNrd], 0, "nr dokumentu");
  DefineScrollColumn(&p->fields[kTdo], 0, "typ ")->cell = TypeCell;
  DefineScrollColumn(&p->fields[kVna], 0, " VAT należny "_cp);
  DefineScrollColumn(&p->fields[kVod], 0, "VAT naliczony");
  ResetTextCtrlDefinition(p->panel, sizeof p->panel);
  DefineTextCtrl(0, 7, &p->fields[kBru], 0);
  DefineTextCtrl(0, 36, &p->fields[kNet], 0);
  DefineTextCtrl(1, 6, &p->fields[kNip], 0);
  DefineTextCtrl(2, 6, &p->fields[kNab], 0);
  DefineTextCtrl(3, 6, &p->fields[kAdr], 0);
  ResetTabuDefinition(p->tabu, sizeof p->tabu);
  TabuColumn* c = DefineTabuColumn("typ", "ewidencji", &p->fields[kTyp], 0, 1);
  c->value = RegisterValue;
  c->width = 9;
  DefineTabuColumn("data", "wystawienia", &p->fields[kDwy], 0, 2);
  DefineTabuColumn("data", "VAT", &p->fields[kDav], 0, 3);
  DefineTabuColumn("nr dokumentu", nullptr, &p->fields[kNrd], 0, 4);
  c = DefineTabuColumn("typ", "dok.", &p->fields[kTdo], 0, 5);
  c->value = TypeValue;
  c->width = 5;
  DefineTabuColumn("NIP", nullptr, &p->fields[kNip], 0, 6);
  DefineTabuColumn("nazwa", nullptr, &p->fields[kNab], 0, 7);
  DefineTabuColumn("brutto", nullptr, &p->fields[kBru], 0, 8);
  DefineTabuColumn("netto", nullptr, &p->fields[kNet], 0, 9);
  DefineTabuColumn("VAT", "należny"_cp, &p->fields[kVna], 0, 10);
  DefineTabuColumn("VAT", "naliczony", &p->fields[kVod], 0, 11);
  // Menu items go to the window selected at the time, so the new menu is selected for the
  // definition and the caller's window put back.
  int desk = w4select(-1);
  p->menu = DefineMenuWindow();
  w4select(p->menu);
  MenuDefineItem(" Drukuj ", 140, 'r', -1, PrintRows, nullptr);
  w4select(desk);
  return 0;
}

void FreeJpkPreview(JpkPreview* p) {
  if (p->menu > 0) w4close(p->menu);
  p->menu = -1;
}

}  // namespace

int PreviewJpkFile(int) {
  if (RegisterListEmpty()) return 0;
  int32_t rec = RegisterRecord();
  long kind = f4long(RegisterField(kEfKde));
  if (kind != 103 && kind != 101) {
    Uwaga("Podgląd działa tylko dla JPK_VAT i JPK_FA."_cp);
    return RedrawRegisterAt(rec);
  }
  std::string name = KitText(f4ptr(RegisterField(kEfXna)), f4len(RegisterField(kEfXna)));
  // The last dot counts: "A.B.XML" gives the stem "A.B" and the table "A.B.DBF", while a name
  // without a dot is used whole.
  std::size_t dot = name.rfind('.');
  std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  EngineSettings* s = &EnvCurrent()->engineSettings;
  // The setting is changed for this one open and put back before the result is tested, so both
  // outcomes leave it as it was.
  int saved = s->goErrors;
  s->goErrors = 0;
  int opened = OpenJpkVatRowsTable(RegisterRowFolder().c_str(), (stem + ".DBF").c_str(), 2);
  s->goErrors = saved;
  if (opened != 0 || !JpkVatRowsBinding.table) {
    s->errorCode = 0;
    Uwaga("Brak pomocniczej bazy danych!");
    return RedrawRegisterAt(rec);
  }
  int window = w4select(-1);
  JpkPreview preview;
  CreateJpkPreview(&preview);
  preview.salesOnly = kind == 101;
  JpkPreview* outer = g_preview;
  g_preview = &preview;
  DbfTable* t = JpkVatRowsBinding.table;
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, JpkVatRowsBinding.tags[0], preview.columns, preview.menu) == 0) {
    // The browse keeps only a pointer to the title, so the string is static and outlives the
    // block.
    static std::string title;
    title = stem;
    b->title = title.c_str();
    b->printTitle = b->title;
    b->textControls = preview.panel;
    b->textPage = RowsPanelPage;
    b->textPageLines = 4;
    b->tabuColumns = preview.tabu;
    b->filter = SalesOnly;
    zrob_browse(4, 4, 0);
    free_browse(&b);
  }
  FreeJpkPreview(&preview);
  g_preview = outer;
  d4close(t);
  // d4close gets a copy of the pointer, so the binding's own one is cleared by hand; the test
  // after opening relies on null meaning no table.
  JpkVatRowsBinding.table = nullptr;
  w4select(window);
  return RedrawRegisterAt(rec);
}
