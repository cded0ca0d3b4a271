// Address checks and the subject blocks shared by the e-declarations and
// JPK files.
//
// The checks tell the user which parts of an address are missing for the
// tax administration's schemas; the writers put the taxpayer (Q5PAWL.DBF,
// positioned on its record) or a person into the XML output opened with
// XmlOpen.  Element names of the subject blocks pass through NsPrefixEtd, so
// they carry "etd:" while XmlPrefixMode is on.  Text results live in the
// environment's result ring.
#pragma once
#include <cstdint>
#include <string>

struct DbfField;

// Address kinds, named in the warning title "Błąd adresu %s.".
enum : int {
  kAddressRegistration = 0,  // "zameldowania"
  kAddressResidence = 1,     // "zamieszkania"
  kAddressFirm = 2,          // "firmy"
  kAddressOwner = 3,         // "właściciela"
};

// 1 when the address is a complete Polish one (country "POLSKA"; voivodeship,
// county, commune, house number and town given; a postal code that does not
// begin with a blank), else 0 after a warning listing the missing parts when
// `report` is set.  The post office is not tested.
int CheckPolishAddress(const char* country, const char* voivodeship, const char* county, const char* commune,
                       const char* houseNumber, const char* town, const char* postalCode, const char* postOffice,
                       int kind, int report);
// 1 when the country is given and is not "POLSKA" and the town is given,
// else 0 (with the warning when `report` is set).
int CheckForeignAddress(const char* country, const char* town, int kind, int report);
// The usable address of the current employee of Q5PRAC.DBF: 1 registration
// (Polish), 2 residence (Polish), 3 registration (foreign), 4 residence
// (foreign), 9 none usable (the user has been told).
int CheckEmployeeAddresses();

// The code of a country by its name from Q5KRAJ.DBF, or `defaultCode` (an
// empty text when null) for a blank name, a table that cannot be opened or
// a name not found (told to the user unless `tell` is false).
const char* CountryCodeOfName(const char* name, const char* defaultCode, bool tell = true);
// The four-character code of a tax office: the text itself when it begins
// with four digits, else the XML code of the office named by the field,
// looked up in Q5USKA.DBF; an empty text (told to the user) when none.
const char* TaxOfficeCode(const char* officeText, DbfField* officeNameField);
// The XML code of the tax office whose number (KOD of Q5USKA.DBF) the field
// holds; an empty text when there is none or it has no code (the user told
// "Nie znaleziono kodu urzędu skarbowego.").  The office table's position
// and tag are kept; it is opened for the look-up when closed.
std::string TaxOfficeXmlCode(DbfField* officeNumberField);
// True for the code of a specialised tax office (the offices of large
// taxpayers, codes ending in 71, 72 or 73, and 1436), which the code list of
// the information of a person's income (PIT-11) leaves out.
bool IsSpecialisedTaxOffice(const std::string& code);

// "OsobaNiefizyczna" with NIP, PelnaNazwa and REGON at the indent (names
// prefixed when `prefix` is set and the prefix mode is on).
void WriteOsobaNiefizycznaXml(int indent, DbfField* nip, DbfField* name1, DbfField* name2, DbfField* regon,
                              int prefix);
// The person of a return whose identifier the file cannot do without: the
// taxpayer or the spouse of a joint return (a NIP or a PESEL), or the
// taxpayer of a form that names him by his NIP alone.  The service refuses a
// file without it, so the file being written is refused (RefuseDeclFile)
// with a message naming the person, and nothing is written or registered.
enum class PersonIdCheck : uint8_t { kNone, kTaxpayer, kSpouse, kTaxpayerNip };
// The refusal above for the identifier's digits (NipDigits) of the person.
void CheckPersonId(const std::string& digits, DbfField* firstName, DbfField* surname, DbfField* birthDate,
                   PersonIdCheck check);
// NIP (ten digits) or PESEL, ImiePierwsze, Nazwisko (each empty when
// blank), DataUrodzenia (left out when blank: an empty date is no date);
// the identifier checked as `check` says.
void WritePersonIdXml(int indent, DbfField* nip, DbfField* firstName, DbfField* surname, DbfField* birthDate,
                      PersonIdCheck check = PersonIdCheck::kNone);
// "OsobaFizyczna" with the identifier chosen as the flags say, the names and
// the date of birth; `pesel` may be null.  The identifier written is checked
// as `check` says.
void WriteOsobaFizycznaXml(int indent, DbfField* nip, DbfField* firstName, DbfField* surname, DbfField* birthDate,
                           DbfField* pesel, int choose, int prefix, PersonIdCheck check = PersonIdCheck::kNone);
// The payer's identification in "Podmiot1" of a payroll information
// (PIT-11, PIT-4R, PIT-8AR, IFT-1R), from the taxpayer record: a natural
// person (FIZF 'T') as "OsobaFizyczna" with NIP, first name, surname and
// date of birth, any other payer as "OsobaNiefizyczna" with NIP and full
// name.  An edition whose schema takes the subject from the type library
// (`ownNamespace` false) writes both elements and every child with "etd:"
// and a firm's REGON; an edition that declares the subject in its own
// namespace writes the two elements and a firm's children without prefix,
// and a natural person's children, typed by the library, with "etd:".
void WritePayerIdentityXml(int indent, bool ownNamespace);
// The taxpayer's address as the type library's "AdresPol" (with "Poczta"
// when `postOffice`) or, for a country other than Poland, "AdresZagr", at
// the indent: the firm's address, or with `person` the natural person's
// residence (the fields ending in "F").  Blank parts are left out; with
// `upperCase` the parts are written in capitals.
void WriteTaxpayerAddressXml(int indent, bool person, bool postOffice, bool upperCase);
// The taxpayer's subject block (a firm or a natural person) and, with the
// address flag, its "AdresZamieszkaniaSiedziby".
void WriteFirmSubjectXml(int withAddress, int prefixedAddressTag, int withPesel);
// "Podmiot1" of the JPK files: identification and the firm's address.
// The identification's NIP and PelnaNazwa carry the "etd:" prefix unless
// `ownIdentifier` (the schemas that define them in their own namespace).
void WriteSubjectHeaderXml(int prefix, int withoutPostOffice, int ownIdentifier = 0);
// 1 when the taxpayer data that "Podmiot1" needs by its schemas are given:
// the NIP, the full name and the address (a Polish one with voivodeship,
// county, commune, town, house number, postal code and, unless
// `withoutPostOffice`, post office; a foreign one with its country and
// town).  Else 0 after a warning naming each missing part: a JPK writer then
// writes and registers nothing.
int CheckSubjectHeaderData(int withoutPostOffice);
// 1 when the taxpayer's identification that the JPK_V7 files need is given:
// for a natural person (`naturalPerson`) a ten-digit NIP, the first name,
// the surname and the date of birth; for a firm the NIP and the full name.
// Else 0 after the same warning naming each missing part: the writer then
// writes and registers nothing.
int CheckTaxpayerIdData(int naturalPerson);
// 1 when the payer's identification a payroll declaration's file (PIT-11,
// PIT-4R, PIT-8AR, IFT-1R) needs is given: as CheckTaxpayerIdData for the
// payer's kind (FIZF), the NIP of ten digits, and for the files that carry
// the payer's address (`address`) its parts as MissingAddressParts names
// them (the firm's address, a natural person's residence).  Else 0 after
// the warning "Brak danych płatnika wymaganych w pliku:" naming each
// missing part and where it is mended: the writer then writes and registers
// nothing.
enum class PayerAddressCheck : uint8_t { kNone, kWithoutPostOffice, kWithPostOffice };
int CheckPayerIdData(PayerAddressCheck address = PayerAddressCheck::kNone);
// The refusal of a file whose edition's office codes leave out the
// specialised tax offices: true, after the warning naming the office, the
// form and the person, when `code` is such an office.
bool RefuseSpecialisedTaxOffice(const std::string& code, const char* form, const std::string& person);
// 1 when the payer's identification a KEDU file and platnik.rep need is
// given: a ten-digit NIP and, for a natural person (FIZF), the PESEL, the
// surname and the first name, for a firm the REGON and the short name.
// Else 0 after the same warning: no file is written.
int CheckZusPayerData();

// KEDU identification: p1 (four characters), p2 (the fifth), p3 (the sixth).
void WriteZusP1P2(int indent, const char* code);
// KEDU period block "I" of the working year and the month.
void WriteZusPeriodBlock(int month, int identifier);

// The last ten digits of the text right-aligned in ten characters padded
// with '0'; an empty text when the text has no digit.
const char* ZeroPaddedDigits(const char* text);
// Converts the text in place through the first conversion table, then turns
// every character but '-', digits and A-Z / a-z into '_'; returns the text.
char* SafeFileName(char* text);
// The current local date and time as "CCYY-MM-DDThh:mm:ss".
const char* IsoTimestamp();
