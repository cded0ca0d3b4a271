// The corrective note of the purchase register (see corrective_note.h).
#include "modules/vat/summary/corrective_note.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/docprint/print_page.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/lists/browse_search.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/numbering/option_counter.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_register.h"
#include "modules/vat/registers/vat_resources.h"

namespace {

// Lets the user fill a corrective note for the pointed purchase document, prints it and keeps the
// first copy as a stored printout that can be shown again. The window starts from the document,
// the taxpayer's record and the register options; each F2 takes the numbering counter, prints,
// saves the remark and then releases the counter. The page is filled from the note together with
// the current records of the purchase and taxpayer tables, so both must stay positioned until the
// last copy is done. Printing and reprinting address the stored page through one key.
constexpr int kOptionNkCounter = 54;
constexpr int kWidth = 131, kRows = 38;
constexpr const char* kReport = "NOK";
// The stored printout of a document's note: kind 4, subkind 1.
constexpr uint8_t kStoredKind = 4, kStoredSubkind = 1;

int NotePage() { return VatResource<71>(); }

// A text of blanks alone comes out empty: the first erase gets npos as its count and removes
// everything, and in the second npos + 1 wraps to 0, a legal position in an empty string.
std::string Trim(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
// A field's content is taken by its length, not up to a terminator. A null field gives an empty
// text.
std::string Field(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }
std::string Firm(const char* name) { return Field(BoundField(&TaxpayerBinding, name)); }
std::string Option(const char* text, int size) { return Trim(std::string(text, std::strlen(text) < size ? std::strlen(text) : size)); }

const DocumentNumbering& Nk() { return RegisterOptions.numbering[kNumberingNK]; }

// Storing and reprinting both build their key here. The working year is part of it, so the key
// built in one year does not address a note stored in another.
PrintoutKey KeyOf(int32_t record) {
  return PrintoutKey{kStoredKind, kStoredSubkind, record, 0, MainOptions.workingYear};
}

int32_t Pointed() { return PointedBrowseRecord(PurchaseTable()); }

void Copy(char* to, std::size_t size, const std::string& text) { std::snprintf(to, size, "%s", text.c_str()); }
// The buffer needs width + 1 bytes, as the terminator goes to buffer[width]: 26 for issuer[27], 72
// for the lines of 73.
void Pad(char* buffer, std::size_t width) {
  std::size_t n = std::strlen(buffer);
  if (n < width) std::memset(buffer + n, ' ', width - n);
  buffer[width] = 0;
}

// The note as the window starts it.
void Prepare(CorrectiveNote* n, int proposed) {
  *n = CorrectiveNote{};
  n->number = proposed;
  // The date copies move 8 bytes into arrays of 9; the terminator comes from the clearing above.
  std::memcpy(n->noteDate, get_cur_das(0), 8);
  std::memcpy(n->invoiceDate, f4ptr(PurchaseDoc(kPdDAM)), 8);
  std::memcpy(n->saleDate, n->invoiceDate, 8);
  Copy(n->issuer, sizeof n->issuer, Option(RegisterOptions.issuingPerson, 26));
  Copy(n->sellerAddress, sizeof n->sellerAddress,
       TrimFldsToQStr_(PurchaseDoc(kPdKOP), PurchaseDoc(kPdMIA), PurchaseDoc(kPdULI), nullptr));
  TableBinding* f = &TaxpayerBinding;
  Copy(n->buyerAddress, sizeof n->buyerAddress,
       JoinNameAddress(BoundField(f, "KOD"), BoundField(f, "POC"), BoundField(f, "MIA"), BoundField(f, "ULI"),
                       BoundField(f, "NRD"), BoundField(f, "NRM")));
  Copy(n->corrected[0], sizeof n->corrected[0], Firm("NA1"));
  Copy(n->corrected[1], sizeof n->corrected[1], Firm("NA2"));
  Copy(n->corrected[2], sizeof n->corrected[2], n->buyerAddress);
  Copy(n->corrected[3], sizeof n->corrected[3], "NIP: " + Firm("NIP"));
  // The correct text starts as a copy of the corrected one, so the user changes just the part that
  // was wrong. The copy has to follow the filling of all four lines.
  for (int i = 0; i < 4; ++i) std::memcpy(n->correct[i], n->corrected[i], sizeof n->correct[i]);
  Pad(n->issuer, 26);
  for (int i = 0; i < 4; ++i) {
    Pad(n->corrected[i], 72);
    Pad(n->correct[i], 72);
  }
}

std::string Date(const char* ccyymmdd) { return FullDateQStr(std::string(ccyymmdd, 8).c_str()); }

// The number as the note prints it: prefix/number/suffix.
std::string NumberText(int number) {
  return FormatDocumentNumber(Nk().prefix, number, Nk().suffix);
}

// Carries the note and the open job through PrintCopies, which hands its callback one context
// pointer. The stored flag goes the other way and tells the caller that copy 0 reached the job's
// file.
struct Pass {
  const CorrectiveNote* note;
  bool stored;
  PrintJob* job;
};

int FillAndPrint(docprint::PrintPage* p, int copy, void* context) {
  using namespace docprint;
  auto* pass = static_cast<Pass*>(context);
  const CorrectiveNote& n = *pass->note;
  std::string place = Option(RegisterOptions.issuePlace, 25);
  // With an empty place the date stands alone, without a leading comma.
  PutText(p, kData, 0, 98, place + (place.empty() ? "" : ", ") + Date(n.noteDate));
  std::string title = Option(Nk().title, 40);
  PutTextCentred(p, kData, 2, 0, kWidth, title + " " + NumberText(n.number));
  PutOriginalCopyMark(RowOf(p, kData, 3), 120, copy == 0 ? 1 : 0);
  PutText(p, kData, 5, 22, Firm("NA1"));
  PutText(p, kData, 6, 22, Firm("NA2"));
  PutText(p, kData, 7, 22, n.buyerAddress);
  PutText(p, kData, 5, 101, Firm("NIP"));
  PutText(p, kData, 6, 101, Firm("REG"));
  PutText(p, kData, 7, 101, Firm("TEL"));
  PutField(p, 9, 22, PurchaseDoc(kPdNA1));
  PutField(p, 10, 22, PurchaseDoc(kPdNA2));
  PutText(p, kData, 11, 22, Trim(n.sellerAddress));
  PutField(p, 9, 101, PurchaseDoc(kPdNIP));
  PutField(p, 14, 22, PurchaseDoc(kPdNRV));
  PutText(p, kData, 15, 22, Date(n.invoiceDate));
  std::string label = Option(RegisterOptions.saleDateLabel, 65) + ":";
  PutText(p, kForm, 16, 4, label);
  // The date starts one blank after the label, whatever its length: 15 characters with the colon
  // fill columns 4 to 18, and the date begins at 20.
  PutText(p, kData, 16, 4 + static_cast<int>(label.size()) + 1, Date(n.saleDate));
  for (int i = 0; i < 4; ++i) {
    PutText(p, kData, 18 + i, 22, Trim(n.corrected[i]));
    PutText(p, kData, 23 + i, 22, Trim(n.correct[i]));
  }
  PutTextRight(p, kForm, 28, 21, "uwagi:");
  PutField(p, 28, 22, PurchaseDoc(kPdUWA));
  PutTextRight(p, kForm, 31, 16, "wystawił:"_cp);
  PutText(p, kData, 31, 17, Trim(n.issuer));
  if (PrintTopMargin(p) != 0 || PrintRows(p, 0, kRows) != 0) return -1;
  // Stored after its rows were printed, so a first copy that fails at the printer leaves the
  // stored flag false. Later copies are not added to the job's file.
  if (copy == 0) {
    if (write_page_edit_file(pass->job, 1, p->form, p->overlay, kWidth, kRows, 0, -1) != 0) return -1;
    pass->stored = true;
  }
  return 0;
}

// The window's fields.
struct Window {
  CorrectiveNote note;
  long number;
};

}  // namespace

int PrintCorrectiveNote(const CorrectiveNote* note) {
  if (!note) return -1;
  int32_t rec = d4recno(PurchaseTable());
  int rc = -1;
  if (init_prn(PurchaseTable(), kReport, "NOTA KORYGUJĄCA"_cp, kWidth, kPrnCharacterOnly) == 0) {
    PrintJob job{};
    std::snprintf(job.title, sizeof job.title, "%s", "NOTA KORYGUJĄCA"_cp);
    std::snprintf(job.subtitle, sizeof job.subtitle, "Data opracowania - %s", FullDateQStr(get_cur_das(1)));
    job.pageWidth = kWidth;
    job.pageHeight = kRows;
    if (open_tmp_edit_file(&job) == 0) {
      Pass pass{note, false, &job};
      // Success needs both a clean result of PrintCopies and a stored first copy, so a run in
      // which copy 0 was never filled also ends as -1.
      rc = docprint::PrintCopies(NotePage, kWidth, kRows, false, FillAndPrint, &pass) == 0 && pass.stored ? 0 : -1;
      // REC identifies the document when it is positive, otherwise the table's record number does.
      // PrintStoredCorrectiveNote chooses the same way; changing one of them alone would leave
      // stored notes that cannot be found.
      PrintoutKey key = KeyOf(static_cast<int32_t>(PdInt(kPdREC) > 0 ? PdInt(kPdREC) : rec));
      // The temporary file is closed on both paths, with the key after a good print and without
      // one after a failure. A failed close turns the result into -1, and the window then does not
      // raise the counter.
      if (close_tmp_edit_file(rc == 0 ? &key : nullptr, rc == 0 ? 0 : 1) != 0) rc = -1;
    }
  }
  deinit_prn();
  return rc;
}

int CorrectiveNoteWindow(int) {
  int32_t rec = Pointed();
  if (rec == 0) return 0;
  // Remembers that the table was closed on entry, so that the end closes it again and leaves alone
  // a table that was already open.
  const bool opened = !TaxpayerBinding.table;
  if (opened && OpenTaxpayerTable() != 0) return 0;
  // Firm and Prepare read the current record, so a table without a position is put on record 1. An
  // empty table is left as it is.
  if (d4reccount(TaxpayerBinding.table) > 0 && d4recno(TaxpayerBinding.table) < 1) d4go(TaxpayerBinding.table, 1);
  DbfTable* t = PurchaseTable();
  // The proposal: the counter as the store holds it now.
  OptionCounterHold hold;
  int proposed = RegisterOptions.nkNumberPart;
  // Taken and released at once without a raise, because the window may stay open for long. If the
  // counter cannot be taken, the number in the loaded options remains the proposal.
  if (TakeOptionCounter(&hold, kOptionNkCounter, proposed)) proposed = ReleaseOptionCounter(&hold, false, 0);
  // The entry fields point into this object, so it is deleted after the window is closed.
  auto* w = new Window{};
  Prepare(&w->note, proposed);
  w->number = proposed;
  // Keeps a reprint on its number. With proposal 12 and counter 12 the first print raises the
  // counter to 13; at the second F2 the note still says 12, and without this flag the check below
  // would take 12 for a number lost to another station and change it to 13.
  bool numberUsed = false;
  char place[27];
  Copy(place, sizeof place, Option(RegisterOptions.issuePlace, 25));
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(2, 0, 26, 80, "NOTA KORYGUJĄCA"_cp, nullptr, 0, 0);
  if (window >= 0) {
    w4activate(window);
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    for (;;) {
      // The fields of the previous round go (the window is filled anew).
      g4release(1);
      w4(0, 1, "miejsce wystawienia.");
      w4(0, 22, place);
      w4(0, 50, "data wystawienia.");
      g4date(0, 68, w->note.noteDate);
      g4picture("DD-MM/YY");
      w4(1, 1, "Nota nr       /     /");
      w4(1, 9, std::string(Nk().prefix, 4).c_str());
      g4long(1, 15, &w->number);
      g4picture("99999");
      w4(1, 21, Option(Nk().suffix, 9).c_str());
      // The window holds 24 rows inside its frame.
      w4(2, 1, "PRZEZNACZONA DLA");
      w4(3, 3, Field(PurchaseDoc(kPdNA1)).substr(0, 76).c_str());
      w4(4, 3, Field(PurchaseDoc(kPdNA2)).substr(0, 76).c_str());
      w4(5, 3, w->note.sellerAddress);
      w4(6, 1, "NOTA DOTYCZY FAKTURY");
      w4(7, 3, "numer............");
      w4(7, 21, Field(PurchaseDoc(kPdNRV)).c_str());
      w4(8, 3, "data wystawienia.");
      g4date(8, 21, w->note.invoiceDate);
      g4picture("DD-MM/YY");
      w4(9, 3, "data sprzedaży..."_cp);
      g4date(9, 21, w->note.saleDate);
      g4picture("DD-MM/YY");
      w4(10, 3, "wystawił."_cp);
      g4(10, 21, w->note.issuer);
      w4(11, 1, "Treść korygowana:"_cp);
      for (int i = 0; i < 4; ++i) g4(12 + i, 3, w->note.corrected[i]);
      w4(16, 1, "Treść prawidłowa:"_cp);
      for (int i = 0; i < 4; ++i) g4(17 + i, 3, w->note.correct[i]);
      w4(21, 1, "Treść pola uwagi dokumentu zakupu:"_cp);
      g4field(22, 3, PurchaseDoc(kPdUWA));
      g4width(74, static_cast<int>(f4len(PurchaseDoc(kPdUWA))));
      int key = g4read();
      if (key != kKeyF2) break;
      w->note.number = static_cast<int32_t>(w->number);
      // The counter under its lock for the whole print: a proposal that
      // another station took meanwhile becomes the number the counter
      // holds now.
      OptionCounterHold counter;
      bool held = TakeOptionCounter(&counter, kOptionNkCounter, RegisterOptions.nkNumberPart);
      // A number the user typed himself differs from the proposal and is kept. Proposal 12 against
      // a counter of 14 gives the note 14.
      if (held && !numberUsed && w->note.number == proposed && counter.counter != proposed) {
        // The user is told before the print: the note bears another
        // number than the window showed.
        const std::string taken = "Numer " + std::to_string(proposed) + " został już nadany na innym stanowisku."_cp;
        const std::string given = "Nota otrzymuje numer " + std::to_string(counter.counter) + ".";
        MessageWindow(kMwInfo, taken.c_str(), given.c_str(), nullptr);
        w->note.number = counter.counter;
        w->number = counter.counter;
      }
      // Without the counter nothing is printed. A failed print gives the counter back unraised,
      // and the next round shows the same note again.
      if (!held || PrintCorrectiveNote(&w->note) != 0) {
        if (held) ReleaseOptionCounter(&counter, false, 0);
        t->recordChanged = 0;
        continue;
      }
      // The remark typed into the document is saved under its lock.
      std::string remark(f4ptr(PurchaseDoc(kPdUWA)), f4len(PurchaseDoc(kPdUWA)));
      t->recordChanged = 0;
      if (go_and_lock(t, rec) == 0) {
        FldCopyString(PurchaseDoc(kPdUWA), remark.c_str());
        t->recordChanged = 1;
        write_and_unlock(t);
      }
      // A number other than the counter's leaves the counter alone: typing 20 while it holds 12
      // prints 20 and keeps 12 for the next note.
      const bool raise = w->note.number == counter.counter;
      RegisterOptions.nkNumberPart = ReleaseOptionCounter(&counter, raise, counter.counter + 1);
      // The window stays for another print of the same note.
      numberUsed = true;
    }
    remove_fun_help("F2");
    remove_help_line();
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  delete w;
  // Drops a remark that was typed but not followed by a successful F2.
  t->recordChanged = 0;
  if (opened && TaxpayerBinding.table) d4close(TaxpayerBinding.table);
  return RedrawPurchaseBrowse(rec);
}

int PrintStoredCorrectiveNote(int) {
  int32_t rec = Pointed();
  if (rec == 0) return 0;
  PrintoutKey key = KeyOf(static_cast<int32_t>(PdInt(kPdREC) > 0 ? PdInt(kPdREC) : rec));
  edytuj_i_drukuj_archiwum(PurchaseTable(), &key, kReport, "NOTA KORYGUJĄCA"_cp, kPrnCharacterOnly);
  return RedrawPurchaseBrowse(rec);
}
