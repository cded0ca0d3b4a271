// The sales registers "Dokumenty sprzedaży" (register 1, Q5SPRZ with its
// positions Q5SPRE) and "Dokumenty sprzedaży pomocniczej" (register 2,
// Q5SPOM with Q5SPOE): the browse over the working year's sales documents
// with the positions of the pointed document beside it, its menus, keys,
// filters and column report, and the hooks that tie the document entry, its
// write and its deletion together.
//
// The menu items " Sprzedaż " and " Sprzedaż pom. " open the tables (the
// register's own on the main handles SalesBinding and SalesItemsBinding)
// and run RunSalesRegister; the register's state lives while it runs.
#pragma once
#include <cstdint>
#include <string>

#include "env/screen/browse/browse.h"
#include "env/screen/browse/filters.h"
#include "env/screen/screendef.h"

// The entry forms: layout A (kinds 1, 2 and 5 to 11 in the browse's form),
// layout B (the corrections 3 and 4) and the window of the sale without
// invoice, in which kind 5 is entered.
enum SalesLayout : int { kLayoutA, kLayoutB, kLayoutNonInvoice, kLayoutCount };

// The filter items other code reads or sets directly.
enum SalesFilterSlot : int {
  kSlotNotPosted, kSlotIssueFrom, kSlotIssueTo, kSlotVatFrom, kSlotVatTo, kSlotDeliveryType, kSlotCurrency,
  kSlotSaleFrom, kSlotSaleTo, kSlotCount,
};

struct SalesRegisterState {
  int32_t registerKind;        // 1 basic, 2 auxiliary
  int32_t kind;                // of the document being added or changed
  int32_t entryMode;           // 3: an invoice to a receipt (its receipt number typed), else 0
  char workingDate[9];         // CCYYMMDD: the date new documents start from
  uint8_t cashPit;             // year 2025 or later and the cash PIT option 'T'
  int32_t currencyView;        // of the panel: 0 PLN at KVA, 1 PLN at KKS, 2 the document currency
  int32_t currencyBasis;       // of the column report
  int32_t deliveryType;        // proposed for the next new document
  int32_t appended;            // the new document appended for the open form (0 none)
  int32_t layout;              // SalesLayout of the form shown
  uint8_t modifying;           // the open form changes a stored document
  uint8_t viewOnly;            // the form is the read-only preview
  int32_t f3Presses;           // F3 in the list (every second shows a final invoice's advances)
  // Menus: the main menu and its submenus.
  int32_t mainMenu, printMenu, modifyMenu, searchMenu, buyerMenu, otherMenu, jpkMenu;
  BrowseDefinition* browse;
  // Buffers of the form.
  char receiptNumber[21];      // NUK of an invoice to a receipt
  char goodsIssueNumber[16];   // NWZ of the panel
  char splitShown[4];          // "TAK" / "NIE" of the split payment (NRM)
  char proceduresShown[4];     // "TAK" when any procedure mark is set
  char gtuShown[4];            // "TAK" when any GTU mark is set
  // The names of the coded fields picked in the form, as their entry
  // fields show them.
  char deliveryShown[32];      // STM
  char accountShown[20];       // TYB
  char sortShown[20];          // SDR
  char marginKindShown[48];    // KSM
  char marginShown[12];        // STA
  char entryKindShown[40];     // RE5 of a sale without invoice
  char basisShown[12];         // TRY of a sale without invoice
  int32_t rememberedBasis;     // TRY of the sale-without-invoice window
  // Screen tables.
  ScrollColumn columns[10];
  ScrollColumn relatedColumns[8];
  TextCtrlDefinition panel[48];
  EditCtrlDefinition forms[kLayoutCount][64];
  TextCtrlDefinition formTexts[kLayoutCount][72];
  TabuColumn tabu[32];
  FilterDefinition filters;
  FilterItem filterItems[40];
  FilterItem* slots[kSlotCount];
  char title[80];
  char relatedTitle[16];
};

// The state of the running register (null outside it).
SalesRegisterState* CurrentSalesRegister();
// 1 or 2 while a sales register runs, else 0.
int SalesRegisterKind();
// True when the working year is 2025 or later and the register option
// "Rozliczać PIT / ryczałt metodą kasową?" is 'T'.
bool SalesCashPitFlag();

// Runs the register (1 basic, 2 auxiliary) over the tables the caller
// opened; 0 after Esc, -1 when it cannot start (no memory, a table not
// open, or a register already running).
int RunSalesRegister(int registerKind);

// Redisplays the browse on the record (0: from the first).
int RedrawSalesBrowse(int32_t record);
// The filters of the running register (null outside it).
FilterDefinition* SalesFilters();

// " Dopisz " (modify 0) and " Opis " (modify 1).
int AddOrModifySalesDocument(int modify);
// The delete key and " Usuń ": in register 2 WarnFinalInvoiceLinks first,
// then the browse's delete with its question.  0.
int DeleteSalesDocumentKey(int parameter);
// The key routine of the register's browse (every key first).  1 when the
// key was taken (also when its action failed: a negative answer would end
// the browse), 0 when the browse handles it.
int SalesRegisterKeys(int key);
// The read-only preview (F2).  0.
int SalesDocumentPreview();
// Points the browse's entry form at the layout of the kind (3 and 4:
// layout B, 1, 2 and 5 to 11: layout A, others unchanged).
void SelectSalesBrowseLayout(int kind);

// ---- the hooks of the browse (also run by the sale-without-invoice window) ----

// The write of the new document appended for the form: the receipt number
// into NUK (not for kind 5), both tables locked, the record written, with
// automatic standard numbering the number taken again under the locks, the
// rate sums written as positions (mode "Tylko suma stawek VAT") or the
// totals checked against the positions, the record written again.  0; -1
// when the totals disagree (the form stays) or a step failed (the document
// and its positions are deleted).
int WriteNewSalesDocumentRecord();
// After a new document was saved: the print and posting questions, the
// proposed delivery type, the cash-book entry and the settlement row.  0.
int AfterSalesDocumentAdded();
// The blank document of an abandoned form deleted with its positions.  0.
int CancelNewSalesDocument();
// Before a changed document is written: the receipt number into NUK and
// WriteSalesDocument.  0 to store the change, 1 to drop it.
int BeforeSalesDocumentRewrite();
// After it was written: the posting reminder and the settlement row.  0.
int AfterSalesDocumentRewrite();
// Before the browse deletes the pointed document (locked): the warnings and
// refusals of linked documents, its positions deleted under the positions
// table's lock, its settlement row and its cash rows.  0 to delete, 1 to
// keep it quietly (refused, or positions the stock update would not give
// back), -1 on an error.
int BeforeSalesDocumentDelete();

// ---- the list's texts of the current document ----

// The kind's short name of the "TYP" column (without the list key).
std::string SalesKindShortText(int registerKind);
// The three characters of the "ozn" column.
std::string SalesMarkingText(int registerKind);
// The 13 marks of NKV or NKK as 17 characters: the number of each mark set,
// blanks for the others.
std::string SalesMarksColumnText(int field);
