#include "modules/tax/attachments/field_routines.h"

#include <string>

#include "common/cards/dictionaries.h"
#include "common/tables/catalogue.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog_controls.h"
#include "platform/keys.h"

namespace {

std::string TrimmedText(DbfField* f) {
  if (!f) return "";
  std::string s(f4ptr(f), f4len(f));
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

}  // namespace

int CountryFieldRoutine(WigetEvent* event, WigetDefinition* control, int32_t) {
  if (!event) return 0;
  // The list gives the country's name.
  if (control) control->userValue = kCountryReturnName;
  const int answer = CountryListControl(event, control, kCountryReturnName);
  // The code follows the name whenever it may have changed: on entering and
  // leaving the field, when a value is stored and after a choice from the
  // list (not on the many drawing and key events between).  A name the list
  // does not know is told once, when it is stored: the one key that closes
  // the message is the only one it takes.
  const bool listed = event->code == kWeKey && event->key == kKeyF4;
  if (event->code != kWeEntered && event->code != kWeLeaving && event->code != kWeStored && !listed) return answer;
  DbfField* b01 = BoundField(&ReturnAttachmentsBinding, "B01");
  const std::string name = TrimmedText(BoundField(&ReturnAttachmentsBinding, "F02"));
  const bool tell = event->code == kWeStored;
  if (b01 && !name.empty()) f4assign(b01, CountryCodeOfName(name.c_str(), nullptr, tell));
  return answer;
}

void SetPitDSplitGroup(PitDSplitGroup* group, DbfField* f1, DbfField* f2, DbfField* f3, DbfField* f4,
                       DbfField* f5, DbfField* f6, DbfField* f7) {
  DbfField* const fields[7] = {f1, f2, f3, f4, f5, f6, f7};
  for (int i = 0; i < 7; ++i) group->fields[i] = fields[i];
}
