// The VAT module's shared pickers and checks (see vat_pickers.h).
#include "common/vat/vat_pickers.h"

#include "common/vat/vat_kinds.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"

// The rate picker keeps its own map; these are its names in the registers.
int VatKindToPickPos(int kind) { return VatKindToPickerItem(kind); }
int VatKindFromPickPos(int position) { return PickerItemToVatKind(position); }

int ValidDateAfter1992(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  const char* date = static_cast<const char*>(field->data);
  if (c4atoi(date, 4) <= 1992) {
    Alarm("Rok musi być większy od 1992 !"_cp);
    return -1;
  }
  return 0;
}
