// Payment orders: one row of the yearly transfer-orders table Q5PLEW, the
// fill operations that put the firm, a tax office, the PIT-4 office or ZUS
// into it, and the reserved title symbols.  Every operation works on the
// current record buffers of the open transfer-orders table and of the
// taxpayer (and tax office) table the caller has positioned.
#pragma once
#include <string>

struct DbfField;
struct EntryField;

// Order kinds (TYP).
enum : int { kOrderOrdinary = 1, kOrderZus = 2, kOrderTax = 3, kOrderVatSplit = 4 };
// Party codes (SOZ, SOO).
enum : int {
  kPartyContractor = 1, kPartyOffice = 2, kPartyZus = 3, kPartyEmployee = 4, kPartyFirm = 5, kPartyPartner = 6,
  kPartyOther = 7,
};
// Variants of ChooseTransferParty.
enum : int {
  kPartyOrdinary = 0, kPartyTaxOrder = 1, kPartyZusTo2017 = 2, kPartyZusFrom2018 = 3, kPartyVatSplit = 4,
};

enum : unsigned { kMsgReservedSymbol = 20172 };

// The window's redraw of its coded-field texts; called after a fill.
typedef int (*PaymentOrderRefreshHook)();
void SetPaymentOrderRefreshHook(PaymentOrderRefreshHook hook);
// Runs the window's redraw when one is set, after a fill of a party; what
// it answered, 0 without one.
int RefreshPaymentOrder();

// Word-wraps a text over two fields without breaking a word.
void WrapOverTwoFields(const std::string& text, DbfField* first, DbfField* second);
// The firm's street line and its postal code and town into the two fields
// (a street line longer than the first field wrapped over both).
void FirmAddressIntoFields(DbfField* first, DbfField* second);

// The account menu " WYBIERZ " (slots 1 to 6) and the label a slot stores.
const char* const* FirmAccountMenu();
const char* FirmAccountLabel(int slot);

// The payee: the positioned tax office (name and bank) with the account of
// the named field of the tax office, the taxpayer or the current partner
// row (a partner's tax micro-account), in that order of search.
void FillTransferFromOffice(int ignored, const char* accountField);
int ChooseFirmAccountAsPayer();
// The firm's account of the slot (1 to 6) as the payer's: slot, label,
// bank and account number.
void SetFirmAccountSlotAsPayer(int slot);
int ChooseTransferParty(int askAccount, int variant);
int ChooseFirmAccountAsPayee();
int FillPit4PaymentOrder();
// The payroll's monthly order to the PIT office (the income-tax advances,
// the lump-sum tax): dated the working date, the amount, the firm as payer
// from the account of `accountSlot` (1 to 6, else 1), the office as payee
// (FillPit4PaymentOrder) with the form symbol, the declaration period
// "%02iM%02i" of the working year and the month, the title, "NIP:" with the
// firm's NIP, and the tax order's form of payment (main option 45).
int FillPayrollTaxOrder(double amount, int month, int accountSlot, const char* symbol, const char* title);
int IsReservedTitleSymbol(const char* text);
// The symbol field's validator: -1 (after the message) for a reserved symbol.
int CheckTitleSymbol(EntryField* control);
