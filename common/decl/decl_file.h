// The file of an e-declaration: named (the made name, or the name the user
// gives for it), written whole into a temporary file that takes the name only
// when every write succeeded, and only then entered in the e-filing register,
// so that a file cut short is never registered for sending.  Every module
// that exports declarations writes its files through this routine.
#pragma once
#include <functional>
#include <string>

#include "common/xml/decl_refusal.h"

struct DeclFileExport {
  int code;              // NextExportNumber's answer for the file
  int registerKind;      // the e-filing register's kind
  int year, period;
  int automatic;         // 1: the made name without asking, and message 20064 at the end
  const char* madeName;  // the default file name
  const char* formName;  // named by message 20064
  // Writes the document into the open output; false when the writing was
  // stopped (the user gave up waiting for a table): the file is then
  // removed and nothing is registered.
  std::function<bool()> body;
  int personFlag = 0;    // the register's person flag (a person's form: identified by NIP)
  int quiet = 0;         // 1: no message at the end (a file among many of a run)
};

// Names the file (a refused name stops), writes it whole, registers it and
// tells the user where it stands.  0 when the file was written and
// registered (*registerRow, when given, gets the register row's record
// number), -1 when nothing was registered (a file the register could not
// take, the user told, stays written).
int WriteRegisteredDeclFile(const DeclFileExport& e, long* registerRow);

// While one of these lives, the message WriteRegisteredDeclFile ends with
// (where the file stands, or that the export ended) is kept instead of
// shown, and shown by Show or when the object goes.  A caller that writes
// the file under a lock every other station of the firm waits for lets the
// lock go before the message waits for a key.
class HeldDeclFileMessage {
 public:
  HeldDeclFileMessage();
  ~HeldDeclFileMessage();
  HeldDeclFileMessage(const HeldDeclFileMessage&) = delete;
  HeldDeclFileMessage& operator=(const HeldDeclFileMessage&) = delete;
  // Shows the message kept (if any) and keeps no more.
  void Show();

 private:
  HeldDeclFileMessage* outer_;
};

// The file-name part of the taxpayer (Q5PAWL.DBF, open on its record): the
// short name, else a natural person's surname and first name, else the first
// name line; trimmed, cut at `length` characters and cleaned of the
// characters a file name cannot hold.
std::string DeclFileTaxpayerName(int length);
