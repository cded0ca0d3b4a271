// The published editions of the VIU-DO form, one row each: the periods it
// covers, its number (WariantFormularza, kodSystemowy "VIU-DO (n)" and the
// digit of the printed footer), the message with the root element and its
// namespaces, and the second instruction of the file.  The XML writer and
// the print read the row of the period; a new edition is one more row.
#pragma once

struct ViuDoVariant {
  int number;                // 1, 2
  int fromYear, fromQuarter; // the first period of the edition
  unsigned rootMessage;      // "Deklaracja xmlns=... xmlns:etd=... xmlns:dto=..."
  const char* instruction2;  // Pouczenie2, UTF-8, written as it stands
};

// The edition of the working year and quarter: 2 from the third quarter of
// 2024, 1 before.
const ViuDoVariant* ViuDoVariantOf(int year, int quarter);
