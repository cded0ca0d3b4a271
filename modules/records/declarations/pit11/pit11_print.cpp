// The printouts of the PIT-11 register (see pit11_print.h).
#include "modules/records/declarations/pit11/pit11_print.h"

#include "modules/records/shell/records_menu.h"

int PrintPit11Form(int) { return RecordsFunctionNotBuilt(); }
int PrintPit11FormV25(int) { return RecordsFunctionNotBuilt(); }
int PrintPit11FormV24(int) { return RecordsFunctionNotBuilt(); }
int ReprintPit11Archive(int) { return RecordsFunctionNotBuilt(); }
int ReprintPit11ArchiveV25(int) { return RecordsFunctionNotBuilt(); }
int ReprintPit11ArchiveV24(int) { return RecordsFunctionNotBuilt(); }
