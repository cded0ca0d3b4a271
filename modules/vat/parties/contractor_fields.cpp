// The contractor of a VAT document (see contractor_fields.h).
#include "modules/vat/parties/contractor_fields.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "common/cards/contractors.h"
#include "common/cash/settlement.h"
#include "common/fields.h"
#include "common/goods/catalogue_helpers.h"
#include "common/identifiers.h"
#include "common/lookup/lookup.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/keyboard.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

// Fills a VAT document with its contractor, found by code, by NIP or in another document of the
// same register, together with the card's trade terms. The field routines write through
// contractorTargets straight into the document's record buffer. A successful seek leaves the
// contractors table standing on the card, and CopyCardToDocument and ApplyContractorTerms read
// that current record, so the seek must come first. The terms found last stay in the module-wide
// variables for other code to read. ContractorCodeKey hands the field kind to
// ContractorCodeFieldValid through g_fieldKind, so the key routine has to run before the
// validator.
ContractorTargets contractorTargets{};
double contractorDiscount = 0;
int contractorPaymentDays = 0;
char contractorPriceLetter = 'A';
int contractorCostType = 0;

namespace {

constexpr unsigned kMsgContractorsTitle = 20082;  // "Ewidencja kontrahentów"
constexpr unsigned kMsgEnterCode = 20185;         // "Wprowadź kod !"

// Keys the key table does not name.
constexpr int kKeyAltK = 0x2500, kKeyAltF8 = 0x6F00;

// The field kind the code field's key routine saw last.
int g_fieldKind = 0;

DbfField* Card(const char* name) { return BoundField(&ContractorsBinding, name); }

// The text keeps the field's full width with its trailing blanks; a null field gives an empty
// string, which Blank then reports as blank.
std::string Text(DbfField* field) { return field ? std::string(f4ptr(field), f4len(field)) : std::string(); }
std::string Trimmed(std::string s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
bool Blank(DbfField* field) { return Trimmed(Text(field)).empty(); }

// A target takes a text (a null target is skipped).
void Put(DbfField* target, const std::string& text) {
  if (target) FldCopyString(target, text.c_str());
}
void PutField(DbfField* target, DbfField* source) {
  if (target && source) ToFieldCopyField(target, source);
}

// TableUse is given an opener without arguments, so the 0 is bound here.
int OpenContractors() { return OpenContractorsTable(0); }

// The card the contractors table stands on into the document: the fields
// of the code validation (kinds 1 and 2).
void CopyCardToDocument(int kind) {
  const ContractorTargets& t = contractorTargets;
  PutField(t.code, Card("KOD"));
  PutField(t.name1, Card("NA1"));
  PutField(t.name2, Card("NA2"));
  PutField(t.postalCode, Card("KOP"));
  PutField(t.town, Card("MIA"));
  PutField(t.street, Card("ULI"));
  PutField(t.nip, Card("NIP"));
  // A card without a country means a domestic contractor, so the document gets "POLSKA" rather
  // than a blank.
  Put(t.country, Blank(Card("KRA")) ? std::string("POLSKA") : Text(Card("KRA")));
  if (t.vatPayer) {
    // A card whose mark was not filled in (a blank or a NUL) makes the contractor a VAT payer,
    // 'T'; another mark is copied as it stands.
    char czv = f4char(Card("CZV"));
    Put(t.vatPayer, std::string(1, czv == ' ' || czv == 0 ? 'T' : czv));
  }
  if (t.discount) f4assign_double(t.discount, f4double(Card("UPU")));
  if (t.costType) f4assign_long(t.costType, f4long(Card("TKO")));
  if (kind == kFieldSales) {
    // The card's default procedure marks (characters 1-13 of RE1) and GTU
    // marks (characters 16-29) are added to the document's; marks set
    // already stay.
    std::string re1 = Text(Card("RE1"));
    // A position beyond the width of the target field is dropped, so a narrower marks field is not
    // overrun. Writing one character in place leaves the neighbouring marks alone.
    auto mark = [](DbfField* marks, int at) {
      if (!marks || at < 0 || at >= static_cast<int>(f4len(marks))) return;
      f4assign_ptr(marks)[at] = 'T';
    };
    // Card positions count from 1 and target positions from 0: a 'T' in character 3 of RE1 sets
    // procedureMarks[2].
    for (int n = 1; n <= 13 && n <= static_cast<int>(re1.size()); ++n)
      if (re1[static_cast<std::size_t>(n - 1)] == 'T') mark(t.procedureMarks, n - 1);
    // The GTU marks start at character 16, so character 16 goes to gtuMarks[0] and character 29 to
    // gtuMarks[13]. Characters 14 and 15 belong to neither group.
    for (int n = 16; n <= 29 && n <= static_cast<int>(re1.size()); ++n)
      if (re1[static_cast<std::size_t>(n - 1)] == 'T') mark(t.gtuMarks, n - 16);
  }
}

void RedrawForm() {
  RedrawInputFields();
}

// Without a current browse the document counts as being added, so ApplyContractorTerms fills it.
bool Modifying() {
  BrowseDefinition* b = CurrentBrowse();
  return b && b->modifying;
}

// The open form's own text takes precedence over the record, because the record field may not yet
// hold what was typed.
std::string CodeOfDocument() {
  if (contractorTargets.currentCode) return Trimmed(contractorTargets.currentCode());
  return Trimmed(Text(contractorTargets.code));
}

}  // namespace

void ResetContractorTerms() {
  contractorDiscount = 0;
  contractorPaymentDays = 0;
  contractorPriceLetter = 'A';
  contractorCostType = 0;
}

// Types the switch does not name pass for both purchases and sales: type 3 is listed on either
// side, type 1 for purchases and not sales, type 2 the other way round. The status is tested
// first, so a card with STA 'N' is hidden whatever its type.
int ContractorListFilter(intptr_t) {
  if (f4char(Card("STA")) == 'N') return 40;
  int type = f4int(Card("TYP"));
  switch (contractorTargets.side) {
    case kSidePurchases:
      if (type == 2 || type == 4 || type == 5) return 40;
      break;
    case kSideSales:
      if (type == 1 || type == 4 || type == 5) return 40;
      break;
    default:
      if (type != 4) return 40;
      break;
  }
  return 45;
}

namespace {
// The VAT registers' list of the contractors their side takes.
bool PickSideContractor() {
  CodedFieldEntry columns[4];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "nazwa", &ContractorsBinding.fields[1], &ContractorsBinding.tags[0], 1, 40);
  DefinePoleKodowane(0, "kod", &ContractorsBinding.fields[0], &ContractorsBinding.tags[1], 0, -1);
  DefinePoleKodowane(0, "NIP", &ContractorsBinding.fields[8], &ContractorsBinding.tags[2], 0, 13);
  DbfTable* t = ContractorsBinding.table;
  d4tag_select(t, ContractorsBinding.tags[0]);
  // The list works in windows of its own; the one selected before it is put back so that the form
  // goes on drawing where it was.
  int window = w4select(-1);
  int answer = pole_kodowane_fun(ContractorBrowseHotKey, MSGID(kMsgContractorsTitle), columns,
                                 ContractorListFilter, 5, 0, t);
  w4select(window);
  return answer == kKeyEnter;
}
}  // namespace

// The kind is stored before the key is read because the validator receives the field alone and has
// no other way to learn it. When the clipboard routine takes the key, -1 is returned and the code
// keys are not consulted.
int ContractorCodeKey(EntryField* field, char* buffer, long kind) {
  g_fieldKind = static_cast<int>(kind);
  ShowContractorCodeHints();
  int key = g4char();
  if ((kind == kFieldPurchase || kind == kFieldSales) && goods::ClipboardReadKey(key, buffer)) return -1;
  if (key == kKeyF4) {
    // The card file is opened for the F4 list and held for this block; the other keys do without
    // the table, so they get no list routine.
    TableUse contractors(&ContractorsBinding, OpenContractors);
    if (!contractors.ok() || !ContractorsBinding.table) return -1;
    return ContractorCodeKeys(key, field, buffer, PickSideContractor);
  }
  return ContractorCodeKeys(key, field, buffer, nullptr);
}

int ContractorCodeFieldValid(EntryField* field) {
  // Resetting before the checks means that a blank or refused code leaves the neutral terms and
  // not those of the previous contractor.
  ResetContractorTerms();
  int kind = g_fieldKind;
  std::string typed = Trimmed(EntryText(field));
  if (typed.empty()) {
    if (kind == kFieldFilterName) {
      Uwaga(MSGID(kMsgEnterCode));
      return -1;
    }
    // A blank code is accepted for a document, but the cost type that came from an earlier card is
    // taken back to 0.
    if (contractorTargets.costType) f4assign_long(contractorTargets.costType, 0);
    return 0;
  }
  TableUse contractors(&ContractorsBinding, OpenContractors);
  if (!contractors.ok() || !ContractorsBinding.table) return -1;
  // The code as wide as the document's code field holds it.
  int width = contractorTargets.code ? static_cast<int>(f4len(contractorTargets.code)) : 20;
  // The seek uses what the document can actually store: with a 10-character code field, 12 typed
  // characters are cut to the first 10. Without a code target, as a filter may have, the limit is
  // 20.
  std::string code = typed.substr(0, static_cast<std::size_t>(width));
  if (SeekContractorByCode(code.c_str()) != 0) {
    MessageWindow(kMwWarning, MSGID(kMsgUnknownCode), code.c_str(), nullptr);
    return -1;
  }
  if (kind == kFieldPurchase || kind == kFieldSales) {
    // The card is copied before the terms are applied, because ApplyContractorTerms ends by
    // calling the register's refresh routine, which should find the new contractor in place. The
    // form is redrawn last to show both.
    CopyCardToDocument(kind);
    ApplyContractorTerms();
    RedrawForm();
  } else if (kind == kFieldFilterName && contractorTargets.filterName) {
    std::string name = Text(Card("NA1"));
    // Cut or blank-filled to exactly 70 characters; the 71 bytes copied below are those and the
    // closing NUL.
    name.resize(70, ' ');
    std::memcpy(contractorTargets.filterName, name.c_str(), 71);
  }
  return 0;
}

// Works in two stages: the module-wide terms are set in both modes, and the document itself is
// touched only while it is being added. The contractorTargets fields may be null one by one, so
// every write below checks its target.
void ApplyContractorTerms() {
  const ContractorTargets& t = contractorTargets;
  contractorDiscount = f4double(Card("UPU"));
  contractorPaymentDays = f4int(Card("ILD"));
  char letter = f4char(Card("TYC"));
  contractorPriceLetter = letter == ' ' || letter == 0 ? 'A' : letter;
  // The option decides about the module-wide value here; the document's costType target is written
  // separately by CopyCardToDocument.
  contractorCostType = RegisterOptions.costTypeFromContractor == 'T' ? f4int(Card("TKO")) : 0;
  // When a stored document is modified, its payment form, remarks, due date and paid mark stay as
  // they were entered.
  if (Modifying()) return;
  PutField(t.paymentForm, Card("PLA"));
  PutField(t.contact, Card("OSO"));
  // Blank remarks on the card keep the document's own, whereas the payment form and contact above
  // are overwritten even by blanks.
  if (!Blank(Card("OP1"))) PutField(t.remark1, Card("OP1"));
  if (!Blank(Card("OP2"))) PutField(t.remark2, Card("OP2"));
  if (t.dueDate && t.baseDate) {
    // The due date is the base date plus the payment days: 20240125 with 14 days gives 20240208. A
    // blank or invalid base date gives a day number that is not positive, and then the due date is
    // blanked.
    long base = date4long(f4ptr(t.baseDate));
    char due[9] = {};
    date4assign(due, base > 0 ? base + contractorPaymentDays : 0);
    f4assign(t.dueDate, due);
  }
  // Deferred payment makes the document unpaid with nothing paid so far. With 0 days the paid mark
  // and amount are left alone.
  if (contractorPaymentDays != 0) {
    Put(t.paid, "N");
    if (t.paidAmount) f4assign_double(t.paidAmount, 0);
  }
  // Called after the due date and the paid mark are written, since the register derives its own
  // figures from them.
  if (t.refreshDocument) t.refreshDocument();
  // For purchases of kind 5 with an identity document on the card, the text is number, issue date
  // and issuer joined by commas. A missing date leaves its place empty, as in "ABC123,,ISSUER".
  if (t.side == kSidePurchases && t.kind && f4int(t.kind) == 5 && t.rrDocument && !Blank(Card("NDT"))) {
    std::string issued = Blank(Card("DDT")) ? std::string() : DateFmtQStr(f4ptr(Card("DDT")), "DD.MM.CCYY");
    Put(t.rrDocument, PrintfQStr("%s,%s,%s", Trimmed(Text(Card("NDT"))).c_str(), issued.c_str(),
                                 Trimmed(Text(Card("OWT"))).c_str()));
  }
}

// The text need not end in a NUL, as at most `length` characters are read. An unknown code still
// shows its message, and ApplyContractorTerms still writes its terms into a document being added;
// what is left out is the copying of the card's name, address and NIP.
int ContractorByCodeQuiet(const char* code, int length) {
  ResetContractorTerms();
  std::string typed = Trimmed(std::string(code ? code : "", code ? strnlen(code, static_cast<std::size_t>(length)) : 0));
  if (typed.empty()) return 0;
  TableUse contractors(&ContractorsBinding, OpenContractors);
  if (!contractors.ok() || !ContractorsBinding.table) return -1;
  if (SeekContractorByCode(typed.c_str()) != 0) {
    MessageWindow(kMwWarning, MSGID(kMsgUnknownCode), typed.c_str(), nullptr);
    return -1;
  }
  ApplyContractorTerms();
  return 0;
}

int ContractorByNip(const char* nip, int kind) {
  ResetContractorTerms();
  std::string wanted = QuickStr(Trimmed(nip ? nip : "").c_str(), -1, kQsUpper);
  TableUse contractors(&ContractorsBinding, OpenContractors);
  if (!contractors.ok() || !ContractorsBinding.table) return -1;
  // The card found is compared once more in full, in upper case on both sides, so one whose NIP
  // merely begins with the wanted text is refused.
  if (wanted.empty() || SeekContractorByNip(wanted.c_str()) != 0 ||
      QuickStr(Trimmed(Text(Card("NIP"))).c_str(), -1, kQsUpper) != wanted) {
    Uwaga(MSGID(kMsgNoNipMatch));
    return -1;
  }
  // Kinds other than sales are copied as a purchase, that is, without the procedure and GTU marks.
  CopyCardToDocument(kind == kFieldSales ? kFieldSales : kFieldPurchase);
  ApplyContractorTerms();
  RedrawForm();
  return 0;
}

// Looks in the register's own table, whose single record buffer also holds the document being
// edited. The other document's values are therefore taken out as texts, the edited record is
// restored, and the values are assigned afterwards.
int DocumentsByNip(const char* nip, int kind) {
  const ContractorTargets& t = contractorTargets;
  DbfTable* table = t.table;
  if (!table || !t.nipTag || !t.nip) return -1;
  std::string wanted = Trimmed(nip ? nip : "");
  wanted = wanted.substr(0, f4len(t.nip));
  if (wanted.empty()) {
    Uwaga(MSGID(kMsgNoNipMatch));
    return 1;
  }
  // The document being edited stays in the buffer as it is: it is kept
  // aside while another document is read and put back afterwards, so that
  // nothing of it is written by the moves.
  int32_t current = d4recno(table);
  std::vector<char> saved(d4record(table), d4record(table) + d4record_width(table));
  // Clearing the changed flag keeps the seek from flushing the half-edited record to the file; the
  // earlier flag is kept for the restore.
  int changed = d4changed(table, 0);
  DbfTag* tag = d4tag_selected(table);
  d4tag_select(table, t.nipTag);
  int rc = d4seek(table, wanted.c_str());
  // The seek may land on the edited document itself; the next record in NIP order is then tried.
  if (rc == 0 && d4recno(table) == current) rc = d4skip(table, 1);
  // A seek on a character tag accepts a key that merely starts with the wanted text, so equality
  // is checked in full: 1234567890 does not match 12345678901.
  bool found = rc == 0 && !d4eof(table) && d4recno(table) != current &&
               Trimmed(Text(t.nip)).compare(0, wanted.size(), wanted) == 0 &&
               Trimmed(Text(t.nip)).size() == wanted.size();
  struct Value {
    DbfField* field;
    std::string text;
  };
  std::vector<Value> values;
  if (found) {
    // The texts are copied now because these fields point into the buffer that is about to be
    // overwritten. The NIP is not among them, as it is what the two documents share.
    for (DbfField* f : {t.code, t.name1, t.name2, t.postalCode, t.town, t.street, t.country, t.vatPayer,
                        t.discount, t.costType})
      if (f) values.push_back({f, Text(f)});
  }
  bool failed = rc < 0;
  d4tag_select(table, tag);
  // A new document has no record to return to, so the table goes to its end position instead.
  if (current > 0 && current <= d4reccount(table)) {
    if (d4go(table, current) < 0) failed = true;
  } else {
    d4go_eof(table);
  }
  // Must follow the move back, which loads the buffer anew and would wipe out the unsaved edits.
  // The changed flag is then set back as it was.
  std::memcpy(d4record(table), saved.data(), saved.size());
  d4changed(table, changed);
  if (failed) return -1;
  if (!found) {
    Uwaga(MSGID(kMsgNoNipMatch));
    return 1;
  }
  // Assigned only when the search succeeded, so the failed exits above leave the document as it
  // was.
  for (const Value& v : values) f4assign_n(v.field, v.text.data(), static_cast<uint32_t>(v.text.size()));
  d4changed(table, 1);
  std::string code = t.code ? Text(t.code) : std::string();
  // The trade terms are not stored in the other document, so they are looked up again by the code
  // just copied. The outcome of that lookup does not change the result 0.
  ContractorByCodeQuiet(code.c_str(), static_cast<int>(code.size()));
  (void)kind;
  RedrawForm();
  return 0;
}

int NipFieldKey(EntryField* field, char* buffer, long kind) {
  Environment* env = EnvCurrent();
  const ContractorTargets& t = contractorTargets;
  bool oss = kind == kFieldSales && t.saleType && f4int(t.saleType) == 4;
  // With a code present the NIP comes from the card, and an OSS sale does not use the field; no
  // key is read then and the last one is handed on.
  if (!CodeOfDocument().empty() || oss) return env ? env->lastKey : kKeyEnter;
  bool online = MainOptions.checkNipOnline == 'T';
  if (online) {
    set_fun_help("F6", "GUS", 6);
    set_fun_help("F8", "weryfikuj NIP", 8);
  }
  set_fun_help("F7", "NIP-lista", 7);
  set_fun_help("Alt+F8", "NIP-dokumenty", 9);
  auto leave = [&](int key) {
    remove_fun_help("F6");
    remove_fun_help("F7");
    remove_fun_help("F8");
    remove_fun_help("Alt+F8");
    return key;
  };
  int key = g4char();
  // The field's length bounds the reading, as its buffer may be filled without a closing NUL.
  int room = field && field->dataLength > 0 ? field->dataLength : static_cast<int>(std::strlen(buffer));
  std::string typed = Trimmed(std::string(buffer, strnlen(buffer, static_cast<std::size_t>(room))));
  // F8 and the end of F6: the VAT-payer mark follows the verification.
  auto verify = [&]() {
    // An active result sets the mark to "T" and returns Enter; other results set "N" and return
    // Home.
    int status = ValidNipPlOrEu(typed.c_str(), 0);
    bool active = IsActiveVatResult(status);
    Put(t.vatPayer, active ? "T" : "N");
    RedrawForm();
    return leave(active ? kKeyEnter : kKeyHome);
  };
  switch (key) {
    case kKeyF6: {
      // Without online checking F6, like F8 below, is treated as an ordinary key.
      if (!online) break;
      std::vector<char> nip(typed.begin(), typed.end());
      nip.push_back(0);
      GusContractorFields fields{};
      fields.name1 = t.name1;
      fields.name2 = t.name2;
      fields.postalCode = t.postalCode;
      fields.town = t.town;
      fields.street = t.street;
      fields.country = t.country;
      // The verification runs only after the comparison returned 0; otherwise the VAT-payer mark
      // stays as it was.
      if (CompareWithGusByNip(nip.data(), field, buffer, 1, fields) != 0) return leave(kKeyHome);
      return verify();
    }
    case kKeyF7:
      return leave(ContractorByNip(typed.c_str(), static_cast<int>(kind)) == 0 ? kKeyEnter : kKeyHome);
    case kKeyF8:
      if (!online) break;
      return verify();
    case kKeyAltF8: {
      int found = DocumentsByNip(typed.c_str(), static_cast<int>(kind));
      // An engine failure gives Esc, a filled document Enter, and no match Home.
      return leave(found < 0 ? kKeyEsc : found == 0 ? kKeyEnter : kKeyHome);
    }
    default:
      break;
  }
  if (WigetCtrlKey(key)) return leave(key);
  return key;
}

// The document's record stays locked from here until it is written or released, so another station
// cannot change it while the card is being entered. The early exits after the lock therefore
// unlock the table themselves.
int AddDocumentContractorToCards(int) {
  const ContractorTargets& t = contractorTargets;
  DbfTable* table = t.table;
  if (!table || d4recno(table) <= 0 || d4eof(table)) return 0;
  int32_t record = d4recno(table);
  if (go_and_lock(table, record) != 0) return 0;
  TableUse contractors(&ContractorsBinding, OpenContractors);
  if (!contractors.ok() || !ContractorsBinding.table) {
    d4unlock(table);
    return 0;
  }
  std::string code = Trimmed(Text(t.code));
  // A blank code cannot clash, so the check is skipped and the card can still be added.
  if (!code.empty() && SeekContractorByCode(code.c_str()) == 0) {
    Uwaga(MSGID(kMsgContractorExists));
    d4unlock(table);
    return 0;
  }
  contractorPrefill = {};
  contractorPrefill.open = 1;
  // The type matches ContractorListFilter, so the new card shows up in the list of the side it was
  // added from.
  contractorPrefill.type = t.side == kSidePurchases ? 1 : t.side == kSideSales ? 2 : 4;
  contractorPrefill.code = t.code;
  contractorPrefill.name1 = t.name1;
  contractorPrefill.name2 = t.name2;
  contractorPrefill.postalCode = t.postalCode;
  contractorPrefill.town = t.town;
  contractorPrefill.street = t.street;
  contractorPrefill.nip = t.nip;
  contractorPrefill.vatPayer = t.vatPayer;
  contractorPrefill.paymentForm = t.paymentForm;
  contractorPrefill.authorisedPerson = t.contact;
  contractorPrefill.description1 = t.remark1;
  contractorPrefill.description2 = t.remark2;
  contractorPrefill.documentCode = t.code;
  // The browse opens on its add key.
  PushKeyMessage(kKeyIns, 1);
  ContractorBrowseHotKey();
  // The open mark set above is read back after the browse: 0 means that a card was added, and then
  // the document is written along with the unlock. The structure is cleared next, so a later
  // browse is not prefilled from this document.
  bool added = contractorPrefill.open == 0;
  contractorPrefill = {};
  int result = 0;
  if (added) {
    if (write_and_unlock(table) != 0) result = -1;
  } else {
    d4unlock(table);
  }
  browse_call(0, record);
  return result;
}

// The buffers must hold the width of their field plus a NUL. They are blanked before the search,
// so an unknown or blank code gives blanks and still 0; when the table cannot be opened they are
// left untouched.
int GetContractorBankAccount(const char* code, int length, char* bank, char* account) {
  TableUse contractors(&ContractorsBinding, OpenContractors);
  if (!contractors.ok() || !ContractorsBinding.table) return -1;
  DbfField *ban = Card("BAN"), *kon = Card("KON");
  std::memset(bank, ' ', f4len(ban));
  bank[f4len(ban)] = 0;
  std::memset(account, ' ', f4len(kon));
  account[f4len(kon)] = 0;
  std::string wanted = Trimmed(std::string(code ? code : "", code ? strnlen(code, static_cast<std::size_t>(length)) : 0));
  if (!wanted.empty() && SeekContractorByCode(wanted.c_str()) == 0) {
    std::memcpy(bank, f4ptr(ban), f4len(ban));
    std::memcpy(account, f4ptr(kon), f4len(kon));
  }
  return 0;
}
