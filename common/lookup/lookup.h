// Registry lookups by NIP: the caller side of the registry-lookup kit shared
// by every screen that looks a firm up (the taxpayer data, the contractor
// card and its batch check, the ledger form).  The number is prepared, the
// waiting lines shown, the kit's answer record read, the user told the
// outcome, and the registry data copied into the caller's fields.
//
// The callers decide whether lookups are allowed at all (main option 73).
#pragma once
#include <cstdint>
#include <string>

struct DbfField;
struct EntryField;

// ---- the statistical register (BIR1) ---------------------------------------------------

// Offsets of the fields read from the kit's answer record (3,796 bytes).
enum : int {
  kBirFound = 0, kBirStartDate = 85, kBirRegon = 241, kBirName = 314, kBirShortName = 2315, kBirStreet = 2380,
  kBirHouse = 2496, kBirFlat = 2517, kBirTown = 2528, kBirPostalCode = 2564, kBirPostOffice = 2612,
  kBirCountry = 2664, kBirCommune = 2736, kBirCounty = 2780, kBirVoivodeship = 2837, kBirPhone = 3130,
  kBirFax = 3151, kBirEmail = 3172, kBirWww = 3223,
};

// The registry data of one firm in space-padded working buffers.
struct GusFirmData {
  char name1[71], name2[71], shortName[55], country[31], voivodeship[21], county[26], commune[26],
      postOffice[21], postalCode[7], town[26], street[21], house[10], flat[10], regon[21], phone[21], www[41],
      email[41], startDate[9];
};
// Reads the answer record (texts converted in place from the kit's code
// page) into the buffers.
void ReadGusAnswer(unsigned char* answer, GusFirmData* data);
// The order of the fields FillFromGusByNip fills.
enum : int {
  kGusName1, kGusName2, kGusShortName, kGusCountry, kGusVoivodeship, kGusCounty, kGusCommune, kGusPostOffice,
  kGusPostalCode, kGusTown, kGusStreet, kGusHouse, kGusFlat, kGusRegon, kGusPhone, kGusWww, kGusEmail,
  kGusStartDate, kGusFieldCount
};
// Copies the data into the fields given (null ones are skipped).
void CopyGusData(const GusFirmData& data, DbfField* const fields[kGusFieldCount]);

// The prepared search shared by the statistical-register lookups: the text
// classified (a bad NIP told, a blank or foreign one silent), a "PL" prefix
// removed from `nip` in place, the waiting lines shown, the kit asked and a
// firm not found told.  1 with the answer record filled (the caller frees
// it with free_mem), -1 unusable or not found, 0 the call failed.  The
// message window is closed again and the caller's window selected before
// it returns.
int SearchGusByNip(char* nip, unsigned char** answer);

// The answer's address in mailing form, converted: when the post office is
// the town (trimmed, upper case) the town line is the town and the street
// the street without "ul. ", else the post office and the town followed by
// the street; then the house number and "lok. " with the flat number.
struct GusMailingAddress {
  std::string name;        // the full name, cut at 140
  std::string postalCode, postOffice, town;
  std::string townLine;    // the town or the post office
  std::string streetLine;  // at most 64
};
void GusAddressOf(unsigned char* answer, GusMailingAddress* address);

// Looks the NIP up and lets the user correct and copy the data (F2).  -1
// when the NIP is unusable or not found; 0 when the call failed or after the
// copy; otherwise the key that closed the window.  A "PL" prefix is removed
// from `nip` in place.
int FillFromGusByNip(char* nip, DbfField* const fields[kGusFieldCount]);

// The fields of a contractor that CompareWithGusByNip may fill (null ones
// are skipped; name 1, name 2, town and street are required).
struct GusContractorFields {
  DbfField *name1, *name2, *postalCode, *town, *street, *postOffice, *country, *phone, *fax, *www, *email;
};
// The lookup for a contractor: while the current browse changes a record,
// the stored and the registry name and address side by side (F2 copies);
// while it adds one, the data are copied at once.  `control` and `buffer`:
// the edit control the call came from and its edit buffer (both may be
// null); a control other than the NIP's (`nipControl` 0) gets name line 1
// into its buffer.  Results as FillFromGusByNip.
int CompareWithGusByNip(char* nip, EntryField* control, char* buffer, int nipControl,
                        const GusContractorFields& fields);

// ---- the active-VAT-payer list and VIES ---------------------------------------------

// Results of the checks.
enum : int {
  kVatNotRegistered = 0, kVatActive = 2, kVatPayerExempt = 3, kVatRemoved = 4, kVatUnexpected = -3, kVatCallFailed = -2,
  kViesValid = 1, kViesNotFound = 0, kViesCallFailed = -1,
  kNipIsPesel = -4, kNipNotPlOrEu = -5,
};
// The check of ten NIP digits against the active-VAT-payer list; `quiet`
// shows no line and no box.
int CheckVatWhiteList(const char* nip, int quiet);
// The VIES check of a foreign VAT number (country code, number without it).
int CheckViesNumber(const char* country, const char* number, int quiet);
// "weryfikuj NIP": a PESEL -4, neither a Polish nor an EU NIP -5, else the
// white-list or the VIES check of the number.
int ValidNipPlOrEu(const char* text, int quiet);
// 1 when a result of ValidNipPlOrEu names an active VAT payer.
inline int IsActiveVatResult(int result) { return result == kViesValid || result == kVatActive ? 1 : 0; }
