// The receipts (UPO) of the e-filing register's files: fetched one or a set,
// saved and read as PDF.
#pragma once
#include <string>

int FetchReceipt(int mode);
int FetchReceiptSet(int mode);
int SaveReceiptPdf(int jpk);
int ReadReceiptPdf(int jpk);
std::string TaxOfficeNameByCode(const char* code);
// The description of a declaration in its receipt's PDF ("Deklaracja %s za
// %s %i " with the version's suffix), in the program code page.
std::string ReceiptDescription(const char* form, int kind, int year, int period, int version);
