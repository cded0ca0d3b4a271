// The VAT-27 e-declaration as XML, the return or its correction (the same
// form with another purpose): the two versions as data (the years each
// covers, root messages, system codes, schema versions, the purpose's
// position and the totals' elements), one writer that reads them and the
// default file name.  The file is written whole and only then entered in
// the e-filing register (kinds 16 and 17).
#pragma once
#include <string>

struct Vat27Version {
  int number;                  // WariantFormularza
  int firstYear, lastYear;
  unsigned rootMessage[2];     // monthly, quarterly
  const char* systemCode[2];   // monthly, quarterly
  const char* schemaVersion;
  const char* purposePosition; // the "poz" attribute of CelZlozenia
  const char* goodsTotal;
  const char* servicesTotal;
  unsigned instruction;        // the text of Pouczenie, 0: "1"
  bool prefixedSubject;
  bool periodLetter;           // the period-kind letter after the form name in the file name
};
const Vat27Version& Vat27VersionOf(int year);

// " Export " and the generation's offer: the return (correction flag 0) or
// the correction (1) of the period, which is asked unless the automatic
// flag is set.  0, or -3 when the redraw of the list failed.
int ExportVat27Xml(int correction, int automatic, int period);
std::string Vat27FileName(int period, int number);
int Vat27RegisterKind(bool quarterly);

// The rows of one kind of the period (part C goods 'T', part D services
// '8') with the part's total; the sum written.
double WriteVat27Group(int correction, int period, char kind, const char* group, const char* total);
