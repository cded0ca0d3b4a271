// The records module's resources, each named by a function that returns its
// number: the resource loaders and the message-table registration take these
// functions, never bare numbers.  Resource 47 is the module's message table
// (resource 1 is a panel page here).
#pragma once

// The numbers the module uses: 1 to 417 but 125 to 128, 248, 249 and 321.
constexpr bool IsRecordsResourceNumber(int n) {
  return n >= 1 && n <= 417 && !(n >= 125 && n <= 128) && n != 248 && n != 249 && n != 321;
}

template <int N>
int RecordsResource() {
  static_assert(IsRecordsResourceNumber(N), "not a resource number of the records module");
  return N;
}

// The message table, ids 1 to 330.
inline constexpr int (*RecordsMessages)() = RecordsResource<47>;

// The fixed assets' panel (17 rows).
inline constexpr int (*FixedAssetsPage)() = RecordsResource<1>;

// The accounting documents: the list's panel (9 rows), the copy window's
// text, the printouts of a correction and of an ordinary document (113 x
// 26), the list printout (121 x 18), and the positions' panels (6 rows) of
// the revenue register, the corrections and the tax book.
inline constexpr int (*CorrectionDocumentPrint)() = RecordsResource<3>;
inline constexpr int (*DocumentsPanel)() = RecordsResource<4>;
inline constexpr int (*DocumentCopyText)() = RecordsResource<5>;
inline constexpr int (*DocumentPrint)() = RecordsResource<6>;
inline constexpr int (*DocumentListPrint)() = RecordsResource<7>;
inline constexpr int (*RegisterPositionsPage)() = RecordsResource<141>;
inline constexpr int (*CorrectionPositionsPage)() = RecordsResource<154>;
inline constexpr int (*BookPositionsPage)() = RecordsResource<155>;

// The panels of the rate lists: days off (one row), exchange rates (three),
// statutory and tax-arrears rates (two each); the label text of the ECB rate
// window.
inline constexpr int (*DaysOffPage)() = RecordsResource<2>;
inline constexpr int (*ExchangeRatesPage)() = RecordsResource<46>;
inline constexpr int (*StatutoryRatesPage)() = RecordsResource<67>;
inline constexpr int (*TaxArrearsRatesPage)() = RecordsResource<203>;
inline constexpr int (*EcbRateWindowPage)() = RecordsResource<311>;

// The notes: the page of a debit or credit note and of an interest note
// (124 x 63, two halves), the list's detail panel and the windows of the
// three kinds.
inline constexpr int (*DebitCreditNotePrint)() = RecordsResource<61>;
inline constexpr int (*InterestNotePrint)() = RecordsResource<62>;
inline constexpr int (*NotesPanel)() = RecordsResource<63>;
inline constexpr int (*DebitNoteForm)() = RecordsResource<64>;
inline constexpr int (*InterestNoteForm)() = RecordsResource<65>;
inline constexpr int (*CreditNoteForm)() = RecordsResource<66>;

// The payment orders: the register's detail panel (16 rows), the options
// window's labels, and the entry forms of the ordinary, ZUS, tax and
// split-payment orders (23, 21, 23 and 23 rows).
inline constexpr int (*TransferOptionsPage)() = RecordsResource<68>;
inline constexpr int (*TransferPanel)() = RecordsResource<164>;
inline constexpr int (*TransferTaxForm)() = RecordsResource<167>;
inline constexpr int (*TransferVatForm)() = RecordsResource<171>;
inline constexpr int (*TransferZusForm)() = RecordsResource<173>;
inline constexpr int (*TransferOrdinaryForm)() = RecordsResource<174>;

// The equipment register's panel and the ZUS codes' panel (8 rows each).
inline constexpr int (*EquipmentPanel)() = RecordsResource<202>;
inline constexpr int (*ZusCodesPanel)() = RecordsResource<48>;

// The settlements: the list's panel (8 rows), the change window's text
// and the summary's page (78 x 14).
inline constexpr int (*SettlementsPanel)() = RecordsResource<186>;
inline constexpr int (*SettlementChangeText)() = RecordsResource<187>;
inline constexpr int (*SettlementsSummaryPage)() = RecordsResource<188>;

// The cars: the forms of a private and of a company car and the list's
// panel (7 rows each).
inline constexpr int (*PrivateCarForm)() = RecordsResource<190>;
inline constexpr int (*CompanyCarForm)() = RecordsResource<191>;
inline constexpr int (*VehiclesPanel)() = RecordsResource<192>;

// The trips: the trip form (7 rows), the routes' form (3 rows) and the
// pages of the mileage log of a private and of a company car (130 x 18).
inline constexpr int (*TripForm)() = RecordsResource<162>;
inline constexpr int (*TripRouteForm)() = RecordsResource<163>;
inline constexpr int (*PrivateMileageLogPage)() = RecordsResource<26>;
inline constexpr int (*CompanyMileageLogPage)() = RecordsResource<27>;

// The bills: the bill form (7 rows) and the year summary's page (130 x 61).
inline constexpr int (*BillForm)() = RecordsResource<179>;
inline constexpr int (*BillsSummaryPage)() = RecordsResource<180>;

// Every function above, for the check that the module carries each.
inline constexpr int (*kRecordsResourceFunctions[])() = {
    RecordsMessages, FixedAssetsPage, CorrectionDocumentPrint, DocumentsPanel, DocumentCopyText, DocumentPrint,
    DocumentListPrint, RegisterPositionsPage, CorrectionPositionsPage, BookPositionsPage, DaysOffPage, ExchangeRatesPage, StatutoryRatesPage, TaxArrearsRatesPage, EcbRateWindowPage,
    DebitCreditNotePrint, InterestNotePrint, NotesPanel, DebitNoteForm, InterestNoteForm, CreditNoteForm,
    TransferOptionsPage, TransferPanel, TransferTaxForm, TransferVatForm, TransferZusForm, TransferOrdinaryForm,
    EquipmentPanel, ZusCodesPanel, SettlementsPanel, SettlementChangeText, SettlementsSummaryPage,
    PrivateCarForm, CompanyCarForm, VehiclesPanel, TripForm, TripRouteForm, PrivateMileageLogPage,
    CompanyMileageLogPage, BillForm, BillsSummaryPage,
};
