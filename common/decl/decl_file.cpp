// The file of an e-declaration, written whole and then registered.
#include "common/decl/decl_file.h"

#include <cstdio>
#include <string>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_whole_file.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/folders.h"
#include "env/program/ui_hooks.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned {
  kMsgExportedTo = 20064,  // "Dane deklaracji %s wyeksportowane do pliku:"
  kMsgExportDone = 20080,  // "Eksport zakończony."
  kMsgFileExists = 50025,  // "Podany zbiór już istnieje. Kontynuować ?"
};

DbfField* Taxpayer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Fld(const char* name) {
  DbfField* f = Taxpayer(name);
  return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string();
}

// The message kept by the innermost HeldDeclFileMessage.
struct KeptMessage {
  bool kept = false;
  bool where = false;  // where the file stands (20064), else "Eksport zakończony."
  std::string title, path;
};
HeldDeclFileMessage* g_holder = nullptr;
KeptMessage g_kept;

void ShowEndMessage(bool where, const std::string& title, const std::string& path) {
  if (where)
    MessageWindow(kMwInfo, title.c_str(), path.c_str(), nullptr);
  else
    Informacja(MSGID(kMsgExportDone));
}

}  // namespace

HeldDeclFileMessage::HeldDeclFileMessage() : outer_(g_holder) { g_holder = this; }
HeldDeclFileMessage::~HeldDeclFileMessage() {
  Show();
  g_holder = outer_;
}
void HeldDeclFileMessage::Show() {
  if (g_holder != this || !g_kept.kept) return;
  const KeptMessage m = g_kept;
  g_kept = {};
  ShowEndMessage(m.where, m.title, m.path);
}

int WriteRegisteredDeclFile(const DeclFileExport& e, long* registerRow) {
  if (registerRow) *registerRow = 0;
  char path[61];
  if (e.automatic) {
    std::snprintf(path, sizeof path, "%s", Trim(e.madeName ? e.madeName : "").c_str());
    ConvXmlExportName(path);
    // The made name is already a file while the export adds a register row
    // of its own (it writes over none of its filing's rows): the file is
    // another filing's (a person of the same name, a deleted return), and
    // it is written over only when the user says so.
    if (e.code < 100 && EnvFileExists(path) && EnvQuestion(path, MSGID(kMsgFileExists)) == 27) return -1;
  } else if (GetFileOutputName(path, sizeof path, e.madeName ? e.madeName : "", 1) != 0) {
    return -1;
  }
  // A file the register holds as sent is the one its receipt belongs to: it
  // is never written over, whatever name the export was given.
  if (ExportFileWasSent(path)) {
    MessageWindow(kMwWarning, "Plik został już wysłany do M.F. i nie zostanie zastąpiony:"_cp, path, nullptr);
    return -1;
  }
  if (!XmlOpenWhole(path)) return -1;
  BeginDeclFileWriting();
  const bool written = !e.body || e.body();
  EndDeclFileWriting();
  const bool whole = written && !DeclFileRefused();
  if (XmlCloseWhole(path, whole ? 1 : 0) != 0 || !whole) return -1;
  long row = 0;
  char registered[61];
  std::snprintf(registered, sizeof registered, "%s", path);
  RegisterExport(e.code, e.registerKind, e.year, e.period, registered, e.personFlag, &row);
  // A file the register could not take (the user told why) is no filing:
  // the caller marks nothing as exported.
  if (row <= 0) return -1;
  if (registerRow) *registerRow = row;
  if (e.quiet) return 0;
  const bool where = e.automatic != 0;
  const std::string title = where ? PrintfQStr(MSGID(kMsgExportedTo), e.formName ? e.formName : "") : "";
  if (g_holder)
    g_kept = {true, where, title, path};
  else
    ShowEndMessage(where, title, path);
  return 0;
}

std::string DeclFileTaxpayerName(int length) {
  std::string name = Fld("SKN");
  if (name.empty()) {
    const bool person = Taxpayer("FIZF") && f4char(Taxpayer("FIZF")) == 'T';
    name = person ? TrimStringsToQStr_(Fld("NAZF").c_str(), Fld("IM1F").c_str(), nullptr) : Fld("NA1");
  }
  if (length > 0 && static_cast<int>(name.size()) > length) name.resize(static_cast<std::size_t>(length));
  return SafePathText(Trim(name).c_str());
}
