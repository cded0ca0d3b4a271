// The ZUS code dictionary (see zus_codes.h).
#include "modules/records/zus_codes/zus_codes.h"

#include <cstdio>
#include <string>

#include "common/fields.h"
#include "common/lists/list_screen.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/rates/rate_list.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Shows the ZUS codes in a list with a form for adding, changing and deleting them. ZusCodesBrowse
// builds the columns, form and menu, then hands them to RunListScreen with its callbacks. The
// callbacks work on the open table's fields and share g_last, which must point at a LastAdded
// while the list runs. PrepareCode fills the form from it and Remember refills it after an add, so
// a run of codes from one group needs only the code and its texts typed.
constexpr unsigned kMsgTitle = 106;  // "Ewidencja kodów dla deklaracji ZUS"
enum : int { kRightAdd = 6710, kRightModify = 6720, kRightDelete = 6730 };

DbfField* Z(const char* name) { return BoundField(&ZusCodesBinding, name); }
DbfField** S(const char* name) { return BoundFieldSlot(&ZusCodesBinding, name); }

// The main code, group and group name of the last code added.
struct LastAdded {
  long mainCode = 1;
  std::string group, groupName;
};
// The callbacks take no context argument, so they reach the running list's values through this
// pointer. It points at a local of ZusCodesBrowse and is valid only during that call.
LastAdded* g_last = nullptr;

// f4ptr gives fixed-width text without a terminator, so the length must come from f4len. A null
// field gives an empty string.
std::string Stored(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }

int PrepareCode() {
  f4assign_long(Z("KGL"), g_last->mainCode);
  f4assign(Z("KGR"), g_last->group.c_str());
  f4assign(Z("NGR"), g_last->groupName.c_str());
  return 0;
}

int Remember() {
  g_last->mainCode = f4long(Z("KGL"));
  g_last->group = Stored(Z("KGR"));
  g_last->groupName = Stored(Z("NGR"));
  return 0;
}

constexpr unsigned kMsgFieldEmpty = 50140;  // "Pole nie może być puste."

// Reads the stored field, while ValidCode reads the text still being edited. In both, blanks alone
// count as no code.
bool NoCode() { return Trim(Stored(Z("KPG"))).empty(); }

// The code: a code is never stored without it.
int ValidCode(EntryField* field) {
  if (!Trim(EntryText(field)).empty()) return 0;
  Uwaga(MSGID(kMsgFieldEmpty));
  return 1;
}

// The form accepted (also with F2 before the code was reached): without its
// code it comes back.
int RefuseWithoutCode() {
  if (!NoCode()) return 0;
  Uwaga(MSGID(kMsgFieldEmpty));
  return 1;
}

int Keys(int key) { return ListKeys(key, kRightAdd, kRightModify, kRightDelete, Z("INF")); }

}  // namespace

int ZusCodesBrowse() {
  DbfTable* t = ZusCodesBinding.table;
  if (!t) return 0;
  LastAdded last;
  LastAdded* previous = g_last;
  g_last = &last;
  char title[96];
  std::snprintf(title, sizeof title, "%s", RcQStr(kMsgTitle));

  ScrollColumn columns[5];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(S("KGL"), 0, " ");
  DefineScrollColumn(S("KGR"), 0, "grupa");
  DefineScrollColumn(S("KPG"), 0, "kod");
  DefineScrollColumn(S("NGR"), 0, "nazwa grupy");

  struct Place {
    int row, col;
    const char* field;
    const char* picture;
  };
  const Place places[] = {
      {0, 12, "KGL", nullptr}, {1, 12, "KGR", "9999999999"}, {1, 37, "NGR", nullptr}, {3, 7, "KPG", "9999999999"},
      {4, 7, "SOP", nullptr},  {5, 7, "OP1", nullptr},        {6, 7, "OP2", nullptr},  {7, 7, "OP3", nullptr},
  };
  EditCtrlDefinition edits[9];
  ResetEditCtrlDefinition(edits, sizeof edits);
  TextCtrlDefinition texts[9];
  ResetTextCtrlDefinition(texts, sizeof texts);
  // Each place yields an edit control and a text control at the same spot, so the form and its
  // display stay aligned when a position changes.
  for (const Place& p : places) {
    EditCtrlDefinition* e = DefineEditCtrl(p.row, p.col, S(p.field), kEditField);
    e->picture = p.picture;
    if (std::string(p.field) == "KPG") e->valid = ValidCode;
    DefineTextCtrl(p.row, p.col, S(p.field), 0);
  }
  const int menu = BuildListMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz},
                                  {" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj},
                                  {" Usuń "_cp, kRightDelete, 's', 1, browse_skasuj}});
  ListScreen list{t, ZusCodesBinding.tags[0], title, columns, edits, texts, nullptr, ZusCodesPanel, 8 + 2, 8,
                  Z("INF"), Keys, PrepareCode, nullptr, 0,
                  [](BrowseDefinition* b) {
                    b->afterAdd = Remember;
                    b->formRefused = RefuseWithoutCode;
                  }};
  RunListScreen(list, menu);
  // last dies with this call, so the pointer goes back to the outer list's values, or to null when
  // there was none.
  g_last = previous;
  return 0;
}
