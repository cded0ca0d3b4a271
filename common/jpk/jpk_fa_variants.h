// The published editions of JPK_FA as data.
//
// One `JpkFaVariant` record per edition (jpk_fa_variants.cpp): the working
// dates it serves, its root element with the namespaces, its system code,
// and what its schema has and allows.  The writers of the file (the sales
// registers' and the receipt invoices') and the import read the record; a
// new edition is one more record.
#pragma once
#include <cstdint>

// What follows P_13_5 of an invoice.
enum JpkFaOssTax : int8_t {
  kFaNoP13_5,      // neither P_13_5 nor P_14_5 (the edition writes no OSS base)
  kFaP13_5Only,    // P_13_5 alone
  kFaP14_5Zero,    // P_13_5 and P_14_5 "0"
  kFaP14_5Vat,     // P_13_5 and P_14_5 with the OSS tax
};

struct JpkFaVariant {
  int8_t variant;                  // WariantFormularza, kodSystemowy "JPK_FA (n)"
  const char* firstDate;           // first working date (CCYYMMDD) the edition serves
  const char* root;                // the opening JPK tag with its namespaces
  bool rowTypeAttribute;           // Faktura and FakturaWiersz carry typ="G" (and the import reads only those)
  bool headerCurrency;             // Naglowek has DomyslnyKodWaluty; the file has StawkiPodatku and ZAL amounts
  bool invoiceCurrency;            // each Faktura has KodWaluty and the P_14_nW, P_18A, P_22 and P_106E_3
                                   // elements; its amounts stay in the document currency
  bool ownIdentifier;              // Podmiot1's NIP and PelnaNazwa in the schema's own namespace
  bool subjectWithoutPostOffice;   // Podmiot1's address without Poczta
  bool fourthRateGroup;            // P_13_4 / P_14_4
  JpkFaOssTax ossTax;
  bool polishBuyerNip;             // P_5B only as a Polish NIP (ten digits)
  const char* const* lineRates;    // the texts P_12 may take (null-terminated)
  bool ossLineRate;                // P_12_XII
};

extern const JpkFaVariant kJpkFaVariants[];
extern const int kJpkFaVariantCount;

// The edition of a working date (CCYYMMDD): the last one whose first date
// it has reached (the first edition before that).
const JpkFaVariant* JpkFaVariantOfDate(const char* date);
// The edition numbered `variant`, or null.
const JpkFaVariant* JpkFaVariantNumber(int variant);
// 1 when the edition's schema allows the P_12 text.
int JpkFaRateAllowed(const JpkFaVariant* v, const char* rate);
