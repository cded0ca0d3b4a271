// The records module's menus: the records bar with its submenus Pomocnicze,
// Transp and Odsetki, the payroll bar with its Pomocnicze by working year,
// and the item routines.  Every item of the two bars is one row of a
// dispatch table: the loaders and table openers run in order (the first
// failing one ends the item), then the item's screen; the module's key
// routine is set again and every table closed, so that the firm change
// works from the menus.
#pragma once

// The module's work after its entry (the interface number checked, the
// environment kept, message table 47 registered): the main options read
// again, the hot keys bound, the records bar run until Esc.  0.
int RunRecordsModule();

// The item routines of the records bar (types 1 to 14, 16 and 18) and of
// the payroll bar (types 1 to 11); 0 whatever the item did.
int RecordsMenuDispatch(int type);
int PayrollMenuDispatch(int type);
// " Płace ": the payroll bar, with Shift+F2 on the payroll notes while it
// runs.  0.
int RunPayrollMenu(int ignored);

// The Odsetki items: the interest calculator on the working date (no table
// opened), and the three lists over their tables.  Each clears the menu key
// routine at the end.  0.
int InterestMenuCalculate(int ignored);
int InterestMenuStatutoryRates(int ignored);
int InterestMenuTaxRates(int ignored);
int InterestMenuDaysOff(int ignored);

// Shift+F2: the notes "kartoteki" (records bar) and "płace" (payroll bar).
int ShowRecordsNotes(int scanCode, int arg);
int ShowPayrollNotes(int scanCode, int arg);

// The key routine of the module's menus: one key read, what is left in the
// keyboard buffer dropped, the key returned.
int ModuleMenuKeyRoutine();

// The screen of an item this version has no function for: the module's
// message that says so.  0.
int RecordsFunctionNotBuilt();
