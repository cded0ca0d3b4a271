// The VAT-UE e-declaration and its correction VAT-UEK as XML: the form
// variants as data (the periods each covers, root messages, system codes,
// schema versions, prefixes, subject and closing element), one writer that
// reads them, and the default file name.  The file is written whole and
// only then entered in the e-filing register (kinds 5 to 8).
#pragma once
#include <string>

struct VatUeVariant {
  int number;                   // WariantFormularza
  int firstMonth, lastMonth;    // year * 12 + month - 1 of the period's first month
  unsigned rootMessage[2];      // the return's, the correction's
  const char* systemCode[2];    // kodSystemowy
  const char* schemaVersion[2]; // wersjaSchemy
  bool tns;                     // every element outside the subject with "tns:"
  char subject;                 // 'A' the taxpayer block with the address, 'B' without, 'I' inline
  bool movements;               // Grupa4 (call-off stock)
  bool periodLetter;            // the file name's period-kind letter
  const char* closingTag;       // "Oswiadczenie" or "Pouczenie"
  unsigned closingMessage;      // its text, 0: "1"
};

// The variant of the working year's period (the period's first month
// decides).
const VatUeVariant& VatUeVariantOf(int year, int period, bool quarterly);

// " Export " and the generation's offer: the return (correction flag 0) or
// the correction (1) of the period, which is asked unless the automatic
// flag is set.  0, or -3 when the redraw of the list failed.
int ExportVatUeXml(int correction, int automatic, int period);
// The default file name of the period's return or correction with the
// export number (reduced by 100 from 100 on).
std::string VatUeFileName(int period, int correction, int number);
// The e-filing register's kind: 5 or 6 monthly, 7 or 8 quarterly.
int VatUeRegisterKind(int correction, bool quarterly);

// Writes the rows of one kind of the period (order 2) into the open file:
// one group element a row, with the return's or the correction's elements.
// A null name leaves its element out.
void WriteVatUeGroup(int correction, int period, char kind, const char* group, const char* a, const char* b,
                     const char* c, const char* d, const char* afterA, const char* afterB, const char* afterC,
                     const char* afterD);
