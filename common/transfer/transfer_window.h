// The payment-order window "PRZELEW": one new row of the yearly transfer
// orders table Q5PLEW, filled by the caller's routine, completed by the user
// in the layout of its kind, appended under the table's lock and printed on
// request.  The tax module opens it as PaymentOrderWindow (ordinary, ZUS and
// tax orders), the VAT module as EnterTransferOrder (ordinary and
// split-payment orders); both are this one window.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "env/screen/dialog/entry.h"

struct EditCtrlDefinition;

// The caller's fill of the new order: called once, after the record was
// emptied and its kind set.
typedef int (*TransferFillRoutine)();

// Kinds of PaymentOrderWindow: 1 ordinary, 2 ZUS, 3 tax order to the VAT
// office, 5 tax order to the income-tax office (saved as kind 3).
enum : int { kPaymentToIncomeTaxOffice = 5 };

// The tax module's window.  `amount` receives the saved KWO, -1 while
// nothing was saved; with the low byte of `openTaxpayer` set the window
// opens the taxpayer table first (and closes it again).  0 when an order
// was saved, else -1.
int PaymentOrderWindow(int kind, TransferFillRoutine fill, double* amount, int openTaxpayer);

// The VAT module's window: kind 1 ordinary (its payment symbol entered and
// checked against the reserved symbols, the party codes entered), kind 4 a
// split-payment order.  Results as PaymentOrderWindow's.
int EnterTransferOrder(int kind, TransferFillRoutine fill, double* amount, int openFirm);

// The payroll's window (the salary lists, the contracts, the ZUS register,
// the PIT-4R and PIT-8AR registers): kind 1 ordinary, its payment symbol
// entered and checked against the reserved ones, the party codes entered;
// an order the fill made to payee "ZUS" in a working year or with a working
// date of 2018 or later shows the symbol, the payee's code, first name line
// and account read-only and leaves out the payee's other lines.  Kind 2 a
// ZUS order, its symbol chosen from ZUSSP, ZUSZD, ZUSFP (each with its
// account of payroll parameters 64 to 66), ZUSFEP (the account kept) and
// ZUS; kind 3 a tax order to the income-tax office (printed as an ordinary
// one under main option 51).  Results as PaymentOrderWindow's; other kinds
// are refused with -1.
int PayrollPaymentOrderWindow(int kind, TransferFillRoutine fill, double* amount);
// The payroll's monthly order to the PIT office in that window (kind 3),
// filled by FillPayrollTaxOrder with these values, the taxpayer table open
// for it.  The window's result.
int PayrollTaxOrderWindow(double amount, int month, int accountSlot, const char* symbol, const std::string& title);

// The payee of the order is the firm's VAT office: its name and bank, the
// firm's tax micro-account (ZN3) for an undated order or one dated 2020 or
// later, else the office's VAT account (UNRV); code "VATURZ", kind 2; the
// symbol set only when the order has none.  The kind names are redrawn.
void FillVatTransferPayee(const char* symbol);

// ZUS payees: the ZUS bank of the payroll parameters and the firm's ZUS
// account (or with `account` 1 the partner's), or the accounts of social
// insurance, health insurance and the Labour Fund (parameters 64 to 66).
void ZusPaymentOrderCombined(int account);
void ZusPaymentOrderSocial();
void ZusPaymentOrderHealth();
void ZusPaymentOrderFp();
// The payer of a ZUS order, or of an income-tax order, from the current
// partner record (with `withNip` the NIP as the identifier when he has one).
void ZusPaymentOrderFill();
void FillTaxPaymentOrder(int ignored, int withNip);

// Redraws the names of the order's kind, payee and payer kinds and payer's
// account beside their fields, and the fields, while the window is open.
int RefreshTransferChoiceTexts();

// ---- the same layouts as the forms of a register of orders ---------------------------

// How a register's form enters a field instead of the window's way: shown
// only, typed in capitals, left out of the form, or entered (the window's
// own key routine and check of the field dropped); with the caller's key
// routine (and its value) and check.  Dates keep their picture, amounts
// their format and the form of payment its P/W choice.
enum : uint32_t { kTransferShown = 0x1, kTransferUpper = 0x2, kTransferLeftOut = 0x4, kTransferEntered = 0x8 };
struct TransferFieldRule {
  const char* field;
  uint32_t mode;
  EntryKeyRoutine call = nullptr;
  EntryValidRoutine valid = nullptr;
  long callValue = 0;
};
// The controls of the order kind's form (1 ordinary, 2 ZUS, 3 tax, 4
// split payment) over the open transfer-orders table into the caller's
// table, at the places of the window's layouts, with the rules given for
// some of its fields.  0, or -1 for an unknown kind.
int BuildTransferForm(int kind, std::initializer_list<TransferFieldRule> rules, EditCtrlDefinition* table, int bytes);
// The names of the current order's kind, payee and payer kinds and payer's
// account at the places of the kind's form, on the current window.
void PaintTransferNames(int kind);
// The tax symbol's key routine: F4 offers the symbols "1. PIT" ... "C.
// INNE" and puts the chosen one into the field and SYP.
int TransferTaxSymbolKeys(EntryField* field, char* buffer, long ignored);
// The ZUS symbol's routine, run as the field is entered: the symbols'
// menu on the current one; a choice sets SYP, the payee kind ZUS and the
// account of the symbol; Esc goes back to the field before.  With
// `withFep` non-zero the menu also offers ZUSFEP (account of parameter 13).
int TransferZusSymbolKeys(EntryField* field, char* buffer, long withFep);
