// The cash-register operations layer (see cashreg_layer.h).
#include "modules/stock/cashreg/cashreg_layer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/goods/stock_params.h"
#include "env/io/folders.h"
#include "env/io/serial.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/modules.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/stock/cashreg/cashreg_types.h"
#include "modules/stock/cashreg/drivers/adax/adax_driver.h"
#include "modules/stock/cashreg/drivers/cr280/cr280_driver.h"
#include "modules/stock/cashreg/drivers/dsa/dsa_driver.h"
#include "modules/stock/cashreg/drivers/dsa/dsav_driver.h"
#include "modules/stock/cashreg/drivers/elzab/elzab_driver.h"
#include "modules/stock/cashreg/drivers/omron/omron_driver.h"
#include "modules/stock/cashreg/drivers/ps2000/ps2000_driver.h"
#include "modules/stock/cashreg/drivers/tango/tango_driver.h"
#include "modules/stock/options/warehouse_options.h"

namespace {

// The numbers are ids in the message table that MSGID reads, so a number changed here must be
// changed in that table too.
enum : unsigned {
  kMsgLongWork = 40,           // "Operacja czasochłonna !"
  kMsgOnlyRegisterReport = 42, // "Funkcja dostępna tylko poprzez wykonanie raportu na kasie."
  kMsgOnlyZeroingReport = 43,  // "Funkcja dostępna tylko poprzez wykonanie raportu zerującego."
  kMsgZeroReport = 44,         // "Czy wykonać raport zerujący stany ?"
  kMsgSureZero = 45,           // "Czy na pewno wyzerować stany ?"
  kMsgNoFunction = 46,  // "Brak funkcji dla wybranej kasy."
  kMsgPriceOnly = 48,   // "Czy przesłać tylko cenę towaru ?"
  kMsgRepeat = 47,      // "Czy powtórzyć przesłanie ostatniego kodu ?"
  kMsgNotDigit = 53,    // "Kod zawiera znak różny od cyfry - %s"
};
// Log codes of the goods operations (printed by number).
enum : unsigned {
  kLogPriceList = 32, kLogZeroing = 33, kLogSend = 34, kLogDelete = 35, kLogReport = 36, kLogReportEnd = 37,
  kLogSendItem = 39,
};
constexpr int kByteDeadline = 3;  // seconds for every byte or run sent
// Indexed by direction in TraceTransferStart: entry 0 marks bytes sent, entry 1 bytes received.
constexpr unsigned char kTraceMark[2] = {0xAE, 0xAF};

// The layer's state: one transfer at a time.
struct Transfer {
  // -1 means no window. BottomLine and ScreenTrace test for it, so a transfer whose window could
  // not be made still runs, without its lines on the screen.
  int window = -1;
  int previous = -1;     // the window selected before the last trace line
  std::FILE* trace = nullptr;
  int traceCount = 0;
  int traceCol = 0;      // where the next traced byte goes on the bottom line
  int sendPause = 60;
  // Seconds to wait for a reply; OpenRegisterTransfer sets it again at each opening, to 3 or to
  // the PS2000 setting.
  int replyTimeout = 3;
  // True while there is a COM port for CloseRegisterTransfer to close; it stays false for types
  // that need no port and after a failed opening.
  bool portOpen = false;
  // -1 not asked yet, 1 send the price alone, 0 send the whole goods. ElzabSend asks while it is
  // negative, so putting -1 back makes the question appear again.
  int priceOnly = -1;
  // Set by ZeroingQuestions when a report is opened and read later by KFRapTow for each goods, so
  // KFOpenRaport has to come first.
  char reportMode = '0';
  bool repeatSend = false;  // the ADAX send is the user's repeat
};
// OpenRegisterTransfer fills this state and CloseRegisterTransfer releases the window, the trace
// file and the port. The price-only answer and the report mode outlive both calls: neither
// function touches them.
Transfer g_t;

// The control bytes named in the traffic log of the TANGO family.
const unsigned char kControlNames[] = {
    0x05, 'E', 'N', 'Q', 0, 0, 0x06, 'A', 'C', 'K', 0, 0, 0x15, 'N', 'A', 'K', 0, 0,
    0x02, 'S', 'T', 'X', 0, 0, 0x03, 'E', 'T', 'X', 0, 0, 0x17, 'E', 'T', 'B', 0, 0,
    0x04, 'E', 'O', 'T', 0, 0, 0x09, 'W', 'A', 'C', 'K', 0, 0x40, 'R', 'V', 'I', 0, 0,
    0,
};

// Read from the environment at each call, not kept from the opening. Changing the model during a
// transfer would send the next step to another driver than the one the port was opened for.
int Type() { return EnvCurrent()->cashRegisterModel; }
const RegisterTypeRow& Row() { return RegisterTypeRowOf(Type()); }

// Cuts at n, then at the first NUL, then drops trailing blanks: "AB  " with n = 4 gives "AB". A
// text of blanks becomes empty, because find_last_not_of returns npos and npos + 1 is 0. A null
// text gives an empty string, but otherwise n bytes must be readable, even past a NUL.
std::string Trimmed(const char* text, int n) {
  std::string s(text ? text : "", text ? static_cast<std::size_t>(std::max(0, n)) : 0);
  if (const std::size_t nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string RootFile(const char* name) { return RegisterDataFile(name); }

// A new bottom line of the transfer window with the text.
void BottomLine(const std::string& text) {
  // Without a window the line is simply dropped, so callers need not ask whether one is open.
  if (g_t.window < 0) return;
  const int before = w4select(g_t.window);
  w4scroll(1);
  w4(w4height() - 1, 0, text.substr(0, static_cast<std::size_t>(w4width())).c_str());
  // The window selected before is put back, so the caller's own screen output goes on where it
  // was.
  w4select(before);
}

// Governs the trace on the screen alone; the trace file is written whenever it is open, whatever
// this returns.
bool ScreenTrace() { return EnvCurrent()->badDeleteFlagAction == 0 && g_t.window >= 0; }

void LogOperation(unsigned code, const char* name, uint32_t extra = 0) {
  ErrLogMessage(kLogText | extra, code, (std::string(" ") + name).c_str());
}

// Esc means no and any other answer yes. The goods operations ask it after a negative result and
// loop until success or Esc.
bool Repeat() { return MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgRepeat), nullptr) != kKeyEsc; }

void Settle() { WaitFor(kWaitQueueEmpty, 0); }

// ---- the dispatch ----------------------------------------------------------------------------

// The ELZAB PLU number of a goods with its department checked; false
// after a refusal (told).
bool ElzabPlu(const RegisterGoods& g, std::string* plu) {
  // The department is checked only once the number is accepted, so a refused goods brings one
  // message here. KFCheckTow runs both checks instead.
  return elzab::PluNumber(g.code, g.codeLen, g.recno, plu) && CheckDepartmentNumber(g.group, g.code, g.codeLen) == 0;
}

int ElzabSend(const RegisterGoods& g) {
  std::string plu;
  if (!ElzabPlu(g, &plu)) return -1;
  // Asked once per price-list transfer, at its first goods.
  if (g_t.priceOnly < 0)
    g_t.priceOnly = MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgPriceOnly), nullptr) != kKeyEsc ? 1 : 0;
  // With the setting 'T' the goods code doubles as the barcode; otherwise "0" is sent in its
  // place.
  const std::string barcode = CashRegisterParams.elzabBarcode == 'T' ? Trimmed(g.code, g.codeLen) : "0";
  return elzab::SendPlu(g.group, plu, g.name, g.nameLen, g.price, g.vat, barcode, g_t.priceOnly);
}

// The TANGO family's PLU number of a goods with its department checked.
bool TangoPlu(const RegisterGoods& g, std::string* plu) {
  // Same order as ElzabPlu: a refused number ends the check before the department is looked at.
  return tango::PluNumber(g.code, g.codeLen, g.recno, plu) && CheckDepartmentNumber(g.group, g.code, g.codeLen) == 0;
}

int TangoSend(const RegisterGoods& g, char mode) {
  std::string plu;
  if (!TangoPlu(g, &plu)) return -1;
  return tango::SendItem(Type(), g.group, plu, g.name, g.nameLen, g.price, g.vat, mode);
}

// The zeroing questions of a report: the report mode chosen, or false when
// the user drew back.  TANGO: '0' a report only, '2' with zeroing;
// DSA100/DSA4000S: '2' a report only, '3' with zeroing.
bool ZeroingQuestions(bool dsa) {
  const bool zero = MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgZeroReport), nullptr) != kKeyEsc;
  // Esc at the first question still gives a report, without zeroing. Esc at this second one gives
  // up the whole report and leaves reportMode as it was.
  if (zero && MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgSureZero), nullptr) == kKeyEsc) return false;
  // Two yes answers give '2' for TANGO and '3' for the DSA, so '2' means zeroing for one and a
  // plain report for the other. The mode must not be carried from one family to the other.
  g_t.reportMode = dsa ? (zero ? '3' : '2') : (zero ? '2' : '0');
  return true;
}

// The goods as the DSA4000S takes it: with its barcode setting the code
// becomes the record number and the code the barcode.  False after a
// record number that does not fit (told).
struct DsaGoods {
  const char* code;
  int codeLen;
  const char* barcode = "0";
  int barcodeLen = 1;
  explicit DsaGoods(const RegisterGoods& g) : code(g.code), codeLen(g.codeLen) {}
  bool Fixed(const RegisterGoods& g) {
    // Types other than 13 keep their code and the barcode "0". For type 13 the pointers may end up
    // in the static buffer of FormatFixedDigits, so they must be used before the next call of it.
    return Type() != 13 ||
           FormatFixedDigits(CashRegisterParams.dsaBarcode, g.recno, 4, &code, &codeLen, &barcode, &barcodeLen) == 0;
  }
};

int SendOne(const RegisterGoods& g, char mode) {
  // Mode '0' sends the goods and any other mode deletes it. ELZAB, OMRON and both DSA families
  // take no mode here and would send in either case, which is why KFDelete handles them itself and
  // does not call this function for them.
  switch (Row().family) {
    case RegisterFamily::kNone: return 0;
    case RegisterFamily::kElzab: return ElzabSend(g);
    case RegisterFamily::kCr280:
      return cr280::SendItem(Type(), g.group, g.code, g.codeLen, g.name, g.nameLen, g.price, g.vat, mode);
    case RegisterFamily::kOmron:
      return omron::SendPlu(g.group, g.code, g.codeLen, g.name, g.nameLen, g.price, g.vat);
    // TANGO counts the other way round: its '1' sends and its '0' deletes, as in KFDelete. The
    // caller's mode is therefore turned over here.
    case RegisterFamily::kTango: return TangoSend(g, mode == '0' ? '1' : '0');
    case RegisterFamily::kAdax:
      return adax::SendItem(g.group, g.code, g.codeLen, g.name, g.nameLen, g.price, g.vat, g_t.repeatSend, mode != '0');
    case RegisterFamily::kPs2000:
      // The PS2000 modes are '1' to send and '2' to delete, so the layer's '0' must not be passed
      // on as it stands.
      return ps2000::SendItem(g.group, g.code, g.codeLen, g.name, g.nameLen, g.price, g.vat, g.date,
                              mode == '0' ? '1' : '2');
    case RegisterFamily::kDsa: return dsa::SendItem(Type(), g.code, g.codeLen, g.name, g.nameLen, g.price, g.vat);
    case RegisterFamily::kDsaV: {
      DsaGoods d(g);
      if (!d.Fixed(g)) return -1;
      return dsav::SendItem(Type(), d.code, d.codeLen, g.name, g.nameLen, g.price, g.vat, d.barcode, d.barcodeLen);
    }
  }
  return -1;  // every family is served above
}

}  // namespace

namespace {
// The system's (native) path of a file in the folder: folder records keep
// their names in the program code page (the data root's path is native).
std::string FileIn(const DirRecord& dir, const char* name) {
  std::string folder = std::string(dir.drive) + dir.directory;
  // Must be noted before the root path is put in, as the folder is no longer empty afterwards. The
  // root path is already native and would otherwise go through OsPath as well.
  const bool native = folder.empty();
  if (native) folder = EnvGetDataRootPath();
  if (folder.back() != '/') folder += '/';
  folder += name ? name : "";
  return native ? folder : OsPath(folder.c_str());
}
}  // namespace

std::string RegisterDataFile(const char* name) {
  // The firm's folder: a report read for one firm never meets another's.
  const DirRecord& firm = EnvCurrent()->dataDir;
  // A drive or a directory alone is enough to count as a firm's folder; with both empty the data
  // root is used.
  return FileIn(firm.directory[0] || firm.drive[0] ? firm : EnvCurrent()->dataRootDir, name);
}

// For files that do not belong to one firm, such as KONFIG.TXT, which the communication programs
// look for in one fixed place.
std::string RegisterProgramFile(const char* name) { return FileIn(EnvCurrent()->dataRootDir, name); }

// These three functions return references into the layer's state, so a caller can set a value as
// well as read it. A pause set before OpenRegisterTransfer is lost, since the opening takes it
// from the type's row; the other two values are kept.
int& RegisterPriceOnly() { return g_t.priceOnly; }
char& RegisterReportMode() { return g_t.reportMode; }
int& RegisterSendPause() { return g_t.sendPause; }

// ---- the transfer ---------------------------------------------------------------------------

int OpenRegisterTransfer() {
  g_t.window = DefineRaportoweWindow(10, 0, 18, 80, "Komunikacja z kasą"_cp, nullptr, 0, 0);
  if (g_t.window >= 0) w4activate(g_t.window);
  g_t.traceCount = 0;
  Environment* env = EnvCurrent();
  if (env->cashRegisterLog == 'T') {
    // "w+" empties the file, so it holds the latest transfer alone. If it cannot be opened the
    // pointer stays null and the tracing functions skip it.
    g_t.trace = std::fopen(RootFile("trans.his").c_str(), "w+");
    if (g_t.trace) std::fputs("Raport transmisji", g_t.trace);
  }
  const RegisterTypeRow& row = Row();
  g_t.sendPause = row.sendPause;
  g_t.replyTimeout = 3;
  // A setting of 0 or less is raised to 1 second, so the wait for a reply is never set to nothing.
  if (row.family == RegisterFamily::kPs2000) g_t.replyTimeout = std::max<int>(1, CashRegisterParams.ps2000Timeout);
  const int port = env->cashRegisterPort;
  int rc = 0;
  switch (row.line) {
    case RegisterLine::kPlain: rc = OpenCom(port, 0, 7, 24, 3, 0, nullptr); break;
    case RegisterLine::kPs2000: rc = OpenCom(port, 1, 7, 24, 2, 0, nullptr); break;
    // The table of control names goes along only for the types whose row asks for it; the others
    // pass null.
    case RegisterLine::kHardware: rc = OpenCom(port, 1, 7, 0, 3, 0, row.controlNames ? kControlNames : nullptr); break;
    case RegisterLine::kTwoStops: rc = OpenCom(port, 1, 7, 0, 3, 4, nullptr); break;
    case RegisterLine::kAdax: rc = adax::OpenPort(port); break;
    // No port is opened for these types and the opening succeeds. ELZAB's line is worked by
    // separate programs, which need the settings file instead.
    case RegisterLine::kNone:
      if (row.family == RegisterFamily::kElzab) {
        // The communication programs read the register's line from here.
        if (std::FILE* f = std::fopen(RegisterProgramFile("KONFIG.TXT").c_str(), "wb")) {
          // Register 1 on port 2 gives "$1", a tab, "COM2:9600:MUX0:1", a tab and "3". The line
          // end is written out as CR LF, and the binary mode of the file keeps it from being
          // translated again.
          std::fprintf(f, "$%d\tCOM%d:9600:MUX0:1\t3\r\n", static_cast<int>(CashRegisterParams.elzabEcrNumber), port);
          std::fclose(f);
        }
      }
      break;
  }
  // The window and the trace file are still open at this point, so CloseRegisterTransfer is needed
  // after a failure as well. It will not touch the port, because portOpen is still false.
  if (rc != 0) return -1;
  g_t.portOpen = row.line != RegisterLine::kNone;
  ErrLogMessage(kLogFormat | kLogBlankLine, kLcKasfisOpen, " %s, COM%i", CashRegisterTypeName(), port);
  return 0;
}

// Each resource is tested before it is released and its field reset afterwards, so the function
// copes with an opening that stopped halfway and with a second call.
void CloseRegisterTransfer() {
  if (g_t.trace) {
    std::fclose(g_t.trace);
    g_t.trace = nullptr;
  }
  if (g_t.window >= 0) {
    w4deactivate(g_t.window);
    w4close(g_t.window);
    g_t.window = -1;
  }
  if (g_t.portOpen) CloseCom();
  g_t.portOpen = false;
  ErrLogMessage(kLogNoText, kLcKasfisClose, nullptr);
}

// ---- the goods operations -------------------------------------------------------------------

int KFOpenSendTowar() {
  // A negative result is a failure: the user is asked and the whole opening runs again from its
  // first step. Zero or more is returned at once.
  for (;;) {
    LogOperation(kLogSend, "KFOpenSendTowar");
    int rc = 0;
    switch (Row().family) {
      case RegisterFamily::kNone:
      case RegisterFamily::kElzab:
      case RegisterFamily::kCr280:
      case RegisterFamily::kTango:
      case RegisterFamily::kPs2000:
      case RegisterFamily::kDsa:
      case RegisterFamily::kDsaV: rc = 0; break;
      case RegisterFamily::kAdax: rc = adax::OpenProgramming(); break;
      case RegisterFamily::kOmron:
        rc = omron::MemoryReport();
        // Programming starts only after the memory report has succeeded; a failed report goes
        // straight to the repeat question.
        if (rc == 0) rc = omron::StartProgramming();
        break;
    }
    if (rc >= 0 || !Repeat()) return rc;
  }
}

int KFSendTow(const RegisterGoods& g) {
  for (bool repeat = false;; repeat = true) {
    // False on the first try and true on those after it. Only the ADAX driver is given the flag,
    // through SendOne.
    g_t.repeatSend = repeat;
    LogOperation(kLogSendItem, "KFSendTow");
    ShowSentGoodsLine(g.code, g.codeLen, g.name, g.nameLen, g.price, g.priceLen, g.priceDecimals);
    const int rc = SendOne(g, '0');
    Settle();
    // The break is looked at before the result, so -1 is returned even when this goods has just
    // been sent successfully. The caller cannot tell a break from a failure by the number.
    if (UserBreakRequested()) return -1;
    if (rc >= 0 || !Repeat()) return rc;
  }
}

// Ends what KFOpenSendTowar and the sends began. ELZAB, TANGO and the DSAV family have no closing
// step, so for them only the log line is written.
void KFCloseSendTowar() {
  if (Row().family == RegisterFamily::kCr280) cr280::EndTransfer();
  if (Row().family == RegisterFamily::kDsa) dsa::EndTransfer();
  if (Row().family == RegisterFamily::kPs2000) ps2000::EndTransfer();
  if (Row().family == RegisterFamily::kAdax) adax::CloseProgramming();
  if (Row().family == RegisterFamily::kOmron) {
    omron::End();
    omron::CloseReportFile();
  }
  LogOperation(kLogSend, "KFCloseSendTowar");
}

// Complete in itself: the families that need programming opened or a transfer ended do it here for
// each goods, so KFOpenSendTowar and KFCloseSendTowar are not needed around it.
int KFDelete(const RegisterGoods& g) {
  for (bool repeat = false;; repeat = true) {
    g_t.repeatSend = repeat;
    LogOperation(kLogDelete, "KFDelete");
    ShowSentGoodsLine(g.code, g.codeLen, g.name, g.nameLen, g.price, g.priceLen, g.priceDecimals);
    int rc = 0;
    switch (Row().family) {
      case RegisterFamily::kNone: rc = 0; break;
      case RegisterFamily::kCr280:
        rc = cr280::SendItem(Type(), g.group, g.code, g.codeLen, g.name, g.nameLen, g.price, g.vat, '1');
        // Ended at once, because a deletion is a transfer of one goods; when sending, this waits
        // for KFCloseSendTowar.
        cr280::EndTransfer();
        break;
      case RegisterFamily::kElzab: {
        std::string plu;
        rc = ElzabPlu(g, &plu) ? elzab::DeletePlu(plu) : -1;
        break;
      }
      case RegisterFamily::kTango: rc = TangoSend(g, '0'); break;
      case RegisterFamily::kPs2000:
        rc = SendOne(g, '1');
        ps2000::EndTransfer();
        break;
      case RegisterFamily::kAdax:
        rc = adax::OpenProgramming();
        if (rc == 0) rc = SendOne(g, '1');
        // Runs even when the opening or the send failed, so that a repeat starts again from
        // OpenProgramming.
        adax::CloseProgramming();
        break;
      case RegisterFamily::kOmron:
        rc = omron::StartProgramming();
        // Unlike ADAX, the end is sent only if programming was really started.
        if (rc == 0) {
          rc = omron::DeletePlu(g.code, g.codeLen);
          omron::End();
        }
        break;
      case RegisterFamily::kDsa:
      case RegisterFamily::kDsaV:
        Uwaga(MSGID(kMsgNoFunction));
        // The user has been told already; 0 keeps the repeat question from following a function
        // that the register does not have.
        rc = 0;
        break;
    }
    Settle();
    if (rc >= 0 || !Repeat()) return rc;
  }
}

// OMRON, TANGO, PS2000 and ADAX read their report here, and KFRapTow then asks the driver for the
// figures of one goods. CR280, ELZAB and DSA do nothing yet. There is no repeat question, and -1
// stands both for a failed read and for a user who drew back.
int KFOpenRaport() {
  LogOperation(kLogReport, "KFOpenRaport");
  switch (Row().family) {
    case RegisterFamily::kNone:
    case RegisterFamily::kElzab:
    case RegisterFamily::kCr280: return 0;
    case RegisterFamily::kOmron: return omron::PluReport('0');
    case RegisterFamily::kTango: return ZeroingQuestions(false) ? tango::ReadReport(g_t.reportMode) : -1;
    case RegisterFamily::kDsa: return 0;
    // Only the mode is settled here; KFRapTow passes it to the driver with each goods.
    case RegisterFamily::kDsaV: return ZeroingQuestions(true) ? 0 : -1;
    case RegisterFamily::kPs2000: return ps2000::ReadReport(get_cur_das(0));
    case RegisterFamily::kAdax: return adax::ReadReport();
  }
  return -1;  // every family is served above
}

// Both pointers must be valid, since the figures are shown after any result of 0 or more. For the
// family kNone nothing is written to them, so the caller should set them beforehand.
int KFRapTow(const RegisterGoods& g, double* quantity, double* value) {
  for (;;) {
    LogOperation(kLogReport, "KFRapTow", kLogCount);
    int rc = 0;
    switch (Row().family) {
      case RegisterFamily::kNone: rc = 0; break;
      case RegisterFamily::kCr280: rc = cr280::ReadItemSales(Type(), g.code, g.codeLen, quantity, value); break;
      case RegisterFamily::kOmron: rc = omron::PluSales(g.code, g.codeLen, quantity, value); break;
      case RegisterFamily::kDsa: rc = dsa::ReadItemSales(Type(), g.code, g.codeLen, quantity, value); break;
      case RegisterFamily::kPs2000: rc = ps2000::ReadItemSales(g.code, g.codeLen, quantity, value); break;
      case RegisterFamily::kAdax: rc = adax::ReadItemSales(g.code, g.codeLen, quantity, value); break;
      case RegisterFamily::kDsaV: {
        DsaGoods d(g);
        // The code must be changed in the same way as when the goods was sent, or the register
        // would be asked about another number.
        rc = d.Fixed(g) ? dsav::ReadItemSales(Type(), d.code, d.codeLen, quantity, value, g_t.reportMode) : -1;
        break;
      }
      case RegisterFamily::kTango: {
        std::string plu;
        rc = tango::PluNumber(g.code, g.codeLen, g.recno, &plu)
                 ? tango::ReadItemSales(plu, quantity, value, g_t.reportMode)
                 : -1;
        break;
      }
      case RegisterFamily::kElzab: {
        std::string plu;
        rc = elzab::PluNumber(g.code, g.codeLen, g.recno, &plu) ? elzab::ReadPluSales(plu, quantity, value) : -1;
        break;
      }
    }
    if (rc >= 0) ShowReportLine(g.code, g.codeLen, g.name, g.nameLen, *quantity, *value);
    Settle();
    // As in KFSendTow, a break gives -1 even if the figures of this goods have been read and
    // shown.
    if (UserBreakRequested()) return -1;
    if (rc >= 0 || !Repeat()) return rc;
  }
}

// Closes what the four families that read their report in KFOpenRaport have left open; for the
// others it only writes the log line.
void KFCloseRaport() {
  if (Row().family == RegisterFamily::kOmron) omron::CloseReportFile();
  if (Row().family == RegisterFamily::kTango) tango::CloseReport();
  if (Row().family == RegisterFamily::kPs2000) ps2000::CloseReport();
  if (Row().family == RegisterFamily::kAdax) adax::CloseReport();
  LogOperation(kLogReportEnd, "KFCloseRaport", kLogFlush);
}

// The file is the caller's: it is neither opened nor closed here. ADAX, PS2000 and OMRON do not
// get it at all, so for them a result of 0 comes with nothing written.
int kasfis_cennik_odczyt(std::FILE* file) {
  LogOperation(kLogPriceList, "kasfis_cennik_odczyt");
  switch (Row().family) {
    case RegisterFamily::kNone: return 0;
    case RegisterFamily::kCr280: return cr280::ReadPriceList(Type(), file);
    case RegisterFamily::kElzab: return elzab::ReadPriceList(file);
    case RegisterFamily::kTango: return tango::ReadPriceList(Type(), file);
    case RegisterFamily::kAdax: {
      // The register's report is read; it gives no price list.
      const int rc = adax::ReadReport();
      adax::CloseReport();
      return rc;
    }
    case RegisterFamily::kPs2000:
      // The register gives no price list: the read succeeds empty.
      ps2000::CloseReport();
      return 0;
    case RegisterFamily::kDsa:
      Uwaga(MSGID(kMsgLongWork));
      return dsa::ReadPriceList(Type(), file);
    case RegisterFamily::kDsaV:
      Uwaga(MSGID(kMsgLongWork));
      return dsav::ReadPriceList(Type(), file);
    case RegisterFamily::kOmron: {
      // The register's report is read; its price list stays empty.
      const int rc = omron::PluReport('0');
      omron::CloseReportFile();
      return rc;
    }
  }
  return -1;  // every family is served above
}

// A single check with no repeat question. TANGO and ELZAB are judged here from the number and the
// department alone; the other families ask their driver.
int KFCheckTow(const RegisterGoods& g) {
  switch (Row().family) {
    case RegisterFamily::kNone: return 0;
    case RegisterFamily::kCr280: return cr280::CheckItem(Type(), g.group, g.code, g.codeLen);
    case RegisterFamily::kOmron: return omron::CheckPlu(g.group, g.code, g.codeLen);
    case RegisterFamily::kDsa: return dsa::CheckItem(Type(), g.code, g.codeLen);
    case RegisterFamily::kPs2000: return ps2000::CheckItem(g.group, g.code, g.codeLen);
    case RegisterFamily::kAdax: return adax::CheckItem(g.group, g.code, g.codeLen);
    case RegisterFamily::kDsaV: {
      DsaGoods d(g);
      return d.Fixed(g) ? dsav::CheckItem(Type(), d.code, d.codeLen) : -1;
    }
    case RegisterFamily::kTango: {
      // Both checks run, so that each tells its own reason.
      const int group = CheckDepartmentNumber(g.group, g.code, g.codeLen);
      std::string plu;
      const bool number = tango::PluNumber(g.code, g.codeLen, g.recno, &plu);
      return group == 0 && number ? 0 : -1;
    }
    case RegisterFamily::kElzab: {
      // Both checks run, so that each tells its own reason.
      const int group = CheckDepartmentNumber(g.group, g.code, g.codeLen);
      std::string plu;
      const bool number = elzab::PluNumber(g.code, g.codeLen, g.recno, &plu);
      return group == 0 && number ? 0 : -1;
    }
  }
  return -1;  // every family is served above
}

// The date matters to PS2000 alone. TANGO and DSAV zero through the mode chosen when a report is
// opened, so here they only tell the user so. The family kNone gives -1, unlike in the other
// operations, where it gives 0.
int KFZerowanie(const char* date) {
  LogOperation(kLogZeroing, "KFZerowanie");
  switch (Row().family) {
    case RegisterFamily::kNone: return -1;
    case RegisterFamily::kCr280: {
      const int rc = cr280::ZeroSales();
      cr280::EndTransfer();
      return rc;
    }
    case RegisterFamily::kElzab: return elzab::ZeroSales();
    case RegisterFamily::kTango:
    case RegisterFamily::kDsaV:
      Uwaga(MSGID(kMsgOnlyZeroingReport));
      return -1;
    case RegisterFamily::kDsa:
    case RegisterFamily::kAdax:
      Uwaga(MSGID(kMsgOnlyRegisterReport));
      return -1;
    case RegisterFamily::kPs2000: {
      int rc = ps2000::ZeroSales(date, 'd');
      // The second zeroing runs only if the first succeeded. The transfer is ended in either case,
      // and the first error wins: results 0 and 0 with a failed end return the end's error.
      if (rc == 0) rc = ps2000::ZeroSales(date, 'c');
      const int end = ps2000::EndTransfer();
      return rc != 0 ? rc : end;
    }
    case RegisterFamily::kOmron: {
      // '1' where KFOpenRaport and the price-list reading pass '0'; this argument alone sets the
      // zeroing apart from a plain report.
      const int rc = omron::PluReport('1');
      omron::CloseReportFile();
      omron::End();
      return rc;
    }
  }
  return -1;  // every family is served above
}

// ---- the primitives ----------------------------------------------------------------------

void TraceTransferStart(int direction, int n) {
  const unsigned char mark = kTraceMark[direction == kTraceReceiving ? 1 : 0];
  if (g_t.trace) std::fprintf(g_t.trace, "\n%c ", mark);
  if (!ScreenTrace()) return;
  // The transfer window stays selected until TraceTransferEnd, as TraceTransferByte writes without
  // selecting it. Each start therefore needs its end, on the error paths too.
  g_t.previous = w4select(g_t.window);
  w4scroll(1);
  char head[16];
  // The fifth transfer, with 12 bytes, gives the mark, "  5" and "12": six characters, so the
  // first byte goes to column 7. The remainders keep the head at that width: 131 bytes show as 31.
  std::snprintf(head, sizeof head, "%c%3d%2d", mark, ++g_t.traceCount % 1000, n % 100);
  w4(w4height() - 1, 0, head);
  g_t.traceCol = static_cast<int>(std::strlen(head)) + 1;
}

void TraceTransferByte(int byte) {
  char text[8];
  // Control bytes are shown as numbers, 5 as "#5", since written raw they could disturb the screen
  // or the file.
  if (byte < 32)
    std::snprintf(text, sizeof text, "#%d", byte);
  else
    std::snprintf(text, sizeof text, "%c", static_cast<char>(byte));
  if (g_t.trace) std::fputs(text, g_t.trace);
  if (!ScreenTrace()) return;
  const int length = static_cast<int>(std::strlen(text));
  // With a width of 78, a two-character text at column 76 would reach the edge, so it moves to a
  // new line at column 8, just past the head's place.
  if (g_t.traceCol + length >= w4width()) {
    w4scroll(1);
    g_t.traceCol = 8;
  }
  w4(w4height() - 1, g_t.traceCol, text);
  g_t.traceCol += length;
}

void TraceTransferEnd() {
  if (ScreenTrace() && g_t.previous >= 0) w4select(g_t.previous);
}

int SendRegisterBytes(const unsigned char* bytes, int n) {
  EnvSleep(g_t.sendPause);
  // Drops what is left of an earlier reply, so that the next receive starts with the answer to
  // these bytes. It must stay before the sending, or it could throw that answer away.
  ClearComBuffer();
  SetComTimeout(kByteDeadline);
  TraceTransferStart(kTraceSending, n);
  int rc = 0;
  for (int i = 0; i < n; ++i) {
    int status = 0;
    // Stops at the first byte that cannot be sent. The trace shows only the bytes that went out,
    // and TraceTransferEnd still runs after the loop.
    if (!WaitComWrite(bytes[i], &status)) {
      rc = -1;
      break;
    }
    TraceTransferByte(bytes[i]);
  }
  TraceTransferEnd();
  Settle();
  return rc;
}

int SendRegisterByte(int byte) {
  const unsigned char b = static_cast<unsigned char>(byte);
  return SendRegisterBytes(&b, 1);
}

// Waits for exactly n bytes. On a timeout it returns -1 with the bytes received so far already
// stored and the rest of the buffer untouched. Nothing is cleared first, so a reply that has begun
// to arrive is not lost.
int ReceiveRegisterBytes(unsigned char* bytes, int n) {
  SetComTimeout(g_t.replyTimeout);
  TraceTransferStart(kTraceReceiving, n);
  int rc = 0;
  for (int i = 0; i < n; ++i) {
    int status = 0;
    if (!WaitComReceived(&status)) {
      rc = -1;
      break;
    }
    bytes[i] = static_cast<unsigned char>(ReadCom());
    TraceTransferByte(bytes[i]);
  }
  TraceTransferEnd();
  Settle();
  return rc;
}

// For replies whose length is not known beforehand: take gets each byte and returns 0 to go on, a
// positive number to finish with success or a negative one to fail. A timeout also gives -1. The
// count n is used in the trace only and does not limit the run.
int ReceiveRegisterRun(int n, const std::function<int(int byte)>& take, double seconds) {
  SetComTimeout(seconds > 0 ? seconds : g_t.replyTimeout);
  TraceTransferStart(kTraceReceiving, n);
  int rc = -1;
  for (;;) {
    int status = 0;
    if (!WaitComReceived(&status)) break;
    // Keeps the value within 0 to 255, so take can compare it with control codes above 127 too.
    const int byte = ReadCom() & 0xFF;
    TraceTransferByte(byte);
    const int said = take(byte);
    if (said != 0) {
      rc = said > 0 ? 0 : -1;
      break;
    }
  }
  TraceTransferEnd();
  Settle();
  return rc;
}

char RegisterVatCharacter(int family, int kind, char otherwise) {
  if (family < 0 || family >= kCashRegisterFamilies) return otherwise;
  const char* s = CashRegisterParams.symbols[family];
  switch (kind) {
    case 1: return s[kSymbolBasic];
    case 2: return s[kSymbolReduced];
    case 8: return s[kSymbolSuperReduced];
    case 9: return s[kSymbolFarmersRefund];
    // Three kinds share the zero symbol, so the way back is not exact: RegisterVatKind returns 3
    // for it, never 5 or 13.
    case 3: case 5: case 13: return s[kSymbolZero];
    case 4: return s[kSymbolExempt];
    default: return otherwise;
  }
}

namespace {
// The Polish letters of the program's code page and their bytes in 852.
const char* const kLetters = "ĄąĆćĘęŁłŃńÓóŚśŹźŻż"_cp;
// Paired with kLetters by position; a letter added or moved in one must be added or moved in the
// other, and the 18 here is also the loop limit in RegisterNameFrom852.
const unsigned char k852[18] = {0xA4, 0xA5, 0x8F, 0x86, 0xA8, 0xA9, 0x9D, 0x88, 0xE3,
                                0xE4, 0xE0, 0xA2, 0x97, 0x98, 0x8D, 0xAB, 0xBD, 0xBE};
}  // namespace

// Bytes that are not in the table stay as they are. NUL is left out of the search because strchr
// would find the terminator of kLetters and index past the end of k852.
std::string RegisterNameTo852(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (const char* at = c ? std::strchr(kLetters, c) : nullptr) c = static_cast<char>(k852[at - kLetters]);
  return out;
}

std::string RegisterNameFrom852(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    for (int i = 0; i < 18; ++i)
      if (static_cast<unsigned char>(c) == k852[i]) {
        c = kLetters[i];
        // Needed for the result, not just for speed: c has changed by now, and further turns could
        // match the new byte and translate it a second time.
        break;
      }
  return out;
}

std::string RegisterText(const char* text, int n) { return Trimmed(text, n); }

int SendRegisterFrame(const std::string& frame) {
  // The length comes from the string's size, so NUL bytes inside a frame are sent as well.
  return SendRegisterBytes(reinterpret_cast<const unsigned char*>(frame.data()), static_cast<int>(frame.size()));
}

// Sends ENQ and takes the first byte that comes: ACK gives 0, while another byte or silence leads
// to a pause and the next try. The pause follows the last try too. With tries at 0 nothing is sent
// and the result is -1.
int RegisterWakeUp(int tries, double replySeconds) {
  constexpr int kEnq = 0x05, kAck = 0x06, kPauseMs = 500;
  for (int i = 0; i < tries; ++i) {
    int b = -1;
    const auto take = [&b](int byte) {
      b = byte;
      return 1;
    };
    if (SendRegisterByte(kEnq) == 0 && ReceiveRegisterRun(1, take, replySeconds) == 0 && b == kAck) return 0;
    WaitFor(0, kPauseMs);
  }
  return -1;
}

int RegisterVatKind(int family, char letter) {
  if (family < 0 || family >= kCashRegisterFamilies) return 1;
  const char* s = CashRegisterParams.symbols[family];
  // The order decides when two rates have the same symbol in the settings: the first match wins,
  // with the exempt rate ahead of the others. An unknown letter, like an unknown family, counts as
  // kind 1.
  if (letter == s[kSymbolExempt]) return 4;
  if (letter == s[kSymbolBasic]) return 1;
  if (letter == s[kSymbolReduced]) return 2;
  if (letter == s[kSymbolZero]) return 3;
  if (letter == s[kSymbolSuperReduced]) return 8;
  if (letter == s[kSymbolFarmersRefund]) return 9;
  return 1;
}

// Returns 1 with the line, 0 when no line matches and -1 on an error or an empty file; *line
// changes only with 1. Each call searches again from the start, so goods may be looked up in any
// order.
int FindRegisterReportLine(std::FILE* file, const std::string& key, int width, char fill, std::string* line) {
  if (!file || std::fseek(file, 0, SEEK_SET) != 0) return -1;
  char buffer[80];
  // The first line is read and passed over: it is never compared with the key.
  if (!std::fgets(buffer, sizeof buffer, file)) return -1;
  while (std::fgets(buffer, sizeof buffer, file)) {
    // Leading blanks in the key's columns become the fill character: with width 4 and fill '0', a
    // line starting "  37" is compared as "0037". The line handed back carries the filled
    // characters, not the blanks.
    for (int i = 0; i < width && buffer[i] == ' '; ++i) buffer[i] = fill;
    if (key.compare(0, static_cast<std::size_t>(width), buffer, 0, static_cast<std::size_t>(width)) != 0) continue;
    *line = buffer;
    return 1;
  }
  return std::ferror(file) ? -1 : 0;
}

// Both ends are included: the bytes 0x31, 0x35, 0x03 from 0 to 2 give 0x04 and then 0x07. With
// from greater than to the result is 0.
int RegisterXorCheck(const unsigned char* bytes, int from, int to) {
  int x = 0;
  for (int i = from; i <= to; ++i) x ^= bytes[i];
  return x & 0xFF;
}

int ReceiveRegisterByte(int* byte) {
  unsigned char b = 0;
  const int rc = ReceiveRegisterBytes(&b, 1);
  // A null pointer means that the caller wants the byte read but not its value; after a failure
  // *byte keeps its old value.
  if (rc == 0 && byte) *byte = b;
  return rc;
}

int UserBreakRequested() {
  // Returns at once when no key is waiting, so the check can stand in the middle of a transfer
  // without holding it up.
  if (!KeyPressed()) return 0;
  // The key is taken out of the queue whatever it is, so a key other than Esc is lost.
  if (g4char() != kKeyEsc) return 0;
  return MessageWindow(kMwQuestion | kMwYesEsc, "Przerwać operację?"_cp, nullptr) != kKeyEsc ? 1 : 0;
}

void ShowSentGoodsLine(const char* code, int codeLen, const char* name, int nameLen, double price, int priceLen,
                       int priceDecimals) {
  char amount[32];
  // Price 12.5 with length 8 and 2 decimals gives "12.50" with three blanks before it, which keeps
  // the amounts of equal length.
  std::snprintf(amount, sizeof amount, "%*.*f", priceLen, priceDecimals, price);
  BottomLine(std::string(code, static_cast<std::size_t>(codeLen)) + " " +
             std::string(name, static_cast<std::size_t>(std::min(nameLen, 40))) + " " + amount + " PLN");
}

void ShowTransferMessage(const char* text) { BottomLine(text ? text : ""); }

void ShowReportLine(const char* code, int codeLen, const char* name, int nameLen, double quantity, double value) {
  char figures[64];
  std::snprintf(figures, sizeof figures, "%s %10.2f %s %10.2f", "Ilość:"_cp, quantity, "Wartość:"_cp, value);
  // Half of the name is shown, 20 characters of 40, because BottomLine cuts the line on the right
  // and the figures stand there.
  BottomLine(std::string(code, static_cast<std::size_t>(codeLen)) + " " +
             std::string(name, static_cast<std::size_t>(nameLen / 2)) + " " + figures);
}

int CheckCodeFirstDigit(const char* code, int codeLen) {
  // An empty code is refused like one that starts with 0, a blank or a letter.
  if (codeLen > 0 && code[0] >= '1' && code[0] <= '9') return 0;
  Alarm(TrimStringsToQStr_("Pierwszy znak kodu musi być cyfrą 1..9 -"_cp, Trimmed(code, codeLen).c_str(), nullptr));
  return -1;
}

int CheckCodeLength(int maximum, const char* code, int codeLen) {
  const std::string text = Trimmed(code, codeLen);
  // The length is counted without trailing blanks, so "12345   " counts as 5. With the option 'N'
  // a code of any length passes.
  if (EnvCurrent()->stockCashOption == 'N' || static_cast<int>(text.size()) <= maximum) return 0;
  Alarm(PrintfQStr("Za duża ilość znaków w kodzie dla danej kasy - %s"_cp, text.c_str()));
  return -1;
}

namespace {
int CheckCharacters(const char* text, int n, bool blanks) {
  for (int i = 0; i < n; ++i) {
    const char c = text[i];
    // Blanks, where allowed, may stand anywhere in the text and not just at its end; an empty text
    // passes. The first wrong character ends the check, so there is one message for the whole
    // text.
    if ((c >= '0' && c <= '9') || (blanks && c == ' ')) continue;
    Alarm(PrintfQStr(MSGID(kMsgNotDigit), Trimmed(text, n).c_str()));
    return -1;
  }
  return 0;
}
}  // namespace

int CheckCodeDigits(const char* text, int n) { return CheckCharacters(text, n, false); }
int CheckCodeDigitsOrBlanks(const char* text, int n) { return CheckCharacters(text, n, true); }

int CheckDepartmentNumber(int group, const char* code, int codeLen) {
  const RegisterTypeRow& row = Row();
  // Both limits belong to the range and come from the row of the current register type, so a
  // department valid for one register may be refused for another.
  if (group >= row.lowestGroup && group <= row.highestGroup) return 0;
  Alarm(PrintfQStr("Niedopuszczalny numer działu/grupy %d (%d-%d) dla %s"_cp, group, row.lowestGroup,
                   row.highestGroup, Trimmed(code, codeLen).c_str()));
  return -1;
}

int FormatFixedDigits(char option, long recno, int width, const char** code, int* codeLen, const char** barcode,
                      int* barcodeLen) {
  // The caller's code pointer leads here after a success, so it is good only until the next call
  // that formats a number.
  static char digits[24];
  // The code is left alone in this case and the record number is not checked at all.
  if (option == 'N') {
    *barcode = "0";
    *barcodeLen = 1;
    return 0;
  }
  // The record number must fit the width's digits (1 to 9999 for four).
  long limit = 1;
  // For width 4 the limit becomes 10000. The loop stops at 1000000000 so that the product still
  // fits a 32-bit long; wider fields therefore take record numbers below that limit only.
  for (int i = 0; i < width && limit < 1000000000L; ++i) limit *= 10;
  // The upper width of 20 keeps the digits and their terminator within the 24 characters of the
  // buffer. On a refusal the four output values are unchanged.
  if (recno < 1 || recno >= limit || width < 1 || width > 20) {
    Alarm("Błąd numeru towaru"_cp);
    return -1;
  }
  *barcode = *code;
  *barcodeLen = *codeLen;
  // Leading zeros fill the width: record 37 with width 4 gives "0037". The barcode has taken over
  // the old code by now, which had to happen before the code pointer is replaced.
  std::snprintf(digits, sizeof digits, "%0*ld", width, recno);
  *code = digits;
  *codeLen = width;
  return 0;
}
