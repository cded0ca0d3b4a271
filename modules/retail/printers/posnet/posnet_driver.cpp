// The POSNET-compatible printer driver (see posnet_driver.h).
#include "modules/retail/printers/posnet/posnet_driver.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "env/io/serial.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/posnet/posnet_online.h"
#include "platform/clock.h"

namespace {

enum : unsigned {
  kMsgNoAnswer = 30,     // "Drukarka nie odpowiada. Czekać dalej ?"
  kMsgCancelAgain = 31,  // "Anulowanie paragonu nie powiodło się. Powtórzyć ?"
  kErrUnknownCode = 116,
};
constexpr char kEsc = 0x1B, kEnq = 0x05, kCan = 0x18;
constexpr int kReplyRoom = 300;

// The status byte's bits and the expectations of a status wait.
enum : int { kTrf = 1, kPar = 2, kCmd = 4 };
// kAnyResult is no expectation about the printer's state: it makes WaitStatus return 0 when the
// CMD bit is off, without asking for the reason.
enum : int { kAnyResult = 1, kExpectPar = 2, kExpectNoPar = 4, kExpectTrf = 8, kExpectNoTrf = 16 };

// What the types of the family do differently.
struct PosnetTypeRow {
  int type;
  int enqCount;         // ENQ sent before a status wait
  bool lastStatusByte;  // further status bytes read, the last one counts
  bool shortItems;      // item and end commands of the older printers
  int beginFlags;       // the expectations after a begin
  bool novitus;         // texts without foreign letters, the marked-up header, the NIP commands
};
const PosnetTypeRow kPosnetTypes[] = {
    {2, 2, true, false, kExpectPar | kExpectNoTrf, false},  {6, 2, true, true, kExpectPar | kExpectNoTrf, false},
    {8, 2, true, true, kExpectPar | kExpectNoTrf, false},   {9, 2, true, false, kExpectPar | kExpectNoTrf, false},
    {10, 2, true, false, kExpectPar | kExpectNoTrf, false}, {11, 2, true, false, kExpectPar, false},
    {12, 2, true, false, kExpectPar | kExpectNoTrf, false}, {13, 1, false, false, kExpectPar | kExpectNoTrf, true},
};
// The type is looked up on each call, so a change of the setting takes effect at once. A type
// without a row is served as type 2, the first one, so the first place in the table matters.
const PosnetTypeRow& TypeRow() {
  for (const PosnetTypeRow& row : kPosnetTypes)
    if (row.type == RetailOptions.printerType) return row;
  return kPosnetTypes[0];
}

// The status byte of the last WaitStatus that received one. After a wait that ended with -1 or -11
// it can still hold the byte of an earlier wait, so Cancel tests those codes before it looks here.
int g_lastStatus = 0;

std::string Printed(const char* text) {
  std::string s = text ? text : "";
  return TypeRow().novitus ? posnet::NovitusText(s) : s;
}

// ---- frames -------------------------------------------------------------------------------

int Send(double seconds, const std::string& text, bool framed, bool check, const char* logName) {
  ClearComBuffer();
  SetComTimeout(seconds);
  if (logName) ErrLogMessage(kLogText, kLcComWrite, logName);
  std::string bytes = text;
  // When sending, the check digits cover the text alone, without the 'P' after ESC. Replies are
  // tested differently, with "P" put in front of the text, so the two sums must not be made alike.
  if (framed) bytes = std::string{kEsc, 'P'} + text + (check ? posnet::Check(text) : "") + std::string{kEsc, '\\'};
  int status = 0;
  for (unsigned char c : bytes)
    if (!WaitComWrite(c, &status)) return -1;
  return 0;
}
int SendCommand(const std::string& text, const char* logName, bool check = true) {
  return Send(3, text, true, check, logName);
}

// The text between ESC 'P' and ESC '\'.
int ReadReply(double seconds, std::string* reply) {
  reply->clear();
  SetComTimeout(seconds);
  int status = 0;
  bool started = false, escaped = false;
  for (;;) {
    if (!WaitComReceived(&status)) return -2;
    const int c = ReadCom();
    // Bytes before the first ESC are dropped. Inside the frame an ESC is held back until the next
    // byte shows what it is: before a backslash it ends the frame, before anything else it is put
    // into the text and the byte is handled as usual, so two ESC in a row work too.
    if (!started) {
      if (c == kEsc) started = true;
      continue;
    }
    if (escaped) {
      if (c == '\\') break;
      escaped = false;
      if (reply->size() < kReplyRoom) reply->push_back(kEsc);
    }
    if (c == kEsc) {
      escaped = true;
      continue;
    }
    // Past 300 characters the bytes are thrown away but reading goes on, so that the end of the
    // frame is still found and its rest is not left for the next reader.
    if (reply->size() < kReplyRoom) reply->push_back(static_cast<char>(c));
  }
  // The frame's own 'P' opens the text.
  if (!reply->empty() && (*reply)[0] == 'P') reply->erase(0, 1);
  return 0;
}

// Bits 0x20 and 0x40 must both be set: 0x67 is a status byte with TRF, PAR and CMD on, 0x45 is not
// a status byte.
bool StatusByte(int c) { return (c & 0x60) == 0x60; }

int AskStatusRecord(PosnetStatus* status);

// The status after a command that changes the printer.
int WaitStatus(double seconds, int flags) {
  int status = 0;
  // The ENQs go out once. When the user chooses to wait on, the loop below listens again for
  // `seconds` without asking the printer anew.
  for (int i = 0; i < TypeRow().enqCount; ++i) {
    SetComTimeout(1);
    if (!WaitComWrite(kEnq, &status)) return -1;
  }
  int byte = -1;
  for (;;) {
    SetComTimeout(seconds);
    while (WaitComReceived(&status)) {
      const int c = ReadCom();
      if (StatusByte(c)) {
        byte = c;
        break;
      }
    }
    if (byte >= 0) break;
    ErrLogMessage(kLogText | kLogFlush, kLcAlarm, EnvFindString(MSGID(kMsgNoAnswer)));
    if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgNoAnswer), nullptr) == kKeyEsc) return -11;
  }
  if (TypeRow().lastStatusByte) {
    // With two ENQs sent there may be two answers, and the later one shows the newer state. The
    // time-out is set again after each byte, so reading ends when 0.2 s bring nothing more.
    SetComTimeout(0.2);
    while (WaitComReceived(&status)) {
      const int c = ReadCom();
      if (StatusByte(c)) byte = c;
      SetComTimeout(0.2);
    }
  }
  g_lastStatus = byte;
  const bool cmd = byte & kCmd, par = byte & kPar, trf = byte & kTrf;
  if (!cmd) ErrLogMessage(kLogText, kLcComRead, "CMD_off");
  const struct {
    int flag;
    bool met;
    const char* log;
    int code;
  } expectations[] = {{kExpectPar, par, "PAR_off", -12},
                      {kExpectNoPar, !par, "PAR_on", -13},
                      {kExpectTrf, trf, "TRF_off", -14},
                      {kExpectNoTrf, !trf, "TRF_on", -15}};
  int result = 0;
  // Every unmet expectation is logged, but the first in table order gives the code, and only with
  // CMD on. Where PAR on and TRF off are expected, 0x65 has both wrong: two log entries and -12;
  // 0x67 gives -15. With CMD off the reason for the refusal is asked for below, unless kAnyResult
  // is set. That gives the printer's positive error number, or -7 when it names none.
  for (const auto& e : expectations) {
    if (!(flags & e.flag) || e.met) continue;
    ErrLogMessage(kLogText, kLcComRead, e.log);
    if (cmd && result == 0) result = e.code;
  }
  if (result != 0) return result;
  if ((flags & kAnyResult) || cmd) return 0;
  // The printer says why it refused.
  if (Send(3, "0#s", true, false, "Getinf") != 0) return -1;
  PosnetStatus why{};
  const int rc = AskStatusRecord(&why);
  if (rc != 0) return rc;
  return why.lastError == 0 ? -7 : why.lastError;
}

// Reads the answer to "0#s", which the caller must have sent just before; nothing is sent here.
int AskStatusRecord(PosnetStatus* status) {
  std::string reply;
  const int rc = ReadReply(2, &reply);
  if (rc != 0) return rc;
  return posnet::ParseStatus(reply, status);
}

// Text lines of a header or a receipt end: each non-empty text, CR ended.
std::string TextLines(const char* const* texts, int count, int* lines) {
  std::string out;
  *lines = 0;
  for (int i = 0; i < count; ++i) {
    std::string t = texts[i] ? texts[i] : "";
    // A text of blanks is trimmed to nothing and skipped. `lines` counts the lines really put out,
    // because the begin and end commands give the printer that number ahead of the text: "Kasa 1",
    // "  " and "Sklep" give 2.
    t.erase(t.find_last_not_of(' ') + 1);
    if (t.empty()) continue;
    char line[48];
    std::snprintf(line, sizeof line, "%.40s\r", Printed(t.c_str()).c_str());
    out += line;
    ++*lines;
  }
  return out;
}

std::string Quantity(double q) {
  char text[32];
  std::snprintf(text, sizeof text, "%11.3f", q);
  return text;
}

// A price with up to four decimals, trailing zeros cut down to two, right
// aligned in 11 characters.
std::string LongPrice(double p) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", p);
  // Starts from four decimals: "2.5000" is cut to "2.500" and "2.50", where the point stands third
  // from the end and stops the loop. "2.3450" becomes "2.345" and "2.3456" stays whole.
  std::string s = text;
  while (s.size() > 3 && s.back() == '0' && s[s.size() - 3] != '.') s.pop_back();
  std::snprintf(text, sizeof text, "%11s", s.c_str());
  return text;
}

// ---- the operations ------------------------------------------------------------------------

int ReadClock(int* y, int* m, int* d, int* h, int* mi) {
  if (Send(3, "0#c", true, false, "Gettime") != 0) return -1;
  std::string reply;
  const int rc = ReadReply(2, &reply);
  if (rc != 0) return rc;
  int values[5];
  char tail[8] = {};
  // The literal 0 in the format stands between the last number and the check digits, so `tail`
  // holds the digits alone. A reply without them gives 5 and is accepted untested.
  const int n = std::sscanf(reply.c_str(), "1#C%d;%d;%d;%d;%d;0%7s", &values[0], &values[1], &values[2], &values[3],
                            &values[4], tail);
  if (n < 5) return -3;
  // Check digits after the text are tested.
  if (n == 6) {
    const std::string text = reply.substr(0, reply.size() - std::strlen(tail));
    // ReadReply took the 'P' off, but the printer's check covers it, so it is put back for the
    // sum. The outputs are written after this test, so a damaged reply leaves them unchanged.
    if (std::strlen(tail) != 2 || posnet::Check("P" + text) != tail) return -3;
  }
  *y = values[0], *m = values[1], *d = values[2], *h = values[3], *mi = values[4];
  return 0;
}

int ClockCheck(int* dateDiffers, int* minutes) {
  int y, m, d, h, mi;
  const int rc = ReadClock(&y, &m, &d, &h, &mi);
  if (rc != 0) return rc;
  // The printer gives the year in two digits, hence the % 100. `minutes` compares the times of day
  // alone and is positive when the printer is ahead: 10:05 against 9:50 gives 15, while 00:01
  // against 23:59 gives -1438, with the date differing.
  const platform::LocalTime now = platform::LocalNow();
  *dateDiffers = y == now.year % 100 && m == now.month && d == now.day ? 0 : -1;
  *minutes = (h * 60 + mi) - (now.hour * 60 + now.minute);
  return 0;
}

int Cancel() {
  for (;;) {
    int status = 0;
    SetComTimeout(1);
    if (!WaitComWrite(kCan, &status)) return -1;
    if (SendCommand("0$e", "Anul") != 0) return -1;
    // kAnyResult keeps WaitStatus from asking for the reason of a refusal. Its codes other than -1
    // and -11 are passed over, since the bits in g_lastStatus decide: CMD on and PAR off mean the
    // receipt is gone. Otherwise the user is asked, and the whole sequence from CAN on is
    // repeated.
    const int rc = WaitStatus(5, kAnyResult | kExpectNoPar);
    if (rc == -11 || rc == -1) return rc;
    if ((g_lastStatus & kCmd) && !(g_lastStatus & kPar)) return 0;
    ErrLogMessage(kLogText | kLogFlush, kLcAlarm, EnvFindString(MSGID(kMsgCancelAgain)));
    if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgCancelAgain), nullptr) == kKeyEsc) return -11;
  }
}

int Begin(int lineCount, const char* h1, const char* h2, const char* h3, const char* nip) {
  const char* texts[] = {h1, h2, h3};
  int lines = 0;
  const std::string body = TextLines(texts, 3, &lines);
  char command[400];
  const bool withNip = TypeRow().novitus && PosnetSettings.printBuyerNip == 'T' && nip && nip[0];
  // The NIP goes into the begin command when the type is a novitus one, the setting is on and a
  // NIP was given. The two extra parameters "0;1" and the NIP line after the texts must be added
  // or left out together.
  if (withNip)
    std::snprintf(command, sizeof command, "%d;%d;0;1%s%s%s\r", lineCount, lines, "$h", body.c_str(), nip);
  else
    std::snprintf(command, sizeof command, "%d;%d%s%s", lineCount, lines, "$h", body.c_str());
  if (SendCommand(command, "Trans") != 0) return -1;
  return WaitStatus(10, TypeRow().beginFlags);
}

int Item(long line, const char* name, double quantity, int letter, double price, double value) {
  char command[200];
  const std::string n = Printed(name);
  if (TypeRow().shortItems)
    std::snprintf(command, sizeof command, "%ld;%d%s%s\r%s\r%c/%s/", line, 0, "$l", n.c_str(), Quantity(quantity).c_str(),
                  letter, LongPrice(price).c_str());
  else
    std::snprintf(command, sizeof command, "%ld%s%s\r%s\r%c/", line, "$l", n.c_str(), Quantity(quantity).c_str(),
                  letter);
  std::string text = command;
  if (!TypeRow().shortItems) text += posnet::Amount(price);
  text += posnet::Amount(value);
  if (SendCommand(text, line == 0 ? "STORNO" : "Linia") != 0) return -1;
  return WaitStatus(10, kExpectPar);
}

void Report(int code);

int End(const char* terminal, const char* e1, const char* e2, const char* e3, double paid, double total,
        const char* nip) {
  const char* texts[] = {e1, e2, e3};
  int lines = 0;
  const std::string body = TextLines(texts, 3, &lines);
  const PosnetTypeRow& row = TypeRow();
  // The NIP command goes out before the end command. Its result is stored and shown here by
  // Report, but a failure does not stop the end, so the receipt can still be closed; the value
  // returned is that of the end command.
  if (row.novitus && PosnetSettings.printBuyerNip == 'T' && nip && nip[0]) {
    char command[80];
    std::snprintf(command, sizeof command, "100;1%s%s\r", "$z", nip);
    int rc = SendCommand(command, "Nipset");
    if (rc == 0) rc = WaitStatus(10, kExpectPar | kExpectNoTrf);
    Report(rc);
  }
  char command[400];
  if (row.shortItems)
    std::snprintf(command, sizeof command, "1;0;%d;0;%d;%d%s%s\r%s", lines, 0, PosnetSettings.shortSummary == 'T' ? 1 : 0,
                  "$e", terminal ? terminal : "", body.c_str());
  else if (row.novitus)
    std::snprintf(command, sizeof command, "1;%d;%d;0;%s%s\r%s", 0, lines, "$e", terminal ? terminal : "", body.c_str());
  else
    std::snprintf(command, sizeof command, "1;%d;%d;%s%s\r%s", 0, lines, "$e", terminal ? terminal : "", body.c_str());
  const std::string text = std::string(command) + posnet::Amount(paid) + posnet::Amount(total);
  if (SendCommand(text, "Akcept") != 0) return -1;
  // After the end PAR has to be off and TRF on. The long wait gives the printer 45 s before the
  // user is asked whether to go on waiting.
  return WaitStatus(45, kExpectNoPar | kExpectTrf);
}

int HeaderLines(const std::vector<const char*>& texts) {
  const std::string joined = TypeRow().novitus
                                 ? posnet::MarkedUpHeader(texts.data(), static_cast<int>(texts.size()))
                                 : posnet::JoinedHeader(texts.data(), static_cast<int>(texts.size()));
  // MarkedUpHeader builds the whole command with its counts, while JoinedHeader gives the text
  // alone, so "0$f" and the closing 0xFF are added here.
  const std::string command = TypeRow().novitus ? joined : "0$f" + joined + '\xFF';
  if (SendCommand(command, nullptr) != 0) return -1;
  return WaitStatus(10, 0);
}

int Display(int code, const std::string& text, const char* logName) {
  char command[128];
  std::snprintf(command, sizeof command, "%d$d%s", code, text.c_str());
  Send(3, command, true, false, logName);
  return WaitStatus(10, 0);
}

int DailyReport() {
  int differs = 0, minutes = 0;
  const int rc = ClockCheck(&differs, &minutes);
  if (rc != 0) return rc;
  // The report is not started when the clocks disagree: another date, or 30 minutes or more either
  // way, gives -4, while 29 minutes pass.
  if (differs != 0 || minutes >= 30 || minutes <= -30) return -4;
  const std::string today(get_cur_das(0), 8);
  char command[32];
  // The offsets skip the century: "20240517" gives 1;24;05;17#r.
  std::snprintf(command, sizeof command, "1;%.2s;%.2s;%.2s#r", today.c_str() + 2, today.c_str() + 4,
                today.c_str() + 6);
  if (SendCommand(command, "Dobowy") != 0) return -1;
  return WaitStatus(45, 0);
}

int Open() {
  if (OpenCom(RetailOptions.printerPort, 0, 7, 0, 3, 0, nullptr) != 0) return -9;
  ErrLogMessage(kLogFormat, kLcDrufisOpen, " %s, COM%i, Pr:%i", PrinterTypeName(), RetailOptions.printerPort,
                PosnetSettings.newProtocol == 'T' ? 1 : 0);
  return 0;
}

struct ErrorRow {
  int code;
  const char* text;
};
// Negative codes come from this driver, positive ones from the printer. The rows are searched from
// the top, so their order is free, but a doubled code would hide the later row. A code without a
// row is logged with its bare number and not shown to the user.
const ErrorRow kErrors[] = {
    {-18, "Operacja niemożliwa. Wykonaj raport dobowy."},
    {-14, "Nieoczekiwane niepowodzenie transakcji."},
    {-13, "Nieoczekiwany tryb transakcji w drukarce."},
    {-12, "Nieoczekiwany brak trybu transakcji w drukarce."},
    {-7, "Drukarka nie wykonała poprawnie ostatniego rozkazu, ale nie zwróciła numeru błędu."},
    {-4, "Niewłaściwy czas RTC drukarki."},
    {-3, "Błędna lub przekłamana odpowiedź."},
    {-2, "Brak odpowiedzi."},
    {-1, "Błąd nadawania: za długi stan XOFF"},
    {1, "1 - Nie zainicjowany zegar RTC"},
    {2, "2 - Błąd bajtu kontrolnego"},
    {3, "3 - Zła ilość parametrów"},
    {4, "4 - Błąd parametrów"},
    {5, "5 - Błąd operacji z zegarem czasu rzeczywistego"},
    {6, "6 - Błąd operacji z modułem fiskalnym"},
    {7, "7 - Błąd daty aktualna data jest wcześniejsza od ostatniego zapisu"},
    {8, "8 - Błąd operacji - niezerowe totalizery"},
    {9, "9 - Błąd operacji I/O (np. z mechanizmem drukującym)"},
    {10, "10 - Zmiana czasu przekracza dopuszczalny zakres"},
    {11, "11 - Zła ilość wartości PTU"},
    {12, "12 - Błędny nagłówek"},
    {13, "13 - Próba fiskalizacji sfiskalizowanego urządzenia"},
    {14, "14 - Próba przesłania do RAM nagłówka dla urządzenia sfiskalizowanego"},
    {15, "15 - Błąd w dodatkowych liniach nagłówka (np. za długie opisy)"},
    {16, "16 - Błędna nazwa (pusta lub za długa)"},
    {17, "17 - Błędne oznaczenie ilości (puste lub za długie)"},
    {18, "18 - Błędne oznaczenie stawki PTU (lub brak)"},
    {19, "19 - Błąd wartości cena (syntaktyka, zakres lub brak)"},
    {20, "20 - Błąd wartości brutto (syntaktyka, zakres lub brak)"},
    {21, "Sekwencja odebrana przez drukarkę przy włączonym trybie transakcji."},
    {22, "22 - Błąd operacji STORNO"},
    {23, "23 - Błędna liczba linii paragonu"},
    {24, "24 - Przepełnienie bufora drukarki"},
    {25, "25 - Błędny kod terminala"},
    {26, "26 - Błąd kwoty 'Wpłata'"},
    {27, "27 - Błędna suma całkowita 'Total'"},
    {28, "28 - Przepełnienie totalizera"},
    {29, "29 - Błąd zakonczenia nie otwartej transakcji"},
    {30, "30 - Błąd kwoty 'Wpłata'"},
    {31, "31 - Nadmiar dodawania"},
    {32, "32 - Wartość po odjęciu jest ujemna"},
    {33, "33 - Błąd napisu 'zmiana'"},
    {34, "34 - Błąd napisu 'kasjer'"},
    {35, "35 - Zerowy stan totalizerów"},
    {36, "36 - Już istnieje zapis o tej dacie"},
    {37, "37 - Operacja przerwana z klawiatury"},
    {38, "38 - Błąd nazwy"},
    {39, "39 - Błąd oznaczenia PTU"},
    {82, "Niedozwolony rozkaz."},
    {84, "Przekroczona liczba wysłanych napisów na wyświetlacz."},
};

// The result of an operation stored in the environment, then shown and
// logged.
void Report(int code) {
  // The code is stored first, success included, so a good operation clears an earlier error. -9 is
  // stored but gives no message here, and -11 is logged without a window, since the user chose to
  // stop.
  EnvCurrent()->fiscalPrinterError = code;
  if (code == 0 || code == -9 || code == -16) return;
  if (code == -11) {
    ErrLogMessage(kLogText | kLogFlush, kLcAlarm, "USER_ABORT");
    return;
  }
  // The printer's numbers of the online protocol have texts of their own.
  const char* text = code > 0 && posnet::online::InUse() ? posnet::online::ErrorText(code) : posnet::ErrorText(code);
  if (text[0]) {
    const std::string shown = Utf8ToCodePage(text);
    ErrLogMessage(kLogText | kLogFlush, kLcAlarm, shown.c_str());
    Alarm(shown.c_str());
    return;
  }
  ErrLogMessage(kLogError | kLogFormat, kErrUnknownCode, " %d", code);
}

}  // namespace

namespace posnet {

void ReportResult(int code) { Report(code); }

std::string Check(const std::string& text) {
  // XOR of the bytes, starting from 0xFF, as two capital hex digits. For "0#s", 30 ^ 23 ^ 73 is
  // 60, and with FF it gives "9F"; an empty text gives "FF".
  unsigned char c = 0xFF;
  for (unsigned char b : text) c ^= b;
  char out[4];
  std::snprintf(out, sizeof out, "%02X", c);
  return out;
}

std::string Amount(double value) {
  // Rounded to whole hundredths first, so 19.99 gives 1999 and not 1998. Whole amounts go without
  // decimals: 12 is "12/", 12.5 is "12.50/". The cast to unsigned needs a value of zero or more.
  const unsigned long n = static_cast<unsigned long>(std::llround(value * 100));
  char out[40];
  if (n % 100 == 0)
    std::snprintf(out, sizeof out, "%lu/", n / 100);
  else
    std::snprintf(out, sizeof out, "%lu.%02lu/", n / 100, n % 100);
  return out;
}

const char* ErrorText(int code) {
  for (const ErrorRow& e : kErrors)
    if (e.code == code) return e.text;
  return "";
}

std::string JoinedHeader(const char* const* texts, int count) {
  std::string joined;
  for (int i = 0; i < count; ++i) {
    if (!texts[i] || !texts[i][0]) continue;
    const std::string t = texts[i];
    // A text that does not fit is left out whole, and a shorter one after it can still get in. The
    // new text's CR is not counted, so the result can reach 206 characters.
    if (joined.size() + t.size() > 205) continue;
    joined += t + '\r';
  }
  for (char& c : joined) {
    if (c == '[') c = 0x0E;
    if (c == ']') c = 0x14;
  }
  return joined;
}

// Turns texts with marks in angle brackets into one command: the number of texts, the segment
// count of each, "#a", then for each text its alignment, style, attributes and segments.
// "<c><b>Sklep" alone gives 1;1#a1/1/8/Sklep and CR.
std::string MarkedUpHeader(const char* const* texts, int count) {
  constexpr int kMaxSegments = 4;
  std::string counts, body;
  int texted = 0;
  for (int i = 0; i < count; ++i) {
    if (!texts[i]) continue;
    const std::string t = NovitusText(texts[i]);
    char align = '0';
    int style = 0;
    struct Segment {
      char attribute;
      std::string text;
    };
    std::vector<Segment> segments;
    std::string run;
    char span = 0;
    // Closes the run collected so far as a segment. An empty run is dropped when it is plain
    // (attribute '8') but kept when it is marked, and plain runs lose their trailing blanks.
    auto flush = [&](char attribute, bool trim) {
      std::string s = run;
      if (trim) s.erase(s.find_last_not_of(' ') + 1);
      if (!s.empty() || attribute != '8') segments.push_back({attribute, s});
      run.clear();
    };
    for (std::size_t k = 0; k < t.size(); ++k) {
      const unsigned char c = static_cast<unsigned char>(t[k]);
      if (c != '<') {
        run.push_back(static_cast<char>(c));
        continue;
      }
      // One pair of brackets can hold several marks: <cb> sets alignment 1 and style bit 1.
      // Without a closing bracket the rest of the text is read as marks and not printed.
      for (++k; k < t.size() && t[k] != '>'; ++k) {
        const unsigned char a = static_cast<unsigned char>(t[k]);
        switch (a) {
          case 'c': align = '1'; break;
          case 'r': align = '2'; break;
          case 'b': style |= 1; break;
          case 'h': style |= 2; break;
          case 'w': style |= 4; break;
          case 'N': style |= 8; break;
          case 'H': style |= 16; break;
          case 'W': style |= 32; break;
          default:
            // These bytes mark a span. The first one closes the plain run and opens the span, the
            // same one again closes it, and a different one inside is passed over. "Ab <1>cd<1>
            // ef" gives the segments 8 "Ab", 1 "cd" and 8 " ef".
            if ((a >= '0' && a <= '9') || a < '0' || a >= 0x80) {
              if (!span) {
                flush('8', true);
                span = static_cast<char>(a);
              } else if (static_cast<char>(a) == span) {
                flush(span, false);
                span = 0;
              }
            }
        }
      }
    }
    if (span)
      flush(span, false);
    else
      flush('8', true);
    // Texts without a segment are not counted, so the number in front matches the bodies that
    // follow.
    if (segments.empty()) continue;
    // The attribute list has room for four segments: the rest of the text
    // goes into the fourth.
    if (static_cast<int>(segments.size()) > kMaxSegments) {
      for (std::size_t k = kMaxSegments; k < segments.size(); ++k) segments[kMaxSegments - 1].text += segments[k].text;
      segments.resize(kMaxSegments);
    }
    ++texted;
    counts += std::to_string(segments.size()) + ";";
    std::string attributes, parts;
    for (const Segment& s : segments) {
      attributes += s.attribute;
      attributes += '/';
      parts += s.text + '\r';
    }
    char head[16];
    std::snprintf(head, sizeof head, "%c/%i/", align, style);
    body += head + attributes + parts;
  }
  if (!counts.empty()) counts.pop_back();
  return std::to_string(texted) + ";" + counts + "#a" + body;
}

std::string NovitusText(const std::string& text) {
  // The bytes that stay as they are. Any other byte from 0x80 up becomes 0x7F, one for one, so the
  // length does not change.
  static const unsigned char kPolish[] = {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7,
                                          0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1};
  std::string out = text;
  for (char& ch : out) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) continue;
    if (std::memchr(kPolish, c, sizeof kPolish) == nullptr) ch = 0x7F;
  }
  return out;
}

int ParseStatus(const std::string& reply, PosnetStatus* s) {
  // "1#X" and nine integers, then '/'-separated fields: the rates, the
  // receipt count, the totals, the total of G, the cash and the number.
  for (int rates = 6; rates >= 1; --rates) {
    *s = PosnetStatus{};
    // Slots the reply says nothing about keep these values: with 4 rates, slots 4 and 5 stay 101.
    // The record is reset before the reply is tested, so after -3 the caller's earlier contents
    // are gone.
    for (int g = 0; g < 6; ++g) s->vatRates[g] = 101;
    s->vatRates[6] = 100;
    int v[9];
    int used = 0;
    // sscanf does not count %n, so 9 means that all the numbers were read and that `used` tells
    // where the fields begin.
    if (std::sscanf(reply.c_str(), "1#X%d;%d;%d;%d;%d;%d;%d;%d;%d%n", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                    &v[7], &v[8], &used) != 9)
      return -3;
    std::vector<std::string> fields;
    std::string rest = reply.substr(static_cast<std::size_t>(used));
    if (rest.empty() || rest[0] != ';') continue;
    rest.erase(0, 1);
    for (std::size_t at = 0;;) {
      const std::size_t slash = rest.find('/', at);
      fields.push_back(rest.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
      if (slash == std::string::npos) break;
      at = slash + 1;
    }
    // The number of rates is found from the count of fields: the rates, as many totals and 4 more.
    // 14 fields mean 5 rates, 15 mean 5 rates and check digits. The wanted counts are even and the
    // check makes them odd, so no two cases can be confused.
    const std::size_t wanted = static_cast<std::size_t>(rates * 2 + 4);
    std::string check;
    if (fields.size() == wanted + 1) {
      check = fields.back();
      fields.pop_back();
    }
    if (fields.size() != wanted) continue;
    if (!check.empty()) {
      const std::string text = reply.substr(0, reply.size() - check.size());
      if (check.size() != 2 || Check("P" + text) != check) return -3;
    }
    s->lastError = v[0];
    s->fiscalMode = v[1] != 0 ? 1 : 0;
    s->transactionMode = v[2];
    s->lastTransaction = v[3];
    s->amountFormat = v[4];
    s->ramResets = v[5];
    s->lastRecordYear = v[6];
    s->lastRecordMonth = v[7];
    s->lastRecordDay = v[8];
    std::size_t f = 0;
    // `f` walks the fields in the order of the reply, so these lines must not change places.
    for (int g = 0; g < rates; ++g) s->vatRates[g] = std::atof(fields[f++].c_str());
    s->fiscalReceipts = static_cast<uint32_t>(std::strtoul(fields[f++].c_str(), nullptr, 10));
    for (int g = 0; g < rates; ++g) s->vatTotals[g] = std::atof(fields[f++].c_str());
    s->vatTotals[6] = std::atof(fields[f++].c_str());
    s->cashInDrawer = std::atof(fields[f++].c_str());
    std::snprintf(s->uniqueNumber, sizeof s->uniqueNumber, "%.15s", fields[f].c_str());
    return 0;
  }
  return -3;
}

}  // namespace posnet

int PosnetDriver(int operation, ...) {
  va_list args;
  va_start(args, operation);
  // The operation number is in the low 12 bits; kPosnetQuiet is tested on the whole argument at
  // the end. The cases read their arguments before they choose between the two protocols, so
  // callers pass the same list to both.
  const int op = operation & 0xFFF;
  // The online protocol when the settings ask for it (operations 1 and 2
  // are the same on both).
  const bool online = op > 2 && posnet::online::InUse();
  namespace on = posnet::online;
  int rc = 0;
  switch (op) {
    case 1: rc = Open(); break;
    case 2:
      CloseCom();
      ErrLogMessage(kLogNoText, kLcDrufisClose, nullptr);
      break;
    case 4: {
      const int mode = va_arg(args, int);
      if (online) break;
      char command[16];
      std::snprintf(command, sizeof command, "%d#e", mode);
      rc = SendCommand(command, "Errmod");
      if (rc == 0) rc = WaitStatus(10, 0);
      break;
    }
    case 5: {
      int* differs = va_arg(args, int*);
      int* minutes = va_arg(args, int*);
      rc = online ? on::ClockCheck(differs, minutes) : ClockCheck(differs, minutes);
      break;
    }
    case 6:
      if (online) {
        rc = on::CashReport();
        break;
      }
      rc = SendCommand("0#t", nullptr);
      if (rc == 0) rc = WaitStatus(10, 0);
      break;
    case 7:
    case 8: {
      const double amount = va_arg(args, double);
      if (online) {
        rc = on::Cash(op == 8, amount);
        break;
      }
      rc = SendCommand(std::string(op == 7 ? "0#d" : "0#i") + posnet::Amount(amount), nullptr);
      if (rc == 0) rc = WaitStatus(10, 0);
      break;
    }
    case 10: rc = online ? on::Cancel() : Cancel(); break;
    case 11: {
      const char* terminal = va_arg(args, const char*);
      const char* e1 = va_arg(args, const char*);
      const char* e2 = va_arg(args, const char*);
      const char* e3 = va_arg(args, const char*);
      const double paid = va_arg(args, double);
      const double total = va_arg(args, double);
      const char* nip = va_arg(args, const char*);
      rc = online ? on::End(e1, e2, e3, paid, total, nip) : End(terminal, e1, e2, e3, paid, total, nip);
      break;
    }
    case 12: {
      // Read as long, so the caller must pass a long and not a plain int; with va_arg a wrong type
      // is undefined behaviour.
      const long line = va_arg(args, long);
      const char* name = va_arg(args, const char*);
      const double quantity = va_arg(args, double);
      const int letter = va_arg(args, int);
      const double price = va_arg(args, double);
      const double value = va_arg(args, double);
      rc = online ? on::Item(line, name, quantity, letter, price, value) : Item(line, name, quantity, letter, price, value);
      break;
    }
    case 13: {
      const int count = va_arg(args, int);
      const char* h1 = va_arg(args, const char*);
      const char* h2 = va_arg(args, const char*);
      const char* h3 = va_arg(args, const char*);
      const char* nip = va_arg(args, const char*);
      rc = online ? on::Begin(count, nip) : Begin(count, h1, h2, h3, nip);
      break;
    }
    case 14: {
      std::vector<const char*> texts;
      // The list ends at the first null pointer, so the caller must pass one last, and a null text
      // in the middle would cut off the rest.
      for (const char* t; (t = va_arg(args, const char*)) != nullptr;) texts.push_back(t);
      // Empty lines after the last text are not the user's: none is sent,
      // in any form of the header.
      while (!texts.empty() && std::strspn(texts.back(), " ") == std::strlen(texts.back())) texts.pop_back();
      rc = online ? on::HeaderLines(texts) : HeaderLines(texts);
      break;
    }
    case 15: {
      const char* t1 = va_arg(args, const char*);
      const char* t2 = va_arg(args, const char*);
      rc = online ? on::Display(t1, t2) : Display(2, Printed(t1) + "\n" + Printed(t2), "Disp");
      break;
    }
    case 16: {
      int v[5];
      for (int& x : v) x = va_arg(args, int);
      if (online) {
        rc = on::SetClock(v);
        break;
      }
      char command[48];
      // The year goes in two digits: 2024, 5, 17, 9, 35 gives 24;5;17;9;35;0$c.
      std::snprintf(command, sizeof command, "%02d;%d;%d;%d;%d;0$c", v[0] % 100, v[1], v[2], v[3], v[4]);
      SendCommand(command, "Settime");
      rc = WaitStatus(10, 0);
      break;
    }
    case 17: {
      int* v[5];
      for (int*& x : v) x = va_arg(args, int*);
      rc = online ? on::ReadClock(v) : ReadClock(v[0], v[1], v[2], v[3], v[4]);
      break;
    }
    case 18: {
      PosnetStatus* status = va_arg(args, PosnetStatus*);
      if (online) {
        rc = on::Status(status);
        break;
      }
      rc = Send(3, "0#s", true, false, "GETINFO");
      if (rc == 0) rc = AskStatusRecord(status);
      break;
    }
    case 19: rc = online ? on::DisplayClock() : Display(3, "", "Dtm"); break;
    case 20: rc = online ? on::Drawer() : Display(1, "", "Szuf"); break;
    case 21: rc = online ? on::DailyReport() : DailyReport(); break;
    case 22: {
      const char* text = va_arg(args, const char*);
      const int line = va_arg(args, int);
      rc = online ? on::DisplayLine(text, line) : Display(line == 0 ? 101 : 102, Printed(text) + "\r", "Dspl");
      break;
    }
    default: break;
  }
  va_end(args);
  // With kPosnetQuiet the code is neither shown nor stored in the environment, so the caller must
  // look at the return value. The NIP step inside End reports on its own even then.
  if (!(operation & kPosnetQuiet)) Report(rc);
  return rc;
}
