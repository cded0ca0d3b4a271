// The choice between the employee's NIP and PESEL as the identifier of the
// per-employee PIT-11 and the statements.
#include "modules/records/declarations/pit11/employee_identifier.h"

#include <string>

#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// Decides whether the current employee is identified by NIP (1) or PESEL (0). Both numbers are
// read from the employee's record and checked first, then PDG selects which of them is preferred.
// Questions appear only when the preferred number is not valid, and the answer can switch to the
// other one.
enum : unsigned {
  kMsgRunsBusiness = 178, kMsgEnterPesel = 60, kMsgEnterNip = 59, kMsgBadNip = 20020, kMsgBadPesel = 20022,
};

DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }

bool ValidNipOf(DbfField* f) {
  // The field is trimmed first, so a blank one counts as not valid without reaching the check.
  const std::string t = Text(f);
  return !t.empty() && ValidNip(t.c_str(), 0, 1) != 0;
}
bool ValidPeselOf(DbfField* f) {
  const std::string t = Text(f);
  return !t.empty() && ValidPesel(t.c_str(), 0, 1) != 0;
}

}  // namespace

int ChooseEmployeeIdentifier() {
  const bool nip = ValidNipOf(E("NIP")), pesel = ValidPeselOf(E("PES"));
  if (f4char(E("PDG")) == 'T') {
    if (nip) return 1;
    // Esc keeps NIP although it did not pass the check; any other answer moves on to PESEL, which
    // must be valid to be taken.
    if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgRunsBusiness), MSGID(kMsgBadNip), MSGID(kMsgEnterPesel),
                      nullptr) == kKeyEsc)
      return 1;
    if (!pesel) {
      Uwaga(MSGID(kMsgBadPesel));
      return 1;
    }
    return 0;
  }
  // With PESEL valid, or with neither number valid, the result is 0 without a question.
  if (!pesel && nip) {
    if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgBadPesel), MSGID(kMsgEnterNip), nullptr) != kKeyEsc)
      return 1;
    MessageWindow(kMwWarning, MSGID(kMsgBadPesel), MSGID(kMsgBadNip), nullptr);
    return 0;
  }
  return 0;
}
