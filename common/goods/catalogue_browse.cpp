// The registers' shared browse pieces (see catalogue_browse.h).
#include "common/goods/catalogue_browse.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/goods/goods_prices.h"
#include "common/identifiers.h"
#include "common/tables/options.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx.h"
#include "env/qstr.h"
#include "env/rights.h"
#include "env/screen/screen.h"

namespace goods {

namespace {
constexpr unsigned kMsgClearMarkers = 20055;  // "Czy usunąć znaczniki ?"
DbfField** g_marker = nullptr;
void BlankMarker() { f4assign_char(*g_marker, ' '); }
}  // namespace

void ItemText(char* out, int size, PickList list, int code) {
  const char* text = "";
  if (list && code >= 1 && code <= PickListCount(list)) text = list[code];
  std::snprintf(out, static_cast<std::size_t>(size), "%-*.*s", size - 1, size - 1, text);
}

bool PopupWanted(int* key) {
  // The popup opens as the field is entered: Enter after a choice moves on,
  // Up after Esc moves back.
  *key = 0;
  return true;
}

void ShowText(char* buffer, const char* text, int length) {
  std::memcpy(buffer, text, static_cast<std::size_t>(length));
  EntryShowEditBuffer();
}

int PickIntoField(char* buffer, DbfField* f, PickList list, const char* title, bool digit, void (*refresh)(),
                  const char* text, int length) {
  int key;
  if (!PopupWanted(&key)) return key;
  int current = digit ? f4char(f) - '0' : f4int(f);
  int chosen = get_menu_function(title, list, current < 1 ? 1 : current, -1, -1);
  if (chosen < 1) return kKeyUp;
  if (digit) f4assign_char(f, '0' + chosen);
  else f4assign_int(f, chosen);
  if (refresh) refresh();
  ShowText(buffer, text, length);
  return kKeyEnter;
}

int PickVatKindIntoField(char* buffer, DbfField* kindField, DbfField* rate, bool purchase, double (*rateOf)(int),
                         void (*refresh)(), const char* text, int length) {
  int key;
  if (!PopupWanted(&key)) return key;
  int kind = f4int(kindField);
  int chosen = MainOptions.workingYear < 2024
                   ? ChooseFromList(VatRateKindList(), kind < 1 ? 1 : kind, -1, -1,
                                    purchase ? kChoicePurchases : kChoiceSales)
                   : ChooseVatRate(kind, 0);
  if (chosen < 1) return kKeyUp;
  f4assign_int(kindField, chosen);
  f4assign_double(rate, rateOf(chosen));
  if (refresh) refresh();
  ShowText(buffer, text, length);
  RedrawInputFields();
  return kKeyEnter;
}

bool AllowedRights(std::initializer_list<int> rights) {
  for (int r : rights)
    if (!pass_tab_test_and_inform(r)) return false;
  return true;
}

int RedrawBrowse(int32_t start) {
  if (!CurrentBrowse()) return 0;
  return browse_call(0, start) == 0 ? 0 : -1;
}

int ChangeListedRecord(DbfTable* t, std::initializer_list<int> rights, void (*change)(int), int value) {
  if (!AllowedRights(rights)) return 1;
  int32_t rec = d4recno(t);
  // What the list's buffer holds is no change: only the record read under
  // the lock is changed and written.
  d4changed(t, 0);
  if (go_and_lock(t, rec) == 0) {
    change(value);
    if (write_and_unlock(t) != 0) {
      d4changed(t, 0);
      d4unlock(t);
    }
  } else {
    d4changed(t, 0);
    d4unlock(t);
  }
  d4go(t, rec);
  RedrawBrowse(rec);
  return 1;
}

int SeekListedText(DbfTable* t, DbfTag* tag, int length, const char* prompt) {
  std::string text(static_cast<std::size_t>(length), ' ');
  int remembered = -1;
  int col = StatusLinePrompt(prompt, &remembered);
  int key = kKeyEsc;
  if (col >= 0) {
    g4(0, col + 1, text.data());
    g4width(std::min(length, 78 - col - 1), length);
    g4upper();
    key = StatusLineRead(remembered);
  }
  if (key != kKeyEnter) return RedrawBrowse(0);
  d4tag_select(t, tag);
  std::string wanted = QuickStr(text.c_str(), length, kQsUpper | kQsTrimRight);
  int status = d4seek_n(t, wanted.c_str(), static_cast<int>(wanted.size()));
  int32_t found = (status == 0 || status == 2) && !d4eof(t) ? d4recno(t) : 0;
  return RedrawBrowse(found);
}

int ClearListedMarkers(DbfTable* t, DbfField** marker) {
  if (Pytanie(MSGID(kMsgClearMarkers)) == kKeyEsc) return 0;
  BrowseDefinition* b = CurrentBrowse();
  g_marker = marker;
  ForEachListed(t, b ? b->filter : nullptr, b ? b->filterValue : 0, BlankMarker);
  return RedrawBrowse(0);
}

}  // namespace goods
