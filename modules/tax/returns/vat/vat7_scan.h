// The VAT registers as the VAT returns read them: the nine register tables
// of the working year opened and locked whole for one computation, the
// month scans that add every position of a month into a declaration sums
// record, the prompt for the share of taxed sales, and the carry-over of a
// saved return into the next period.
#pragma once

#include <string>

#include "modules/tax/returns/vat/vat7_record.h"

struct VatDeclSums;

// Opens the sales documents and positions (main handle), the auxiliary
// ones (second handle), the purchases and the three receipt tables, none
// created, and locks each whole (waiting with "Oczekiwanie na dostęp do
// danych." while another station holds one; Esc gives up).  0, or -1 with
// none of them left open.
int OpenVatRegisterTables();
// Unlocks and closes the nine tables.
void CloseVatRegisterTables();

// The month scans: every position whose VAT date lies in the month, in the
// order of the VAT-date tag.  0, or -1 when a seek or a move fails.
int ScanPurchaseItemsMonth(VatDeclSums* sums, int year, int month, int option);
// A document with a positive NRM marks A11 'T' on `current` (when given).
int ScanSalesItemsMonth(VatDeclSums* sums, int year, int month, Vat7ReturnRecord* current = nullptr);
int ScanAuxSalesItemsMonth(VatDeclSums* sums, int year, int month);

// The share of taxed sales in per cent (0-100).  Source 0: the share of the
// record before (correction 0 of the month before, or of the same month
// for a correction) in the open JPK returns table `open`; source 1: the
// first positive share of the year's returns table of the kind; else, or
// when none is found, the user is asked (proposed 100).
int AskSalesShare(int year, int month, int source, int kind, int correction, Vat7ReturnRecord* open = nullptr);


// 1 when the e-filing register holds a sent entry of the return kind's
// period (its M01 row, or any row of the year, period and register kind).
int Vat7PeriodSent(Vat7ReturnRecord* record, int kind, int year, int period);

// The taxpayer's NIP (of the open taxpayer record) as the e-filing register
// keys its rows: without its dashes, padded with blanks to 11.
std::string TaxpayerNipKey();
