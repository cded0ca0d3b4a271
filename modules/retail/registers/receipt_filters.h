// The receipt register's filters: the nine items of its "FILTRY" window
// over the generic filter engine, the one-line description of the active
// ones, the question that clears them, and the register's " Suma " report
// "Sumy paragonów" over the receipts they keep.
#pragma once

#include "env/screen/browse/filters.h"

// Room for the register's filter items.
constexpr int kReceiptFilterItems = 9;

// The filter test of a receipt prefix: PRE is stored right-aligned, the
// typed text is compared right-aligned in its width (45 keep, 40 skip).
int ReceiptPrefixFilterTest(DbfField* field, const char* text, int length, DbfTable* context);

// Defines the items over the receipt table (DSP, PRE, TYF, STA) and the
// invoice rows (DPL, ZAP): "od dnia", "do dnia", "ident. numeru",
// "bez faktury", "z fakturą", "płatność do", "niezapłacone", "zwykły",
// "marża".  The invoice items read the invoice row the register looked up
// for the receipt.
void DefineReceiptFilters(FilterDefinition* header, FilterItem* items, int bytes);
// The "FILTRY" window; "FILTR !!!" in the title while a filter is on.
void ReceiptFilterDialog(FilterDefinition* header);
// Appends the description of the remembered filters (nothing when none).
void ReceiptFilterText(FilterDefinition* header, char* text);
// "Czy usunąć filtry ?" when a filter is on; unless Esc, every one off.
void ClearReceiptFiltersAsk(FilterDefinition* header);

// "Sumy paragonów": the receipts the register's filter keeps (`keeps`
// returns 45 for a kept receipt, 40 for a skipped one, -1 on an engine
// error), counted and summed with and without an invoice, each checked
// against its lines; the page is shown and printed on F2.  -1 when an
// engine error or Esc ends it, else 0.
int ReceiptPeriodSums(FilterDefinition* header, int (*keeps)());
