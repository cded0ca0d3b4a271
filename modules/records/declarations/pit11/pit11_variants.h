// The published variants of the PIT-11 information as data.
//
// One `Pit11Variant` record per variant in one table (pit11_variants.cpp):
// the working years it covers, its form and XML codes, the root of its XML
// document, the numbering of its XML items, the amount rules that fill it
// and where the information is kept.  The employees list, the register and
// the per-employee information choose their paths through the row of the
// working year; a new variant is one more record.
#pragma once

// The amount rules a variant is filled by (pit11_amounts.h): those of the
// 2018 form (no other-sources split, no relief for the young; also the
// per-employee information before 2018), those of the forms from 2019, or
// the yearly payroll sums of the form from 2022 (pit11_sums.h).
enum class Pit11Rules { k2018, kFrom2019, kFrom2022 };

// Where the informations of a variant are kept: one row per employee in the
// yearly table Q5PI11, the register rows of the annual returns (TYP '8') of
// 2018 to 2021, or those from 2022, each with its row of the return amounts
// table (Q5PDRN, REK = the row's REC).
enum class Pit11Storage { kPerEmployee, kRegister, kRegisterWithAmounts };

// The record layout of a register row, which its XML writer and printer
// read: the form of 2018 (variant 24), of 2019 to 2021 (25 to 27), or that
// from 2022 (29).  The per-employee informations have their own writer.
enum class Pit11Layout { kPerEmployee, kV24, kV25, kV29 };

// The XML items of a variant: those of the per-employee information,
// positions P_10 ... P_76 (from 2015) or P_24 ... P_72 (up to 2014); the
// position lists of the register's variants 24, 25 and 26, 27 and 29.
enum class Pit11Items { kNone, kFrom2015, kUpTo2014, kV24, kV25, kV27, kV29 };

struct Pit11Variant {
  int firstYear, lastYear;     // working years (0: no lower bound)
  int variant;                 // WariantFormularza and the form's title
  const char* systemCode;      // kodSystemowy
  const char* schemaVersion;   // wersjaSchemy
  // Module message of the root start tag with its namespaces (the form's
  // schema path and that of the prefix etd); 0: the later writers'.
  unsigned rootMessage;
  unsigned personRoleMessage;  // common message of the taxpayer's role in Podmiot2
  Pit11Items items;
  int ordZuEdition;            // the ORD-ZU attachment's edition (common/decl/ord_zu.h)
  Pit11Rules rules;
  Pit11Storage storage;
  int formHeight;              // rows of the register form's window (0: no register form)
  // The printout of the per-employee information: its two page templates
  // and the slot table of the boxes (null: the later printers').
  int (*printPage1)();
  int (*printPage2)();
  int (*printSlots)();
  bool printsIdentifierLabel;  // the variant and the identifier's label are written on blank paper
  int lastSlotOfPage1;         // the boxes up to it (and those from 90 on, but PIT-R's "no") are on page 1
  // The register variants' XML file: the layout its writer reads and the
  // item number of CelZlozenia.
  Pit11Layout layout = Pit11Layout::kPerEmployee;
  const char* purposePosition = nullptr;
  // The register variants' printout: the slot tables of the plain and the
  // pre-printed form, the three page templates, the last box of page 2 and
  // the first of page 3 (a box of both is printed on both).
  int (*registerSlots[2])() = {};
  int (*registerPages[3])() = {};
  int page2Last = 0, page3First = 0;
  // Whether the variant's schema takes the NIP of nines (kPit11NoIdentifier)
  // for a person without NIP and PESEL; a variant whose schema refuses it
  // writes no file for such a person.
  bool takesNoIdentifier = true;
  // Whether the variant's schema leaves the specialised tax offices out of
  // its office codes (IsSpecialisedTaxOffice): its file for a person with
  // such an office is refused with a message.
  bool refusesSpecialisedOffices = false;
};

// The identifier of a person without NIP and PESEL: the information keeps
// it, and the files of the variants whose schema takes it carry it.
inline constexpr char kPit11NoIdentifier[] = "9999999999";

// The row of the working year (every year has one).
const Pit11Variant* Pit11VariantOfYear(int year);
