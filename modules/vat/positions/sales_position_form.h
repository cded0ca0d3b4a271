// The entry form of one sales position and the arithmetic behind its
// fields.  Every amount field recomputes the fields that follow from it at
// once, so that the position stays consistent while it is typed: in the
// net mode from the net prices (CNB before discount, CNR after it) to the
// net value WNE, its VAT and the gross; in the gross mode from the gross
// prices (CBB, CBR) to the gross value WAB and the VAT inside it.  A
// correction document has a second column "PO KOREKCIE" (KILO ... KWAB) and
// keeps the differences in KRN and KRV.
//
// Rounding: values to 2 places; unit prices to 2 places when register
// option 124 "Ceny sprzedaży zaokrąglać do groszy?" is 'T', else to 4.  A
// value of quantity x price must stay below 100,000,000: otherwise
// "Przekroczona maks. wartość netto !" (brutto, korekty netto, korekty
// brutto), the routine refuses and nothing is stored.
//
// All routines work on the current record of the sales positions table
// (SalesItemsBinding) and the document (SalesBinding).
#pragma once
#include <cstdint>

#include "env/screen/screendef.h"

struct DbfField;

// How the positions of a document are entered.
struct SalesPositionModes {
  int32_t documentKind;  // TYV of the document
  int32_t priceMode;     // 1 net prices, 2 gross prices
  int32_t simpleForm;    // the value form: no goods data
  int32_t correction;    // kinds 3 and 4: the column after the correction
  int32_t margin;        // a margin document, or a correction of one
};

// The modes of the current document for a browse of `documentKind` in the
// price mode given (the value form by register option 18 or for a sale
// without invoice, not for an OSS sale).
SalesPositionModes SalesModesOfDocument(int documentKind, int priceMode);

// ---- the arithmetic (0, or -1 refused at the value limit) -----------------------------

// Net mode: from the list price and discount to the price after discount
// and the value (a position of VAT kind 7 or 10 then leaves the sales
// structure), then NetToGross.
int NetFromListPrice(const SalesPositionModes& m);
// From the price after discount (CNR) typed.
int NetFromPriceAfterDiscount(const SalesPositionModes& m);
// The gross prices, the VAT of the net value and the gross value.
void NetToGross(const SalesPositionModes& m);
// WAB := WNE + WAV; corrections also KRN := KWNE - WNE, KRV := KWAV - WAV.
void SumPositionGross(const SalesPositionModes& m);
// Gross mode: from the gross list price and discount, then GrossToNet.
int GrossFromListPrice(const SalesPositionModes& m);
// From the gross price after discount (CBR) typed.
int GrossFromPriceAfterDiscount(const SalesPositionModes& m);
// The VAT inside the gross value, the net prices and WNE := WAB - WAV.
void GrossToNet(const SalesPositionModes& m);
// A margin position: the VAT of the margin (gross value less purchase
// value ZFM, never below 0) and WNE := WAB - (ZFM + WAV).
void RecalcMarginPosition(const SalesPositionModes& m);
// The value form: quantity 1, the prices equal to the values, no discount.
void SimpleFormPrices();
void SimpleFormCorrectionPrices();

// The column after the correction, the same way.
int CorrectionNetFromListPrice(const SalesPositionModes& m);
int CorrectionNetFromPriceAfterDiscount(const SalesPositionModes& m);
void CorrectionNetToGross(const SalesPositionModes& m);
void SumCorrectionGross(const SalesPositionModes& m);
int CorrectionGrossFromListPrice(const SalesPositionModes& m);
int CorrectionGrossFromPriceAfterDiscount(const SalesPositionModes& m);
void CorrectionGrossToNet(const SalesPositionModes& m);
void CorrectionGrossSplit(const SalesPositionModes& m);

// The sale-type switch (F4 on the sale type, from 2024): domestic 1 <-> 6
// (outside the country) and WDT 2 <-> 5 (EU services), the VAT kind and
// rate of the new type (2, 7, 3, 7), and the values again from quantity
// and price after discount, rounded as the fields round them and under the
// value limit, so that WNE + WAV = WAB.  0 switched, 1 a type that does
// not switch, -1 refused at the value limit (nothing changed).
int SwitchSaleType(const SalesPositionModes& m);

// A discount kept within the discount fields (RAS, KRAS: N4.1): at most
// 99.9, and above -10 (-9.9 at the least).
double DiscountWithinField(double percent);

// The default VAT kind of a new position of the current document.
int DefaultSalesVatKind();
// The position's quantity for the stock: ILO for the kinds 1, 2 and 5 to
// 9, else the quantity correction ILK.
double SalesPositionQuantity(int documentKind);

// ---- the form -------------------------------------------------------------------------

constexpr int kSalesTextWidth = 22;

// The state of one run of the sales positions browse: the modes, the
// defaults of new positions, the position as its change began (for the
// stock), the controls of the form and the panel and their display texts.
struct SalesPositionsBrowseDef {
  SalesPositionModes modes;
  int32_t registerKind;      // 1 basic, 2 auxiliary
  int32_t readOnly;
  int32_t defaultVatKind;
  double defaultDiscount;    // UPU of the document when taken
  int32_t countryRateCount;  // OSS: the buyer country's rates
  int32_t lastVatKind;       // the VAT kind chosen last
  int32_t changed;
  int32_t menu;
  int32_t namesUnlocked;     // F6 opened the name lines of a card position
  struct {
    char code[19];
    char name[41];
    int32_t goodsOrService;  // ZRP
    char stockMark;          // STA
    double quantity;
    double netPrice;         // CNR
  } remembered;
  char correctionCode[19];   // the code the correction column was filled for
  ScrollColumn columns[8];
  DbfField* columnFields[8];
  EditCtrlDefinition controls[48];
  DbfField* fields[48];
  int32_t fieldCount;
  TextCtrlDefinition panel[40];
  TextCtrlDefinition form[24];
  DbfField* shown[64];
  int32_t shownCount;
  struct {
    char gtu[kSalesTextWidth + 1], vat[kSalesTextWidth + 1], kvat[kSalesTextWidth + 1];
    char revenue[kSalesTextWidth + 1], reverse[kSalesTextWidth + 1], kreverse[kSalesTextWidth + 1];
    char kind[kSalesTextWidth + 1], saleType[31], account[10];
  } texts;
};

// The definition of the run (its modes, defaults, menu, columns and
// controls); 0, or -1 when memory is short.  Freed with
// FreeSalesPositionsBrowse.  `current` becomes the definition the form's
// routines work for while the browse runs.
int DefineSalesPositionsBrowse(SalesPositionsBrowseDef** out, int documentKind, int priceMode, int readOnly,
                               int registerKind);
void FreeSalesPositionsBrowse(SalesPositionsBrowseDef* definition);
extern SalesPositionsBrowseDef* CurrentSalesPositions;

// Rebuilds the display texts of the form and the panel from the position.
void RefreshPositionTexts(SalesPositionsBrowseDef* definition);
// Adjusts the text of a form page to the document: the words "netto" and
// "brutto" of the price mode, the correction column's heading, the label of
// the revenue row by the booking target, the rows the document has not.
void PositionFormLabels(char* page);
void PositionPanelLabels(char* page);
// The "OZ" column: the GTU code as two digits, two blanks for none.
void GtuColumn(ScrollCell* cell);
