// The list of a partner's PIT-36L (and, for 2018, PIT-36LS) returns of the
// working year, reached from the " PIT-L " menus of the linear-tax
// advances: its menu, the copy of the e-filing status from the register,
// the protection of sent returns, the creation of a new return, the
// add/modify/save cycle, and the dispatch by working year to the entry
// screen, the computation, the XML writer and the text-form print (the row
// of the variants table).
//
// The caller has opened the partners table of the year (on the partner),
// the tax offices, the e-filing register and the partner's linear-tax
// advance table; the list opens and closes the annual-return tables.
#pragma once

struct FilingStatusParams;

// The e-filing status of the PIT-36L returns as the list copies it.
FilingStatusParams Pit36LFilingStatus();

// The menu item " PIT-36L " (kind 0) and " PIT-36LS " (kind 1): the list
// of the working year's generation.  0 (the menu stays).
int Pit36LMenuItem(int kind);

// The list from 2018 (kind 0 PIT-36L, 1 PIT-36LS) and the list of
// 2013-2017.  0.
int Pit36LReturnList(int kind);
int Pit36LReturnListOld(int kind);

// The list's actions on its current row (the menu item's value as the
// argument).
int AddOrModifyPit36LReturn(int modify);
int ExportPit36LReturnXml(int unused);
int Pit36LAttachmentsAction(int unused);
int PrintPit36LFromList(int unused);
int ReprintPit36LFromList(int unused);

// The browse's delete hook: non-zero refuses.
int BeforeDeletePit36LReturn();

// A new return of the list's form for the partner in the buffers of the
// return and its continuation row, appended (the returns table locked by
// the caller); its attachment totals and advances carried.  0, or -1 when
// nothing was appended.
int InitNewPit36LReturn();
