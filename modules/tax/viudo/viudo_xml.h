// The e-declaration file of a VIU-DO return: written whole, then entered in
// the e-filing register (kind 26, by purpose), from which the main program
// sends it.
#pragma once

// The export of the current return of the VIU-DO list (the menu passes 0):
// refused for a return with a receipt, asked for a sent one; the file name
// dialog; the file written and closed; only a complete file is registered
// (RDE, EXP 'T').  The list is redrawn on the return when it runs.  0 or
// the redraw's result.
int WriteViuDoXml(int parameter);

// "VIU_DO <year>-<quarter>(Z|R) <taxpayer>.xml" (a result string).
const char* ViuDoFileName(int purpose, int year, int quarter);

// The body of the file into the open XML output, from the current return,
// its rows and the taxpayer record.
void WriteViuDoXmlBody();
