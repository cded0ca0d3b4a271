// The e-filing register: the main program's screen over Q5DEKL.DBF, once for
// the declarations (kinds below 100, " e-Deklaracje ") and once for the JPK
// files (kinds from 100, " JPK "), with the kit loaded while it is open.
// From its menus each registered file is verified, signed and sent, the
// certificate and the authorisation data are handled, the receipts (UPO)
// fetched and shown, and in the JPK register the rows of a JPK_VAT or JPK_FA
// file previewed.  Every handler that changes a row writes it at once.
#pragma once
#include "main/efiling/efiling_certificate.h"
#include "main/efiling/efiling_preview.h"
#include "main/efiling/efiling_receipts.h"
#include "main/efiling/efiling_send.h"
#include "main/efiling/register_row.h"

// The program menu's handler of both items: opens, runs and closes one
// register.  0.
int OpenEFilingRegister(int jpk);
int CreateEFilingRegisterContext(EFilingRegisterContext** context, int jpk);
void FreeEFilingRegisterContext(EFilingRegisterContext** context);

// Changes the sent mark of the current JPK file (with the right to send). 0.
int ToggleJpkSentStatus();
