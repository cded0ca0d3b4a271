// The POSNET online protocol (see posnet_online.h).
#include "modules/retail/printers/posnet/posnet_online.h"

#include <cmath>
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
#include "env/text/msgtab.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/posnet/posnet_driver.h"
#include "platform/clock.h"
#include "platform/keys.h"

namespace posnet::online {

namespace {

// The kMsg numbers go through MSGID, both to the question window and to the log text; the kLog
// numbers are passed to ErrLogMessage directly.
enum : unsigned {
  kMsgNoAnswer = 30,     // "Drukarka nie odpowiada. Czekać dalej ?"
  kMsgCancelAgain = 31,  // "Anulowanie paragonu nie powiodło się. Powtórzyć ?"
  kLogReplyTooLong = 118,
  kLogCommandTooLong = 119,
};
constexpr char kStx = 0x02, kEtx = 0x03, kTab = '\t';
constexpr int kEpson = 10, kNovitus = 13, kOnline = 12;

// The whole number of an amount in grosze, as a text.
std::string Grosze(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld", std::llround(value * 100));
  return text;
}

// Returns 0 or -1. Clearing the buffer first drops bytes left over from an earlier exchange, for
// example after a reply given up as too long, so that ReadReply does not take them for the answer
// to this command.
int Send(const std::string& text) {
  ClearComBuffer();
  SetComTimeout(1);
  int status = 0;
  for (unsigned char c : Frame(text))
    if (!WaitComWrite(c, &status)) return -1;
  return 0;
}

// The reply's text (without the frame and its CRC); 0, the printer's error
// number after '?' in the first field, or the driver's code.
int ReadReply(std::size_t room, std::string* reply) {
  reply->clear();
  int status = 0;
  for (;;) {
    SetComTimeout(5);
    bool started = false;
    // Bytes before STX are skipped. On a timeout the user may go on waiting; the command is not
    // sent again, so the printer cannot carry it out twice.
    while (WaitComReceived(&status))
      if (ReadCom() == kStx) {
        started = true;
        break;
      }
    if (started) break;
    ErrLogMessage(kLogText | kLogFlush, kLcAlarm, EnvFindString(MSGID(kMsgNoAnswer)));
    if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgNoAnswer), nullptr) == kKeyEsc) return -11;
  }
  std::string text;
  for (;;) {
    // Once a frame has started, silence is an error at once, without a question to the user.
    if (!WaitComReceived(&status)) return -2;
    const int c = ReadCom();
    if (c == kEtx) break;
    if (text.size() + 1 > room - 1) {
      ErrLogMessage(kLogText, kLogReplyTooLong, text.substr(0, 300).c_str());
      return -16;
    }
    text.push_back(static_cast<char>(c));
  }
  // The tail is '#' and four hexadecimal digits, five bytes in all; a shorter text cannot hold it,
  // and the check also keeps the subtractions below from wrapping.
  if (text.size() < 5) return -17;
  const std::string digits = text.substr(text.size() - 4);
  text.erase(text.size() - 5);
  char expected[8];
  std::snprintf(expected, sizeof expected, "%04X", Crc(text));
  if (digits != expected) return -17;
  *reply = text;
  // The reply is already stored here, so the caller has its text even when an error number is
  // returned. "trinit\t?2031\t" gives 2031; with a three-digit number atoi stops at the tab that
  // follows.
  const std::size_t tab = text.find(kTab);
  if (tab != std::string::npos && tab + 1 < text.size() && text[tab + 1] == '?')
    return std::atoi(text.substr(tab + 2, 4).c_str());
  return 0;
}

// One command and its reply. The room limits the reply, not the command; without a reply pointer
// the text is dropped and only the result counts.
int Exchange(const std::string& command, std::size_t room, std::string* reply = nullptr) {
  std::string ignored;
  if (Send(command) != 0) return -1;
  return ReadReply(room, reply ? reply : &ignored);
}

// The value of field c1 c2 of a reply: 0, or -5 when it is missing.
int Field(const std::string& reply, const char* code, std::string* value) {
  // The tab is part of the key, so the same two letters inside a value do not match. In
  // "\tfsT\tnuABC\t" the code "nu" gives "ABC". An empty value still counts as present.
  const std::string key = std::string(1, kTab) + code;
  const std::size_t at = reply.find(key);
  if (at == std::string::npos) return -5;
  const std::size_t from = at + key.size();
  const std::size_t end = reply.find(kTab, from);
  *value = reply.substr(from, end == std::string::npos ? std::string::npos : end - from);
  return 0;
}

// The output is written only on success. Both "23,00" and "23.00" give 23.
int NumberField(const std::string& reply, const char* code, double* out) {
  std::string v;
  if (const int rc = Field(reply, code, &v); rc != 0) return rc;
  // An empty text has to be refused here: strtod would return 0 with nothing left over, and it
  // would pass for a number.
  if (v.empty() || v.size() >= 50) return -3;
  for (char& c : v)
    if (c == ',') c = '.';
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  if (!end || *end) return -3;
  *out = d;
  return 0;
}

int YesNoField(const std::string& reply, const char* code, int* out) {
  std::string v;
  if (const int rc = Field(reply, code, &v); rc != 0) return rc;
  if (v.size() != 1) return -3;
  if (std::strchr("0Nn", v[0])) *out = 0;
  else if (std::strchr("1TYty", v[0])) *out = 1;
  else return -3;
  return 0;
}

// "da": year, month, day, hour and minute of a 16-character value.
int DateTimeField(const std::string& reply, int values[5]) {
  std::string v;
  if (const int rc = Field(reply, "da", &v); rc != 0) return rc;
  if (v.size() != 16) return -3;
  values[0] = std::atoi(v.substr(0, 4).c_str());
  values[1] = std::atoi(v.substr(5, 2).c_str());
  values[2] = std::atoi(v.substr(8, 2).c_str());
  values[3] = std::atoi(v.substr(11, 2).c_str());
  values[4] = std::atoi(v.substr(14, 2).c_str());
  return 0;
}

// Begin and End both ask this, so a null or empty NIP, or the setting switched off, sends no NIP
// command in either.
bool PrintsNip(const char* nip) { return PosnetSettings.printBuyerNip == 'T' && nip && nip[0]; }

}  // namespace

bool InUse() {
  const int type = RetailOptions.printerType;
  return PosnetSettings.newProtocol == 'T' && type != kEpson && type != kNovitus;
}

// CRC-16 with a zero start value, high bit first: "123456789" gives 31C3 and an empty text 0000.
unsigned Crc(const std::string& text) {
  // The table of the polynomial 0x1021, built once.
  static const auto table = [] {
    std::vector<unsigned> t(256);
    for (unsigned i = 0; i < 256; ++i) {
      unsigned c = i << 8;
      // Bits above the sixteenth pile up during the shifts, but only bit 15 is tested and the mask
      // below removes the rest.
      for (int b = 0; b < 8; ++b) c = (c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1;
      t[i] = c & 0xFFFF;
    }
    return t;
  }();
  unsigned crc = 0;
  for (unsigned char b : text) crc = ((crc << 8) ^ table[((crc >> 8) ^ b) & 0xFF]) & 0xFFFF;
  return crc;
}

// The CRC covers the text alone, without STX, '#' or ETX; ReadReply checks replies the same way.
std::string Frame(const std::string& text) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", Crc(text));
  return std::string(1, kStx) + text + "#" + digits + std::string(1, kEtx);
}

// Turns <...> tags into '&' codes. A digit opens a span and the same digit closes it; "<1c>ABC<1>"
// becomes "&1&cABC&c&1" and a newline. Style letters map one to one except w, which is written as
// b.
std::string MarkedUpText(const std::string& text) {
  std::string out;
  char span = 0;              // the digit of the open span, 0 for none
  std::vector<char> styles;   // remembered inside the span
  // Repeats the remembered styles in reverse order, so the last one opened is closed first, and
  // then the digit. It must run only with a span open.
  auto closeSpan = [&] {
    for (auto it = styles.rbegin(); it != styles.rend(); ++it) out += std::string("&") + *it;
    styles.clear();
    out += std::string("&") + span;
    span = 0;
  };
  bool inTag = false, digitInTag = false;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!inTag) {
      if (c == '<') {
        inTag = true;
        digitInTag = false;
      } else {
        out += c;
        // '&' introduces a code in the output, so a literal one is doubled.
        if (c == '&') out += '&';
      }
      continue;
    }
    if (c == '>') {
      inTag = false;
      continue;
    }
    static const std::string kStyles = "chwuiNH";
    static const std::string kWritten = "chbuiNH";
    if (const std::size_t s = kStyles.find(c); s != std::string::npos) {
      out += std::string("&") + kWritten[s];
      // Only styles that follow a digit in the same tag are closed with the span. One without a
      // digit, as in "<c>", is written once and needs its own closing tag.
      if (digitInTag) styles.push_back(kWritten[s]);
    } else if ((c >= '0' && c <= '9') || u < '0' || u >= 0x80) {
      digitInTag = true;
      if (!span) {
        out += std::string("&") + c;
        span = c;
      } else if (c == span) {
        closeSpan();
      }
    }
  }
  // A span still open at the end of the text is closed here, so it does not run on into the next
  // header line.
  if (span) closeSpan();
  return out + "\n";
}

const char* ErrorText(int code) {
  struct Row {
    int code;
    const char* text;
  };
  static const Row kRows[] = {
      {3, "Błąd konwersji pola lub przekroczony zakres danych."},
      {484, "Minął czas pracy kasy, sprzedaż zablokowana."},
      {2004, "Brak aktywnych stawek VAT."},
      {2031, "Błąd pola NIP."},
      {2035, "Niezerowe totalizery."},
      {2057, "Przekroczony rozmiar lub przekroczona liczba znakow formatujących."},
      {2808, "Błąd weryfikacji wartości wpłaconych form płatności."},
  };
  for (const Row& r : kRows)
    if (r.code == code) return r.text;
  return "";
}

// Null entries in values are skipped, and nothing is written unless the whole reply was read.
int ReadClock(int* values[5]) {
  std::string reply;
  if (const int rc = Exchange("rtcget\t", 100, &reply); rc != 0) return rc;
  int v[5];
  if (const int rc = DateTimeField(reply, v); rc != 0) return rc;
  for (int i = 0; i < 5; ++i)
    if (values[i]) *values[i] = v[i];
  return 0;
}

// The date flag is -1 when the dates differ. The minutes are the printer's time less the
// computer's: 14:05 against 13:50 gives 60 + 5 - 50 = 15. They ignore the date, so they mean
// little when the flag is set.
int ClockCheck(int* dateDiffers, int* minutes) {
  int y, m, d, h, mi;
  int* v[5] = {&y, &m, &d, &h, &mi};
  if (const int rc = ReadClock(v); rc != 0) return rc;
  const platform::LocalTime now = platform::LocalNow();
  *dateDiffers = y == now.year && m == now.month && d == now.day ? 0 : -1;
  *minutes = (h - now.hour) * 60 + mi - now.minute;
  return 0;
}

int CashReport() { return Exchange("cashstaterep\t", 100); }

int Cash(bool in, double amount) { return Exchange("cash\tkw" + Grosze(amount) + "\twp" + (in ? "T" : "N") + "\t", 100); }

// Repeats until the printer accepts or the user presses Esc. It calls Send and ReadReply itself
// because a failed write ends it at once, while a bad reply is reported and leads to the question.
int Cancel() {
  for (;;) {
    if (Send("prncancel\t") != 0) return -1;
    std::string reply;
    const int rc = ReadReply(100, &reply);
    if (rc == 0) return 0;
    ReportResult(rc);
    ErrLogMessage(kLogText | kLogFlush, kLcAlarm, EnvFindString(MSGID(kMsgCancelAgain)));
    if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgCancelAgain), nullptr) == kKeyEsc) return -11;
  }
}

// The NIP is sent only after the transaction has opened, and its failure becomes the result.
int Begin(int lineCount, const char* nip) {
  const int rc = Exchange("trinit\tbm" + std::to_string(lineCount > 0 ? 1 : 0) + "\t", 100);
  if (rc != 0 || !PrintsNip(nip)) return rc;
  return Exchange(std::string("trnipset\tni") + nip + "\t", 300);
}

int Item(long line, const char* name, double quantity, int letter, double price, double value) {
  char q[32];
  std::snprintf(q, sizeof q, "%.3f", quantity);
  const std::string text = std::string("trline\t") + (line == 0 ? "st1\t" : "") + "na" + (name ? name : "") + "\tvt" +
                           std::to_string(letter - 'A') + "\tpr" + Grosze(price) + "\twa" + Grosze(value) + "\til" + q +
                           "\t";
  return Exchange(text, 300);
}

// For 50.00 paid on 42.30 it sends a payment of 5000, change of 770, and then trend with to4230
// and fp5000. Apart from the NIP, whose failure is only reported, the first failing command ends
// the sequence and trend is not sent.
int End(const char* e1, const char* e2, const char* e3, double paid, double total, const char* nip) {
  if (PrintsNip(nip)) ReportResult(Exchange(std::string("trnipset\tni") + nip + "\t", 300));
  int rc = Exchange(std::string("ftrinfoset\tlb0\ttx") + (e1 ? e1 : "") + "\n" + (e2 ? e2 : "") + "\n" + (e3 ? e3 : "") +
                        "\t",
                    100);
  if (rc != 0) return rc;
  if (paid != 0) {
    rc = Exchange("trpayment\tty0\twa" + Grosze(paid) + "\tre0\t", 100);
    if (rc != 0) return rc;
    // Removes binary noise from the subtraction, so that equal amounts do not produce a change
    // entry.
    const double change = std::round((paid - total) * 1e6) / 1e6;
    if (change != 0) {
      rc = Exchange("trpayment\tty0\twa" + Grosze(change) + "\tre1\t", 100);
      if (rc != 0) return rc;
    }
  }
  return Exchange("trend\tto" + Grosze(total) + "\tfp" + Grosze(paid) + "\t", 100);
}

int HeaderLines(const std::vector<const char*>& texts) {
  int rc = 0;
  if (RetailOptions.printerType == kOnline) {
    std::string command = "hdrset\ttx";
    for (std::size_t i = 0; i < texts.size(); ++i) {
      std::string t = MarkedUpText(texts[i] ? texts[i] : "");
      // The last line loses its newline because the tab that ends the field follows it.
      if (i + 1 == texts.size())
        while (!t.empty() && t.back() == '\n') t.pop_back();
      command += t;
    }
    rc = Exchange(command + "\tpr1\t", 1000);
  } else {
    std::string command = "hdrset\ttx";
    for (const char* t : texts) command += std::string(t ? t : "") + "\n";
    // The newline after the last text is replaced by the closing tab; with no texts there is none
    // to replace.
    if (!texts.empty()) command.back() = kTab;
    else command += kTab;
    // Framing adds seven bytes: STX, '#', four digits and ETX.
    if (command.size() + 7 > 600) {
      ErrLogMessage(kLogText, kLogCommandTooLong, command.substr(0, 300).c_str());
      return -16;
    }
    rc = Exchange(command, 600);
  }
  return rc == 2035 ? -18 : rc;
}

int Display(const char* t1, const char* t2) {
  return Exchange(std::string("dsptxt\tid1\tst") + (t1 ? t1 : "") + "\n" + (t2 ? t2 : "") + "\t", 300);
}

int SetClock(const int v[5]) {
  char command[64];
  std::snprintf(command, sizeof command, "rtcset\tda%04d-%02d-%02d;%02d:%02d\t", v[0], v[1], v[2], v[3], v[4]);
  return Exchange(command, 100);
}

// Collects the record from four queries. Every step runs only while rc is 0, so the first failure
// is the one returned, with the fields read so far left filled. The values set at the start are
// not read from the printer.
int Status(PosnetStatus* s) {
  s->lastError = -1;
  s->lastTransaction = -1;
  s->amountFormat = 1;
  s->lastRecordYear = -1;
  s->cashInDrawer = 4294967295.0;
  std::string reply;
  int rc = Exchange("scomm\t", 300, &reply);
  if (rc == 0) rc = YesNoField(reply, "fs", &s->fiscalMode);
  if (rc == 0) {
    std::string unique;
    rc = Field(reply, "nu", &unique);
    std::snprintf(s->uniqueNumber, sizeof s->uniqueNumber, "%.12s", unique.c_str());
  }
  double d = 0;
  if (rc == 0) rc = Exchange("strns\t", 300, &reply);
  if (rc == 0 && (rc = NumberField(reply, "to", &d)) == 0) s->transactionMode = static_cast<int>(d);
  if (rc == 0) rc = Exchange("sfsk\t", 300, &reply);
  if (rc == 0 && (rc = NumberField(reply, "cl", &d)) == 0) s->ramResets = static_cast<int>(d);
  const char* const rates[] = {"va", "vb", "vc", "vd", "ve", "vf", "vg"};
  // The rates come from the sfsk reply and must be read before the next exchange overwrites it.
  for (int i = 0; i < 7 && rc == 0; ++i) rc = NumberField(reply, rates[i], &s->vatRates[i]);
  if (rc == 0) rc = Exchange("stot\t", 300, &reply);
  const char* const totals[] = {"pa", "pb", "pc", "pd", "pe", "pf", "pg"};
  for (int i = 0; i < 7 && rc == 0; ++i) rc = NumberField(reply, totals[i], &s->vatTotals[i]);
  if (rc == 0 && (rc = NumberField(reply, "pn", &d)) == 0) s->fiscalReceipts = static_cast<uint32_t>(d);
  if (rc != 0) return rc;
  // The totals arrive in grosze: 123456 becomes 1234.56. The rates are left as received.
  for (double& t : s->vatTotals) t /= 100;
  return 0;
}

int DisplayClock() { return Exchange("dspcmd\tid1\tst2\t", 100); }

int Drawer() { return Exchange("opendrwr\t", 100); }

int DailyReport() {
  int differs = 0, minutes = 0;
  if (const int rc = ClockCheck(&differs, &minutes); rc != 0) return rc;
  // The report is dated from the computer's clock below, so it is refused with -4 if the printer
  // shows another date or is 30 minutes or more away.
  if (differs != 0 || minutes >= 30 || minutes <= -30) return -4;
  // Eight characters in the order YYYYMMDD, cut below into YYYY-MM-DD.
  const std::string today(get_cur_das(0), 8);
  return Exchange("dailyrep\tda" + today.substr(0, 4) + "-" + today.substr(4, 2) + "-" + today.substr(6, 2) + "\t", 100);
}

int DisplayLine(const char* text, int line) {
  return Exchange("dsptxtline\tid1\tno" + std::to_string(line & 3) + "\tln" + (text ? text : "") + "\t", 300);
}

}  // namespace posnet::online
