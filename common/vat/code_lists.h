// The VAT code lists, shared by the VAT, warehouse and retail modules: the fixed pick lists behind the coded fields
// of documents and positions, the maps between stored codes and list
// positions where a list shows its codes in another order, and the choice
// of a list's variant by the working year.
//
// Two forms of list:
// - A plain list (`CodeList`): a null-ended array of texts.  Entry 0 is a
//   blank text as wide as the widest item (an unset code; the width of the
//   pick window), entry k the text of code k.  Each text begins with its key
//   and a full stop: "1." to "9." for codes 1 to 9, "a." to "e." for 10 to
//   14.  The stored value is k; 0 or an empty field means not set.
// - A paired list (`CodeListPairs`): (text, stored code) pairs ended by a
//   pair whose text is null, for fields whose stored code differs from the
//   position (a character such as '1', 'N', 'T', '8', or codes shown in
//   another order).
//
// The coded-field services of the screen layer read and pick through them
// (FieldAsPopupMenuString, KodAsPopupMenuString, get_menu_function); the
// pickers of code_picks.h add the position maps.  Texts are in the program
// code page.  The VAT rate kinds and the sales delivery types of the common
// library (common/vat/vat_kinds.h) and the ledger columns of the common
// fields (LedgerCostKindTexts) are the lists of those codes here too.
#pragma once
#include <cstdint>

#include "env/screen/dialog/validators.h"

using CodeList = const char* const*;
using CodeListPairs = const CodeListEntry*;

// ---- document kinds --------------------------------------------------------------------

// Purchase document kind (TYV of purchase documents and positions, TYM of a
// correction): "1. FV" ... "6. MP".
extern const CodeList PurchaseKindShortList;
// "1. FAKTURA                 -FV" ... (the pick list before 2024).
extern const CodeList PurchaseKindList;
// "1. FAKTURA" ... "6. FAKTURA mały podatnik".
extern const CodeList PurchaseKindNames;
// The kind column's shortcut pairs: 1 "1. FV" ... 6 "6. MP".
extern const CodeListPairs PurchaseKindShortPairs;
// The pick list of a new purchase document from 2024: "1. FAKTURA",
// "2. FAKTURA mały podatnik", "3. FAKTURA VAT RR", "4. KOREKTA".
extern const CodeList PurchaseKindList2024;
// Positions of that list as kinds: 1 -> 1, 2 -> 6, 3 -> 5, 4 -> 3; 0 for
// any other position.
int PurchaseKindFromList2024(int position);
// The position of a kind in it (the reverse, 1 for a kind it lacks).
int PurchaseKindToList2024(int kind);
// The kind of the corrected document: "1. FAKTURA", "2. FAKTURA VAT RR",
// "3. FAKTURA mały podatnik", picked under kCorrectedKindTitle.
extern const CodeList CorrectedKindList;
extern const char* const kCorrectedKindTitle;  // " WYBIERZ TYP KORYGOWANEGO DOKUMENTU"
// Position p as a kind: p below 2 stays p, otherwise p + 3 (1, 5, 6).
int CorrectedKindFromListPos(int position);
// A kind's position (the reverse; 1 for a kind that is none of 1, 5, 6).
int CorrectedKindToListPos(int kind);

// Sales document kind (TYV of sales documents, TYM of a correction, TYD of
// the summaries): "1. FV" ... "e. KP".
extern const CodeList SalesKindShortList;
// The same as pairs, with "2. RA" and "c. KO".
extern const CodeListPairs SalesKindCodes;
// "1. FAKTURA" ... "e. FAKTURA końcowa parag.".
extern const CodeList SalesKindNames;
// Codes 1 to 8 as above and "9. FZ" as code 9 (documents of AKT 1).
extern const CodeList SalesKindShortOld;
extern const CodeListPairs SalesKindCodesOld;
// The short kind of a sales document: the nine-kind pairs for AKT 1, the
// fourteen-kind pairs otherwise.
CodeListPairs SalesKindCodesOfDocument(int akt);
// Pick lists of a new sales document.
extern const CodeList SalesKindPick;             // 1-8, "9. FAKTURA ZALICZKOWA     FZ", "a. ZALICZKOWA do paragonu FP"
extern const CodeList SalesKindPickBasic;        // 1-8, "9. FAKTURA do paragonu    FP"
extern const CodeList SalesKindPickNames;        // the same without suffix
extern const CodeList SalesKindPickNamesBasic;   // 1-8, "9. FAKTURA do paragonu", "a. KOŃCOWA do paragonu"
extern const CodeList SalesKindPickShort;        // "1. FAKTURA                FV" ... "7. KOREKTA rachunku       RK"
extern const CodeList SalesKindPick2024;         // FV, MP, FM
extern const CodeList SalesKindPickSpecial2024;  // FZ, ZP, FP, FK, PF
// Kinds of a document issued from a receipt-sales summary.
extern const CodeList ReceiptInvoiceKinds;   // "1. FAKTURA", "2. FAKTURA mały podatnik", "3. FAKTURA marża"
extern const CodeList ReceiptAdvanceKinds;   // "1. FAKTURA zaliczkowa", "2. ZALICZKOWA do paragonu", "3. FAKTURA do paragonu"
extern const CodeList ReceiptInvoiceKinds4;  // the first three and "4. FAKTURA do paragonu"
// Kinds of the sales summaries: "1. FAKTURA                -FV" ...
extern const CodeList SummaryDocKinds;
// Advance groups (AKT of a sales document) and final-invoice kinds (KON).
extern const CodeListPairs AdvanceGroupPairs;
extern const CodeListPairs FinalInvoiceKindPairs;
// Sales document sort (SDR): "1. ZWYKŁY", "2. WEWNĘTRZNY" and, with the
// invoices to receipts, "3. DO PARAGONU".
extern const CodeList SalesDocumentSortList;
extern const CodeList SalesDocumentSortListWithReceipts;
// Kind of an auxiliary sales entry (RE5): 1 "1. SPRZEDAŻ wg RAPORTU
// KASOWEGO", 0 "2. INNA SPRZEDAŻ".
extern const CodeListPairs AuxiliaryEntryKindPairs;
// The error mark of a sales summary (AKT): "1. BŁĄD DOKUMENTU".
extern const CodeList SummaryErrorMarkList;
// Accounting proof kinds of the posting side: 1 "1. WEWNĘTRZNY" ...
// 7 "7. ZWIĘKSZENIA PRZYCHODÓW".
extern const CodeListPairs ProofKindPairs;

// ---- transaction types -------------------------------------------------------------------

// Purchase acquisition type (STM of purchase documents) in code order:
// "1. KRAJOWE" ... "d. WNT trójstr. drugi podatnik".
extern const CodeList AcquisitionTypeList;
// The pick list from 2024, in its own order ("5. IMPORT usług" is type 3).
extern const CodeList AcquisitionTypePick;
// Its paired form: the texts by position, each with the type it stores.
extern const CodeListPairs AcquisitionTypePickPairs;
// The entry screen's form of it, with "0. nieustawiony" for type 0.
extern const CodeListPairs AcquisitionTypeEntryPairs;
// Type <-> position in the 2024 pick list; values outside 1 to 13 pass
// unchanged.
int AcquisitionTypeToListPos(int type);
int AcquisitionTypeFromListPos(int position);
// The six types before 2024: "1. KRAJOWE", "2. WEWNĄTRZWSPÓLNOTOWE",
// "3. IMPORT USŁUG", "4. PŁATNIK - NABYWCA", "5. IMPORT TOWARÓW art.33a",
// "6. IMPORT TOWARÓW".
extern const CodeList AcquisitionTypeListOld;
extern const CodeListPairs AcquisitionTypePairsOld;

// Sales delivery type (STM of sales documents and positions, '1' to '9',
// titled kDeliveryTitle): from 2024 "1. KRAJOWA" ... "9. WDT trójstr.
// drugi podatnik", before 2024 "1. KRAJOWA" ... "4. OSS" (the lists of
// SupplyTypeList, common/vat/vat_kinds.h), and their paired forms.
extern const char* const kDeliveryTitle;  // " DOSTAWA"
extern const CodeList DeliveryTypeList;
extern const CodeList DeliveryTypeListOld;
extern const CodeListPairs DeliveryTypePairs;        // from 2024: '1' to '9'
extern const CodeListPairs DeliveryTypePairsOld;     // before 2024: '1' to '4'
// The three types without OSS, for the register that has no OSS sales.
extern const CodeList DeliveryTypeListNoOss;
extern const CodeListPairs DeliveryTypePairsNoOss;
// The receipt-sales and posting screens: '1' "1. KRAJOWA", '2' "2. WDT",
// '3' "3. EKSPORT", '5' "4. UE-usługi", '6' "5. POZA KRAJEM",
// '8' "6. ZWROT podróżnym".
extern const CodeListPairs DeliveryTypeReceiptPairs;

// ---- VAT rates and deductions ------------------------------------------------------------

// The VAT rate kinds (VAT of positions) are VatRateKindList of
// common/vat/vat_kinds.h; from 2024 they are picked with ChooseVatRate.
// The paired forms for the filters: the full list (code k at position k)
// and the 2024 pick list (its positions with their kinds).
extern const CodeListPairs VatRateKindPairs;
extern const CodeListPairs VatRateKindPick2024Pairs;
// OSS rate kinds: "1. PODSTAWOWA" ... "4. SUPER OBNIŻONA", and the variants
// for countries with two or three rates.
extern const CodeList OssRateKindList;
extern const CodeList OssRateKindList2;
extern const CodeList OssRateKindList3;
// The OSS list for a country with that many rates (0 or 1 has none: null).
CodeList OssRateKindListForCount(int rateCount);

// Deduction of input VAT (CZO of purchase positions, '1' to '9').
extern const CodeList DeductionList;      // before 2024: "1. TAK" ... "9. Art.28b   50%"
extern const CodeList DeductionList2024;  // "1. TAK", "2. TAK 50%", "3. NIE"
// 1 when the code makes half of the input VAT deductible (4, 8, 9).
int DeductionIsHalf(int code);
CodeList DeductionListOfYear(int year);

// Reverse charge of art. 17.
extern const CodeList ReverseChargeList;        // purchases up to 2019
extern const CodeList ReverseChargeList2020;    // purchases from 2020
extern const CodeList ReverseChargeSalesList;   // sales positions
extern const CodeListPairs ReverseChargeSalesPairs;  // 'N', 'T', '8'
// The purchases' list of a working year.
CodeList ReverseChargeListOfYear(int year);
// Exemption basis (options and sales documents).
extern const CodeList ExemptionBasisList;

// ---- cost and revenue classification of positions ----------------------------------------

// The ledger column (TYW) is the common fields' LedgerCostKindTexts.
extern const CodeList PurchaseUseList;       // TYZ: "1. POZOSTAŁY" ...
extern const CodeList ServedSalesList;       // TYS, picked under kServedSalesTitle
extern const char* const kServedSalesTitle;  // " NA SPRZEDAŻ "
extern const CodeList GoodsOrServicesList;   // ZRP: "1. TOWARY", "2. USŁUGI"
extern const CodeList GoodsOrServiceList;    // AKC: "1. TOWAR", "2. USŁUGA"
extern const CodeList RevenueKindList;       // TYP: "1. SPRZEDAŻ", "2. POZOSTAŁE", "3. WYN. W NAT."
// Lump-sum rates: from 2022, in 2021, from 2016 to 2020, and before 2016
// the activities; each with its paired form for the filters.
extern const CodeList LumpSumRateList;
extern const CodeList LumpSumRateList2021;
extern const CodeList LumpSumRateList2016;
extern const CodeList LumpSumActivityList;
extern const CodeListPairs LumpSumRatePairs;
extern const CodeListPairs LumpSumRatePairs2021;
extern const CodeListPairs LumpSumRatePairs2016;
extern const CodeListPairs LumpSumActivityPairs;
CodeList LumpSumRateListOfYear(int year);
CodeListPairs LumpSumRatePairsOfYear(int year);
// Price basis (TRY): "1. NETTO", "2. BRUTTO"; for printouts "1. OD CEN
// NETTO", "2. OD CEN BRUTTO".
extern const CodeList PriceBasisList;
extern const CodeListPairs PriceBasisPairs;
extern const CodeList PriceBasisPrintList;
// The book a document is posted to (TRK): "1. KSIĘGI PODATKOWEJ",
// "2. EWIDENCJI RYCZAŁTU".
extern const CodeList PostingTargetList;
extern const CodeListPairs PostingTargetPairs;
// Margin of sales documents (STA): '1' "1. NETTO", '2' "2. MARŻA"; margin
// kind (KSM, '1' to '4').
extern const CodeListPairs MarginPairs;
extern const CodeList MarginKindList;
extern const CodeListPairs MarginKindPairs;

// ---- registers, postings, payments ------------------------------------------------------

// The firm's bank account of a payment (TYB): "1. PODSTAWOWE" ... "6. INNE".
extern const CodeList BankAccountList;
// Posting source: "1. SPRZEDAŻ" ... "9. SPRZEDAŻ pom.".
extern const CodeList PostingSourceList;
// Payment forms (the document stores the text after the key).
extern const CodeList PaymentFormList;
// Promotion fund of a VAT RR purchase (TYM of a VAT RR document).
extern const CodeList PromotionFundList;
// Grouping of the account-structure list: "1. BEZ GRUP" ... "4. GRUPA 1 i 2".
extern const CodeList AccountGroupingList;
// Month names for captions, "styczeń" to "grudzień" (index 0 is January).
extern const char* const MonthCaptionNames[12];

// ---- GTU and procedure markings ----------------------------------------------------------

// GTU marking (code 1 to 13 = GTU_01 to GTU_13, 14 none), titled
// kMarkingTitle: from 2022 and before; and the filters' shortened forms.
extern const char* const kMarkingTitle;  // " WYBIERZ OZNACZENIE "
extern const CodeList GtuList;
extern const CodeList GtuListOld;
extern const CodeList GtuFilterList;
extern const CodeList GtuFilterListOld;
CodeList GtuListOfYear(int year);
CodeList GtuFilterListOfYear(int year);
// Procedure marking (code 1 to 13, 14 none): from 2022 (code 13 blank, not
// offered) and before; the filters' forms cut to 56 characters.
extern const CodeList ProcedureList;
extern const CodeList ProcedureListOld;
extern const CodeList ProcedureFilterList;
extern const CodeList ProcedureFilterListOld;
CodeList ProcedureListOfYear(int year);
CodeList ProcedureFilterListOfYear(int year);
// The JPK symbol of a procedure code as printed after "PROC: " ("WSTO_EE",
// "TP " ...); "" for 14 and codes outside 1 to 14.
const char* ProcedureSymbol(int code, int year);

// ---- reading stored codes ----------------------------------------------------------------

// Text k of a plain list; the blank entry 0 for a code outside the list.
const char* CodeListText(CodeList list, int code);
// The text of a code in a paired list; `blank` (or "") when none has it.
const char* CodePairsText(CodeListPairs pairs, int code, const char* blank = nullptr);
// The number of items of a plain list (entries after the blank one).
int CodeListCount(CodeList list);
