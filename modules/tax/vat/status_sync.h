// What the tax module's menu does before three of its lists open: the send
// and receipt states of the JPK_V7 returns and of the VIU-DO returns copied
// from the e-filing register, and two partner settings carried over from
// the previous year's partners table.
#pragma once

#include <string>

#include "modules/tax/returns/partner_helpers.h"

struct DbfField;


// Over the open JPK VAT-7 returns table of the working year (Vat7Returns()),
// the open e-filing register and the taxpayer: each record's status marks
// B02 and reference number H03 from its register row.  A registered or sent
// return whose row is gone loses its marks; the first such record asks
// whether to write the files again ("Nieudana aktualizacja statusu !"), and
// Esc rewrites none.  `kind` is the JPK_V7 kind (13 monthly, 14 quarterly).
void SyncJpkV7Status(int kind);

// Over the open Q5VIUD and e-filing register: each record's EXP, WYS, UPO
// and NRF from the register row its RDE names ('N' and empty when that row
// was deleted).
void SyncViuDoStatus();

// From the working year 2023: ILR and RE5 of each owner's or partner's
// namesake in the previous year's partners table into FOP, ORG and KWA of
// the working year's record, and the namesake's record number into REC (0,
// 0, 'N' and 0 without a namesake).  The tables are closed again.
void CarryOverPartners();
