// The TP-Line printer driver (see tpline_driver.h).
#include "modules/retail/printers/tpline/tpline_driver.h"

#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "env/io/serial.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"

namespace {

constexpr char kEsc = 0x1B;
constexpr double kQuantityLimit = 100000, kPriceLimit = 100000000;
// Kept apart from -1 so that a caller can tell a port that did not open from an exchange that
// failed.
enum : int { kNoPort = -9 };

// The records the printer sends back, with their whole lengths (the record
// number and the check included).
struct RecordRow {
  int record;
  int length;
};
// A length must match what the printer sends: one too long makes Exchange wait for a byte that
// never comes and return -1. The 0x53 record, for example, is its number, three date bytes, the
// weekday, three time bytes and the check, 9 in all.
constexpr RecordRow kRecords[] = {{0x50, 3},  {0x51, 5}, {0x52, 3},  {0x53, 9},  {0x54, 12},
                                  {0x55, 15}, {0x59, 12}, {0x60, 3}, {0x65, 12}, {0x66, 8}};
// 0 means that the record has no reply beyond the acknowledgement; Exchange then ends there.
int RecordLength(int record) {
  for (const RecordRow& r : kRecords)
    if (r.record == record) return r.length;
  return 0;
}

// The record number of each operation from 3 on that has no parameters of
// its own.
struct PlainRow {
  int operation;
  int record;
};
// Operations 9 and 19 to 26 carry parameters and are built in the switch of TpLineDriver. A new
// read command needs its row here, its length in kRecords and its case in RecordLines; without the
// length its record is not read, without the case its window is empty.
constexpr PlainRow kPlain[] = {{3, 0x85},  {4, 0x81},  {5, 0x80},  {6, 0x66},  {7, 0x65},  {8, 0x60},
                               {10, 0x55}, {11, 0x54}, {12, 0x53}, {13, 0x52}, {14, 0x38}, {15, 0x50},
                               {16, 0x51}, {17, 0x36}, {18, 0x30}};

// The remainder keeps the text to two digits and so to one packed byte: 2031 gives "31" and then
// 0x31. The value must not be negative, because Packed takes every character for a digit.
std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return tpline::Packed(text);
}

// The record of a read command shown in its window until a key.
void ShowRecord(const std::string& record) {
  const int window = DefineRaportoweWindow(2, 0, 25, 80, "FUNKCJE drukarki TP Line", nullptr, 0, 0);
  // Without a window the record is dropped, and the exchange still counts as done.
  if (window < 0) return;
  w4activate(window);
  int row = 0;
  for (const std::string& line : tpline::RecordLines(record)) w4(row++, 1, line.c_str());
  g4char();
  w4deactivate(window);
  w4close(window);
}

// The frame sent (the input cleared, 2 s for the whole frame), the
// acknowledgement read and, for a read command, the record and its window.
int Exchange(const std::string& frame) {
  // Bytes left over from an earlier exchange would otherwise be read as this frame's
  // acknowledgement.
  ClearComBuffer();
  SetComTimeout(2);
  int status = 0;
  // A failed write only stops the sending; the result is decided by the reads below, which give -1
  // when no acknowledgement arrives.
  for (unsigned char c : frame)
    if (!WaitComWrite(c, &status)) break;
  auto readByte = [&](int* byte) {
    // Set again before every byte, so a long record is not held to the time limit set for sending
    // the frame.
    SetComTimeout(2);
    if (!WaitComReceived(&status)) return false;
    *byte = ReadCom() & 0xFF;
    return true;
  };
  // All three bytes are taken before any is judged, so that a record that follows starts at its
  // own first byte. Only the middle one, the error code, is looked at.
  int ack[3];
  for (int& b : ack)
    if (!readByte(&b)) return -1;
  // Frame puts the record number third, after ESC and 'C'. The unsigned cast matters from 0x80 up:
  // where char is signed, 0x85 would become negative, match no row and print as ffffff85.
  const int record = static_cast<unsigned char>(frame[2]);
  if (ack[1] != 0) {
    char number[32], error[160];
    std::snprintf(number, sizeof number, "Numer rekordu = %02x", record);
    // ErrorText gives UTF-8, so the whole line is converted once, just before it is shown.
    std::snprintf(error, sizeof error, "Błąd %d - %s.", ack[1], tpline::ErrorText(ack[1]).c_str());
    MessageWindow(kMwTitle, number, Utf8ToCodePage(error).c_str(), nullptr);
    return -1;
  }
  const int length = RecordLength(record);
  if (length == 0) return 0;
  std::string reply;
  for (int i = 0; i < length; ++i) {
    int b = 0;
    if (!readByte(&b)) return -1;
    reply.push_back(static_cast<char>(b));
  }
  ShowRecord(reply);
  return 0;
}

}  // namespace

namespace tpline {

std::string Frame(int record, const std::string& parameters) {
  std::string frame{kEsc, 'C', static_cast<char>(record)};
  frame += parameters;
  // The position counts from 0 at the ESC. Record 0x50 without parameters sums (27+0) + (67+1) +
  // (80+2) = 177, so its check byte is 0xB1.
  unsigned sum = 0;
  for (std::size_t i = 0; i < frame.size(); ++i) sum += static_cast<unsigned char>(frame[i]) + i;
  frame += static_cast<char>(sum & 0xFF);
  return frame;
}

// "123" becomes "0123" and then the bytes 0x01 0x23. The characters are not checked, so the caller
// must pass digits only.
std::string Packed(const std::string& digits) {
  std::string d = digits.size() % 2 ? "0" + digits : digits;
  std::string out;
  for (std::size_t i = 0; i < d.size(); i += 2)
    out.push_back(static_cast<char>((d[i] - '0') << 4 | (d[i + 1] - '0')));
  return out;
}

// An empty string is a clear sign of refusal, because a real frame has at least ESC, 'C', the
// record number and the check. Both limits are exclusive: a quantity of exactly 100000 is already
// refused.
std::string ItemFrame(double quantity, double price, char letter, const std::string& name, const char** refusal) {
  if (refusal) *refusal = nullptr;
  if (quantity >= kQuantityLimit) {
    if (refusal) *refusal = "Przekroczona maksymalna ilość !"_cp;
    return {};
  }
  // Ten digits each: the quantity in thousandths, the price in grosze; a
  // price from 100000000 on would need eleven and be cut in the frame.
  if (price >= kPriceLimit) {
    if (refusal) *refusal = "Błąd ceny"_cp;
    return {};
  }
  char digits[32];
  // A quantity of 1.5 becomes 1500, "0000001500" and the five bytes 00 00 00 15 00. Rounding is
  // needed because a product such as 19.99 * 100 can fall just under 1999, and plain truncation
  // would lose a unit.
  std::snprintf(digits, sizeof digits, "%010lld", std::llround(quantity * 1000));
  std::string parameters = Packed(digits);
  std::snprintf(digits, sizeof digits, "%010lld", std::llround(price * 100));
  parameters += Packed(digits);
  // 64 is the code just before 'A', so 'A' gives 1, 'B' gives 2 and so on; 'Z' is the exception
  // and gives 0.
  parameters += static_cast<char>(letter == 'Z' ? 0 : letter - 64);
  parameters += '\x01';
  // Without a NUL, find returns npos and the minimum falls to 24; a shorter name is taken whole.
  // The length sent after it is packed decimal, so 24 characters are announced as 0x24, not 0x18.
  std::string n = name.substr(0, std::min<std::size_t>(name.find('\0'), 24));
  parameters += TwoDigits(static_cast<int>(n.size()));
  parameters += n;
  return Frame(0x31, parameters);
}

// iso_encoding gives 7 for Sunday, where c_encoding would give 0. A two-digit year also works for
// 2000 to 2099: the Gregorian calendar repeats its weekdays every 400 years, so the year 31 has
// those of 2031.
int Weekday(int year, int month, int day) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  return static_cast<int>(std::chrono::weekday(sys_days(date)).iso_encoding());
}

std::string ErrorText(int code) {
  struct Row {
    int code;
    const char* text;
  };
  // The texts are UTF-8 and the caller converts them. A code without a row falls through to the
  // general text at the end.
  static const Row kRows[] = {
      {1, "niepoprawny numer funkcji"},
      {2, "niepoprawny rekord"},
      {3, "błąd sumy kontrolnej w czasie transmisji"},
      {4, "niepoprawna kolejność operacji"},
      {5, "za duża kwota"},
      {6, "próba zmiany czasu ponad 30 minut"},
      {7, "niepoprawna operacja"},
      {8, "próba cofnięcia daty po fiskalizacji kasy"},
      {9, "operacja dozwolona tylko w trybie serwisowym"},
      {10, "błąd podczas programowania numeru fabrycznego"},
      {11, "błąd podczas programowania numeru unikatowego"},
      {12, "błąd podczas programowania NIP"},
      {14, "drufis pracuje w trybie tylko odczyt"},
      {16, "niedozwolona operacja tylko w trybie fiskalnym"},
      {17, "niedozwolona operacja w trybie niefiskalnym"},
      {19, "niepoprawna grupa podatkowa"},
      {21, "niemożliwe wpisanie elementu do bazy towarowej"},
      {22, "niepoprawna data podana dla raportu fiskalnego"},
      {30, "więcej niż 255 pozycji na paragonie"},
      {32, "brak papieru w drukarce"},
      {33, "podniesiona głowica w jednym z mechanizmów"},
      {34, "przekroczona temperatura jednej z głowic"},
      {35, "wystąpił time-out drukarki, znaków nie wysłano"},
      {36, "błąd na linii ERROR drukarki nie kasuje się"},
      {37, "niedozwolona operacja w trybie serwisowym"},
      {38, "nieprawidłowa data"},
      {39, "niedozwolony znak w buforze drukarki"},
      {40, "błąd przechowywania stanu drukarki"},
      {41, "nieprawidłowy stan linii BUSY"},
      {42, "błąd transmisji do drukarki"},
      {43, "nie zakonczono drukowania linii"},
      {50, "awaria sprzętowa"},
      {51, "błąd w czasie programowania pamięci fiskalnej"},
      {52, "błąd sumy kontrolnej pamięci RAM"},
      {53, "odłączony wyświetlacz LCD"},
      {54, "błąd testowania pamięci towarowej"},
      {55, "błąd sumy kontrolnej bazy towarowej"},
      {60, "koniec pamięci fiskalnej"},
      {61, "koniec przestrzeni na stawki podatkowe"},
      {62, "próba zerowania RAM więcej niż 200 razy"},
      {63, "błąd sumy kontrolnej pamięci fiskalnej"},
  };
  for (const Row& r : kRows)
    if (r.code == code) return r.text;
  return "inny błąd";
}

// Byte 0 selects the layout, and each case reads its data at fixed positions from byte 1 on.
std::vector<std::string> RecordLines(const std::string& record) {
  std::vector<std::string> lines;
  if (record.empty()) return lines;
  // A byte past the end reads as 0, so a short record shows zeros instead of reading outside the
  // string.
  auto d = [&](int i) { return i < static_cast<int>(record.size()) ? static_cast<unsigned char>(record[i]) : 0; };
  // Packed decimal printed with %02x shows its own digits: the byte 0x23 appears as 23. At most
  // six positions fit in v; a format may use fewer, and the arguments left over are ignored.
  auto hex = [&](const char* format, std::initializer_list<int> bytes) {
    char text[160];
    int v[6] = {};
    int n = 0;
    for (int b : bytes) v[n++] = d(b);
    std::snprintf(text, sizeof text, format, v[0], v[1], v[2], v[3], v[4], v[5]);
    return std::string(text);
  };
  auto bit = [&](int byte, int b) { return (d(byte) >> b & 1) != 0; };
  // substr shortens a count that runs past the end but throws when the start lies past it.
  // Starting at 1 is allowed because an empty record has already returned.
  auto text = [&](int from, int count) { return record.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count)); };
  switch (d(0)) {
    case 0x50:
      // Bit 3 decides whether there is an error at all; while it is clear the other bits are not
      // looked at.
      if (!bit(1, 3)) {
        lines.push_back("Drukarka: bez błędów.");
        break;
      }
      lines.push_back("Drukarka: błędy.");
      if (bit(1, 0)) lines.push_back("Brak papieru.");
      if (bit(1, 1)) lines.push_back("Podniesiona głowica.");
      if (bit(1, 2)) lines.push_back("Przekroczona temperatura.");
      if (bit(1, 4)) lines.push_back("Błąd transmisji.");
      if (bit(1, 5) || bit(1, 6)) lines.push_back("Linia nie wydrukowana.");
      if (bit(1, 7)) lines.push_back("Wystąpił time out.");
      break;
    case 0x51:
      if (!bit(1, 0)) {
        lines.push_back("Moduł fiskalny: brak połączenia.");
        break;
      }
      lines.push_back("Moduł fiskalny: połączenie poprawne.");
      lines.push_back(bit(1, 1) ? "wpisany numer fabryczny." : "nie wpisano nr fabrycznego.");
      // The lines from here to the free space depend on the fiscal mode, so a module outside it
      // shows none of them.
      if (!bit(1, 2)) {
        lines.push_back("tryb niefiskalny.");
      } else {
        lines.push_back("tryb fiskalny.");
        lines.push_back(bit(1, 3) ? "tryb: zapis i odczyt." : "tryb: tylko odczyt.");
        lines.push_back(bit(1, 4) ? "stawki podatk. zaprogramowane." : "nie zaprogr. stawek podatk.");
        lines.push_back(bit(1, 5) ? "wpisano bloki sprzedaży dobowej." : "nie wpisano bloku sprzedaży dobowej.");
        lines.push_back(bit(1, 6) ? "stawki podatk. progr. mniej niż 30 razy." : "stawki podatk. progr. 30 razy.");
        lines.push_back(bit(1, 7) ? "zerowanie RAM wykonano mniej niż 200 razy." : "zerowanie RAM wykonano 200 razy.");
        lines.push_back(hex("wolny obszar: %02x%02x bloków.", {2, 3}));
      }
      break;
    case 0x52:
      lines.push_back(std::string("Sumy kontrolne w module fiskalnym: ") + (d(1) == 0xFF ? "prawidłowe." : "nieprawidłowe."));
      break;
    case 0x53: {
      static const char* const kDays[] = {"Pon.", "Wt.", "Śr.", "Czw.", "Pt.", "Sob.", "Ndz."};
      lines.push_back(hex("Aktualna data: %02x/%02x/%02x", {1, 2, 3}));
      // The range check guards the index: 1 takes the first entry and 7 the last, anything else
      // shows a question mark.
      lines.push_back(std::string("Dzień tygodnia: ") + (d(4) >= 1 && d(4) <= 7 ? kDays[d(4) - 1] : "?"));
      lines.push_back(hex("Aktualny czas: %02x:%02x:%02x", {5, 6, 7}));
      break;
    }
    case 0x54: lines.push_back("Numer fabryczny: " + (d(1) == 0xFF ? std::string("-") : text(1, 10))); break;
    case 0x55:
      // 0xFF in the first data byte stands for a value that is not there, here as in records 0x54,
      // 0x59 and 0x60, and is shown as a dash.
      if (d(1) == 0xFF) {
        lines.push_back("Numer unikatowy: -");
      } else {
        lines.push_back("Numer unikatowy: " + text(1, 10));
        lines.push_back(hex("Data fiskalizacji: %02x/%02x/%02x", {11, 12, 13}));
      }
      break;
    case 0x59:
      if (d(1) == 0xFF) {
        lines.push_back("Stawki podatkowe: -");
      } else {
        lines.push_back(hex("Stawki podatkowe: %02x/%02x/%02x", {1, 2, 3}));
        lines.push_back(hex("%02x%%, %02x%%, %02x%%, %02x%%, %02x%%, %02x%%", {4, 5, 6, 7, 8, 9}));
      }
      break;
    case 0x60: {
      char count[64];
      // This count is printed as a plain binary number, unlike the packed fields: 0x12 is shown as
      // 18.
      std::snprintf(count, sizeof count, "%d", d(1));
      lines.push_back(std::string("Ilość zerowań pamięci RAM: ") + (d(1) == 0xFF ? "-" : count));
      break;
    }
    case 0x65:
      lines.push_back(hex("Numer ostatniego paragonu: %02x%02x", {1, 2}));
      lines.push_back(hex("Numer ostatniego raportu: %02x%02x", {3, 4}));
      lines.push_back(hex("Ostatnia awaria zasilania Data: %02x/%02x/%02x ", {5, 6, 7}) +
                      hex("Czas: %02x:%02x:%02x", {8, 9, 10}));
      break;
    case 0x66:
      lines.push_back(hex("Numer ostatniej funkcji: %02x", {1}));
      lines.push_back("Stan programu drukarki:");
      if (bit(2, 0)) lines.push_back("Drukarka nie wysłała odpowiedzi.");
      if (bit(2, 1)) lines.push_back("Awaria zasilania podczas transmisji.");
      lines.push_back(bit(2, 2) ? "Paragon rozpoczęty." : "Paragon zakończony.");
      break;
    default: break;
  }
  // One conversion for all cases, so a new case pushes its lines in UTF-8 and must not convert
  // them itself.
  for (std::string& line : lines) line = Utf8ToCodePage(line);
  return lines;
}

}  // namespace tpline

// The arguments are read by type, so a caller must pass exactly int, double or const char* as the
// operation expects; an int literal where a double is read is undefined behaviour. An operation
// either sets rc itself or leaves a frame, which is sent at the end.
int TpLineDriver(int operation, ...) {
  va_list args;
  va_start(args, operation);
  // Only the low twelve bits choose the operation: 0x1003 runs operation 3.
  const int op = operation & 0xFFF;
  int rc = 0;
  std::string frame;
  for (const PlainRow& row : kPlain)
    if (row.operation == op) frame = tpline::Frame(row.record, "");
  switch (op) {
    case 1: rc = OpenCom(va_arg(args, int), 1, 6, 0, 3, 0, nullptr) == 0 ? 0 : kNoPort; break;
    case 2: CloseCom(); break;
    case 9: frame = tpline::Frame(0x59, "\x01"); break;
    // The string is built by count because a literal "\0" would convert to an empty string and the
    // parameter byte would be missing.
    case 19: frame = tpline::Frame(0x14, std::string(1, '\0')); break;
    case 20: {
      char digits[8];
      std::snprintf(digits, sizeof digits, "%04d", va_arg(args, int) % 10000);
      frame = tpline::Frame(0x16, tpline::Packed(digits));
      break;
    }
    case 21: frame = tpline::Frame(0x17, TwoDigits(va_arg(args, int))); break;
    case 22: {
      const int line = va_arg(args, int);
      const char* text = va_arg(args, const char*);
      std::string t = text ? text : "";
      t = t.substr(0, std::min<std::size_t>(t.find('\0'), 24));
      // The line digit goes as a plain byte, while the length of the text is packed decimal.
      frame = tpline::Frame(0x12, std::string{static_cast<char>(line % 10), '\x01'} +
                                      TwoDigits(static_cast<int>(t.size())) + t);
      break;
    }
    case 23: {
      // Each argument is read in its own statement, because the order in which the operands of one
      // expression are evaluated is not fixed and the values could be swapped.
      const int hour = va_arg(args, int);
      const int minute = va_arg(args, int);
      frame = tpline::Frame(0x11, TwoDigits(hour) + TwoDigits(minute) + TwoDigits(0));
      break;
    }
    case 24: {
      const int year = va_arg(args, int);
      const int month = va_arg(args, int);
      const int day = va_arg(args, int);
      // The order is day, month, year, all packed; the weekday follows as a plain byte and is
      // worked out from the year as passed, before it is cut to two digits.
      frame = tpline::Frame(0x10, TwoDigits(day) + TwoDigits(month) + TwoDigits(year % 100) +
                                      std::string(1, static_cast<char>(tpline::Weekday(year, month, day))));
      break;
    }
    case 25: {
      const int line = va_arg(args, int);
      const char* text = va_arg(args, const char*);
      std::string t = text ? text : "";
      t = t.substr(0, std::min<std::size_t>(t.find('\0'), 20));
      // This record carries no length for its text, so the text is always filled with blanks to 20
      // characters.
      t.resize(20, ' ');
      frame = tpline::Frame(0x82, TwoDigits(line) + t);
      break;
    }
    case 26: {
      const double quantity = va_arg(args, double);
      const double price = va_arg(args, double);
      const char letter = static_cast<char>(va_arg(args, int));
      const char* name = va_arg(args, const char*);
      const char* refusal = nullptr;
      frame = tpline::ItemFrame(quantity, price, letter, name ? name : "", &refusal);
      // A refused item leaves the frame empty, so nothing is sent below and the -1 stands.
      if (frame.empty()) {
        Uwaga(refusal);
        rc = -1;
      }
      break;
    }
    default: break;
  }
  // Open, close and unknown numbers have no frame and keep the rc set above, which is 0 for an
  // unknown number.
  if (!frame.empty()) rc = Exchange(frame);
  va_end(args);
  return rc;
}
