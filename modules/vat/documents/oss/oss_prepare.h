// The month of the VAT-OSS register (Q5VOSS??.DBF, OssBinding) prepared
// from the sales register: one row per position of each sales document of
// delivery type 4 (OSS) whose VAT date lies in the working year and the
// month.  The sales documents (SalesBinding), their positions
// (SalesItemsBinding), the register and the taxpayer table (TaxpayerBinding)
// are open; the caller holds the locks of the sales tables and of the
// register.
#pragma once

// Replaces the month's rows by rows made afresh, in the message window.  0,
// or -1 after a failed write ("Błąd zapisu do rejestru VAT-OSS!"): the
// month is then left without rows.
int PrepareOssMonth(int month);

// Appends one row for the current position of the current document: with
// `reversal` the values before the correction with their sign turned, with
// `corrected` the values after it, without either the position's own.  0 or
// -1.
int AppendOssRow(int month, const char* countryCode, int reversal, int corrected);

// Deletes the month's rows; the table is packed only while no other open of
// it exists (packing moves the records under another station's browse).
// 0, or -1 on an engine error.
int DeleteOssMonth(int month);
