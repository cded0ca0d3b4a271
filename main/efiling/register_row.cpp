/*
 * Gives the register's handlers the current row and turns its fields into the folder, document and
 * receipt paths handed to the kit. Fields are found by their position in the shared binding and
 * read from the table's record buffer, so each result belongs to the record the table stands at
 * and changes when the table moves. Paths start from the row's folder, put on the data folder's
 * drive, and pass through OsPath last.
 */
#include "main/efiling/register_row.h"

#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/efiling/kit_binding.h"

EFilingRegisterContext* EFilingRegister = nullptr;

namespace {

constexpr unsigned kMsgNoEntries = 50007;   // " Brak pozycji !"

DbfTable* Table() { return EFilingRegisterBinding.table; }
bool JpkRegister() { return EFilingRegister && EFilingRegister->jpk; }

}  // namespace

int IsQuarterlyKind(int kind) {
  switch (kind) {
    case 7: case 8: case 11: case 12: case 17: case 26: return 1;
    default: return 0;
  }
}

DbfField* RegisterField(EFilingField f) { return EFilingRegisterBinding.fields[f]; }
std::string RegisterText(EFilingField f) {
  DbfField* field = RegisterField(f);
  if (!field) return {};
  return QuickStr(f4ptr(field), static_cast<int>(f4len(field)), kQsTrimLeft | kQsTrimRight);
}
char RegisterMark(EFilingField f) {
  DbfField* field = RegisterField(f);
  return field ? f4ptr(field)[0] : ' ';
}
void SetRegisterText(EFilingField f, const std::string& text) {
  if (DbfField* field = RegisterField(f)) f4assign(field, text.c_str());
}

EFilingKitEntries& RegisterKit() { return JpkRegister() ? JpkKit : DeclarationKit; }
// Needs an open register: unlike RegisterKit, which falls back to DeclarationKit, this reads
// EFilingRegister without a null test.
EFilingKitContext* RegisterKitContext() { return &EFilingRegister->kit.context; }

std::string RegisterRowFolder() {
  std::string folder = RegisterText(kEfXka);
  const char* drive = EnvCurrent()->dataDir.drive;
  // Swaps the letter only when both sides have a drive: "C:\JPK" with data on "E:" becomes
  // "E:\JPK", while a folder without a drive stays as stored.
  if (folder.size() >= 2 && folder[1] == ':' && drive && drive[0] && drive[1] == ':') folder[0] = drive[0];
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}
std::string KitFolderPath() { return OsPath(RegisterRowFolder().c_str()); }
std::string KitFileName() {
  std::string name = KitText(f4ptr(RegisterField(kEfXna)), f4len(RegisterField(kEfXna)));
  return OsPath(name.c_str());
}
std::string KitFilePath() {
  std::string name = KitText(f4ptr(RegisterField(kEfXna)), f4len(RegisterField(kEfXna)));
  return OsPath((RegisterRowFolder() + name).c_str());
}
int ReceiptNameUsable(const std::string& reference) {
  if (reference.empty() || reference == "." || reference.find("..") != std::string::npos) return 0;
  // The cast keeps bytes from 128 up, such as national letters, from counting as negative and
  // failing the control character test.
  for (char c : reference)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return 0;
  return 1;
}
std::string KitReceiptPath() {
  std::string reference = RegisterText(kEfNrf);
  if (!ReceiptNameUsable(reference)) return {};
  return OsPath((RegisterRowFolder() + reference + ".UPO").c_str());
}
std::string KitReceiptPdfPath() {
  std::string name = KitText(f4ptr(RegisterField(kEfXna)), f4len(RegisterField(kEfXna)));
  std::size_t dot = name.rfind('.');
  // Cuts at the last dot only, so "A.B.XML" gives "A.B_UPO.PDF"; a name without a dot is kept
  // whole.
  if (dot != std::string::npos) name.erase(dot);
  return OsPath((RegisterRowFolder() + name + "_UPO.PDF").c_str());
}

std::string RowFormText() {
  return PrintfQStr("%s %i-%02i", RegisterText(kEfNde).c_str(), static_cast<int>(f4long(RegisterField(kEfRok))),
                    static_cast<int>(f4long(RegisterField(kEfOkr))));
}

int WriteRegisterRow(int flush) {
  DbfTable* t = Table();
  // Writes back to the record the table already stands at; the result is the write's code, whether
  // or not a flush follows.
  int rc = d4write(t, d4recno(t));
  if (flush) d4flush(t);
  return rc;
}

int RedrawRegisterAt(int32_t record) { return browse_call(0, record) == 0 ? 0 : -1; }

int RegisterListEmpty() {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || b->empty) {
    Uwaga(MSGID(kMsgNoEntries));
    return 1;
  }
  return 0;
}

int32_t RegisterRecord() { return d4recno(Table()); }
