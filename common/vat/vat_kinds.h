// VAT rate kinds and supply types: the codes of the positions' fields VAT
// (rate kind, 1 to 13, shown as 1-9 and a-d) and STM (supply type of a
// sales position, '1' to '9'), their names, the rate of each kind from the
// main options of the working year, and the rate picker "Wybierz stawkę
// VAT".  Texts are in the program code page.
//
// VatKindGroup (5, 6, 13 -> 3; 7, 10, 11 -> 7) is the register options'
// (common/tables/options.h).
#pragma once

enum VatRateKind : int {
  kVatBasic = 1,                 // "PODSTAWOWA"
  kVatReduced1 = 2,              // "OBNIŻONA 1"
  kVatZero = 3,                  // "ZEROWA"
  kVatExempt = 4,                // "ZWOLNIONA"
  kVatZeroExport = 5,            // "ZEROWA-Eksport"
  kVatNoRate = 6,                // "BEZ STAWKI"
  kVatNotSubject = 7,            // "NIE PODLEGA"
  kVatReduced2 = 8,              // "OBNIŻONA 2"
  kVatFarmersRefund = 9,         // "ZWROT ROLNIKOM"
  kVatNotSubjectDeductible = 10, // "NIE PODLEGA Z ODL."
  kVatEuServicesExport = 11,     // "EKSPORT USŁUG UE"
  kVatTaxi = 12,                 // "RYCZAŁT TAXI"
  kVatZeroRefund = 13,           // "ZEROWA-Zwrot"
  kVatKindCount = 13,
};

enum SupplyType : int {
  kSupplyDomestic = 1,           // "KRAJOWA"
  kSupplyWdt = 2,                // "WDT" ("WEWNĄTRZWSPÓLNOTOWA" before 2024)
  kSupplyExport = 3,             // "EKSPORT"
  kSupplyOss = 4,                // "OSS"
  kSupplyEuServices = 5,         // "UE-usługi"
  kSupplyOutsideCountry = 6,     // "POZA KRAJEM"
  kSupplyWdtTriangular = 7,      // "WDT trójstronna"
  kSupplyTravellersRefund = 8,   // "ZWROT podróżnym"
  kSupplyWdtTriangularSecond = 9,// "WDT trójstr. drugi podatnik"
};

// The rate of the kind in per cent, from the main options of the working
// year (MainOptions.vatRates and vatRate5): kind 2 reduced rate 1, 8
// reduced rate 2, 9 the farmers' refund rate, 12 the taxi rate; kinds 3 to
// 7, 10, 11 and 13 zero; any other value (1, 0, 14 and above) the basic rate.
double VatRateOfKind(int kind);

// The kind's name ("PODSTAWOWA" ... "ZEROWA-Zwrot"); "" outside 1 to 13.
const char* VatRateKindName(int kind);
// The code list of the kinds: a blank heading, "1. PODSTAWOWA" ...
// "d. ZEROWA-Zwrot", null.
const char* const* VatRateKindList();
// Item `kind` of that list; "" outside 1 to 13.
const char* VatRateKindItem(int kind);

// The supply types of a working year: a blank heading, then from 2024 the
// nine items "1. KRAJOWA" ... "9. WDT trójstr. drugi podatnik", before 2024
// the four "1. KRAJOWA", "2. WEWNĄTRZWSPÓLNOTOWA", "3. EKSPORT", "4. OSS";
// null.
const char* const* SupplyTypeList(int year);
// Item `type` of the year's list; "" outside it.
const char* SupplyTypeItem(int type, int year);

// The picker "Wybierz stawkę VAT" over "1. PODSTAWOWA", "2. OBNIŻONA 1",
// "3. OBNIŻONA 2", "4. RYCZAŁT TAXI", "5. ZEROWA", "6. ZWOLNIONA",
// "7. NIE PODLEGA" and, with `withNoRate`, "8. BEZ STAWKI"; the current kind
// preselects its item.  The chosen kind; an item outside the map keeps the
// current kind; Esc gives the picker's negative result.
int ChooseVatRate(int currentKind, int withNoRate);
// The picker's item of a kind: 1->1, 2->2, 4->6, 6->8, 7, 10, 11->7, 8->3,
// 12->4, every other kind 5.
int VatKindToPickerItem(int kind);
// The kind of a picker item: 1->1, 2->2, 3->8, 4->12, 5->3, 6->4, 7->7,
// 8->6; 0 for any other item.
int PickerItemToVatKind(int item);

// Kind maps of other screens: 2->4, 3->2, others unchanged ...
int VatKindPickerItem(int kind);
// ... and 2->3; 3, 4, 8, 9->2; 5, 6, 7->1; others unchanged.
int VatKindPickerGroup(int kind);
