// The published layouts of the KEDU file the ZUS payer program imports:
// one descriptor per layout version, by the declaration's period, that the
// one KEDU writer follows.  A new layout is one more row.
#pragma once

struct KeduLayout {
  int version;
  // The first period of the layout (year, month); it lasts until the next
  // row's first period.
  int fromYear, fromMonth;
  // The message of the module's table holding the root element's
  // attributes (schema version, namespace, schema location).
  unsigned rootMessage;
  // Up to layout 3 the partner helpers decide and write the reports of a
  // declaration (ZUSRZA among them) and every amount is written; from 4 the
  // writer makes ZUSRCA and ZUSRSA itself, leaves zero amounts out and adds
  // the holiday block and the health blocks.
  bool classicReports;
  // The total of a ZUSRCA person's contributions goes to p29 (else p28).
  bool rcaTotalInP29;
  // An April declaration carries the annual health settlement of the
  // previous year.
  bool annualHealthSettlement;
};

// The layout of a declaration's period; never null.
const KeduLayout* KeduLayoutOfPeriod(int year, int month);
