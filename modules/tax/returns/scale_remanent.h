// Three small pieces of the tax module's shell: the window of the income-tax
// scale of the working year (" Tabela "), the list of the year's remanent
// values by month (" Remanent ") and the validator of a partner's share in
// percent that the advance screens use.
#pragma once

struct EntryField;

// The tax-scale window over the open scale table Q5TABE of the working year:
// the brackets listed, changed only by " Modyfikuj ", which replaces the
// whole scale with brackets entered one after another.  0.
int TaxScaleWindow();

// The remanent list over the open Q5REMA of the working year: months 0 to
// 12, the value changed by " Modyfikuj " (right 8510), printed by
// " Drukuj ".  0.
int RemanentList();

// The validator of an amount entry field holding a partner's share in
// percent: 0 from 0 to 100, else -1 after a warning (below 0 "Stopa
// procentowa nie może być ujemna!", above 100 "Udział wspólnika nie może
// być wyższy niż 100 %").
int ValidSharePercent(EntryField* field);
// The refusal of a share in percent (the message id of the warning above),
// or null for a share from 0 to 100.
const char* SharePercentRefusal(double share);
