// The ELZAB driver (see elzab_driver.h).
#include "modules/stock/cashreg/drivers/elzab/elzab_driver.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/goods/stock_params.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/stock/cashreg/cashreg_layer.h"
#include "platform/process.h"

namespace elzab {
namespace {

// Each operation writes a small text file into the data root, has RunProgram start an external
// program on it, and takes success from the exit code, then, for reports, from the tab-separated
// output file. PluNumber comes first for a goods: it turns the code or record number into the PLU
// text the other calls take, and leaves the code in g_code for their log lines. The input files
// share their names between operations and are rewritten for each run, so two operations must not
// overlap.
enum : unsigned { kMsgNotDigit = 53 };  // "Kod zawiera znak różny od cyfry - %s"
constexpr unsigned kErrStart = 115;

std::string Root() { return RegisterProgramFile(""); }
std::string RootFile(const char* name) { return RegisterProgramFile(name); }

int Register() { return static_cast<int>(CashRegisterParams.elzabEcrNumber); }

// SendPlu, DeletePlu and the report functions call this before they write anything, so a number
// such as 0 or 100 stops them with the input file untouched.
bool RegisterNumberOk() {
  if (Register() >= 1 && Register() <= 99) return true;
  Alarm("Błąd numeru kasy."_cp);
  return false;
}

// A file of the programs with the header and the lines given.
bool WriteFile(const char* name, const std::string& lines) {
  // "w+" empties a file left by an earlier operation, so none of its records reach the next
  // program.
  std::FILE* f = std::fopen(RootFile(name).c_str(), "w+");
  if (!f) return false;
  std::fprintf(f, "#%d\n#\n#\n%s", Register(), lines.c_str());
  // Buffered text may reach the disk only at the close, so a failed fclose means an incomplete
  // file and the program must not be started on it.
  return std::fclose(f) == 0;
}

// Kinds 3, 5 and 13 share the zero-rate letter, and an unlisted kind gets the exempt one. The
// letters are settings, so SendPlu still checks the result against 'A' to 'G'.
char VatLetter(int kind) {
  const char* s = CashRegisterParams.symbols[kFamilyElzab];
  switch (kind) {
    case 1: return s[kSymbolBasic];
    case 2: return s[kSymbolReduced];
    case 3: case 5: case 13: return s[kSymbolZero];
    case 4: return s[kSymbolExempt];
    case 8: return s[kSymbolSuperReduced];
    case 9: return s[kSymbolFarmersRefund];
    default: return s[kSymbolExempt];
  }
}

// Goes back from the number in a price list line to a VAT kind: a letter less 64, so 'B' is 2.
// Where two settings hold the same letter the earlier test wins. Kinds 5 and 13 come back as 3,
// and a number matching none of the four gives 1.
int VatKindOfNumber(int number) {
  const char* s = CashRegisterParams.symbols[kFamilyElzab];
  if (number == s[kSymbolExempt] - 64) return 4;
  if (number == s[kSymbolReduced] - 64) return 2;
  if (number == s[kSymbolZero] - 64) return 3;
  if (number == s[kSymbolSuperReduced] - 64) return 8;
  return 1;
}

std::string Upper(const char* text) {
  std::string s(text);
  // The cast to unsigned char is needed because toupper is undefined for the negative values that
  // letters above 127 have in a signed char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string FileText(const std::string& path) {
  std::string text;
  // A file that cannot be opened gives empty text, which is enough for the log lines built from
  // it.
  if (std::FILE* f = std::fopen(path.c_str(), "r")) {
    char buffer[512];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// Line n of "Koment.txt", its tabs and newlines blanked.
std::string ErrorDescription(int n) {
  std::FILE* f = std::fopen(RootFile("Koment.txt").c_str(), "r");
  if (!f) return "Błąd odczytu lub brak pliku opisu błędów Koment.txt"_cp;
  // The zeroed buffer makes the text empty when nothing is read, as with an empty file.
  char line[300] = {};
  int read = 0;
  while (read < n && std::fgets(line, sizeof line, f)) ++read;
  std::fclose(f);
  std::string text = line;
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  if (read == n) {
    // A long description becomes 70 characters and "..", 72 in all.
    if (text.size() > 72) text = text.substr(0, 70) + "..";
    text = RegisterNameFrom852(text);
  }
  return text;
}

// Empty fields are kept so that later fields hold their positions: "a", tab, tab, "b" gives three
// fields, and an empty line gives one empty field.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  return fields;
}

// The number passes through atol, so "00042" is logged as $42, the same form the input files use.
std::string LogText(const std::string& code, const std::string& plu) {
  return ", @" + code + ", $" + std::to_string(std::atol(plu.c_str()));
}

// PluNumber sets it before its checks, and SendPlu, DeletePlu and ReadPluSales read it, so their
// log lines name the goods of the latest PluNumber call.
std::string g_code;  // the code of the goods being handled, for the log

}  // namespace

bool PluNumber(const char* code, int codeLen, long recno, std::string* text) {
  // The constructor copies by length and does not stop at a NUL, so code must point to at least
  // min(codeLen, 18) readable bytes.
  std::string kept(code, static_cast<std::size_t>(std::min(codeLen, 18)));
  // For an all-blank code find_last_not_of returns npos, npos + 1 wraps to 0, and the whole text
  // is erased.
  kept.erase(kept.find_last_not_of(' ') + 1);
  g_code = kept;
  long number = recno;
  char digits[16];
  // Both settings must agree before the goods code itself serves as the number; otherwise the
  // record number is used.
  if (CashRegisterParams.elzabBarcode == 'N' && CashRegisterParams.goodsNumberAsRegister == 'T') {
    // With the option at 'T' a longer code is refused. Without it the first five characters are
    // taken, so "1234567" becomes 12345.
    if (EnvCurrent()->stockCashOption == 'T' && kept.size() > 5) {
      Alarm(PrintfQStr("Za duża ilość znaków w kodzie dla danej kasy - %s"_cp, kept.c_str()));
      return false;
    }
    std::string five = kept.substr(0, 5);
    five.erase(five.find_last_not_of(' ') + 1);
    // An empty text passes this loop, becomes 0 in atol and is refused by the range check below.
    for (char c : five)
      if (c < '0' || c > '9') {
        Alarm(PrintfQStr(MSGID(kMsgNotDigit), five.c_str()));
        return false;
      }
    number = std::atol(five.c_str());
    std::snprintf(digits, sizeof digits, "%ld", number);
  } else {
    std::snprintf(digits, sizeof digits, "%05ld", recno);
  }
  // The range holds for both sources of the number, and the caller's text is written only after it
  // passes.
  if (number < 1 || number > 30000) {
    Alarm("Błąd numeru towaru"_cp);
    return false;
  }
  *text = digits;
  return true;
}

int RunProgram(const char* program, const char* file1, const char* file2, const std::string& logText) {
  // The program's own name goes in as the first argument, ahead of the file names.
  std::vector<std::string> args = {program, file1};
  if (file2) args.push_back(file2);
  const platform::ProcessResult r = platform::RunProgram(RootFile(program), args, Root());
  std::string line = std::string(" ELZAB ") + program;
  if (r.started && r.exitCode != 0) line += ", RC(" + std::to_string(r.exitCode) + ")";
  line += logText;
  if (!r.started) {
    // errno is set just before each log call that carries kLogErrno, because library calls in
    // between may change it.
    errno = r.error;
    ErrLogMessage(kLogText | kLogErrno | kLogCwd, kLcUruchom, line.c_str());
    if (r.error == ENOENT) {
      MessageWindow(kMwError, PrintfQStr("Brak programu komunikacyjnego %s w katalogu"_cp, Upper(program).c_str()),
                    WorkDirQStr(), nullptr);
    } else {
      errno = r.error;
      ErrLogMessage(kLogError | kLogErrno | kLogCwd | kLogText, kErrStart, program);
    }
    return -1;
  }
  ErrLogMessage(kLogText, kLcUruchom, line.c_str());
  if (r.exitCode == 0) return 0;
  // The input file and the program's report are copied to the log now, since a later operation can
  // overwrite them.
  ErrLogMessage(kLogText, kLcPlik, (std::string(file1) + " " + FileText(RootFile(file1))).c_str());
  ErrLogMessage(kLogText | kLogFlush, kLcPlik, ("Raport.txt " + FileText(RootFile("Raport.txt"))).c_str());
  // The exit code doubles as the line number in "Koment.txt", counted from 1.
  const std::string description = ErrorDescription(r.exitCode);
  MessageWindow(kMwError,
                PrintfQStr("Program komunikacyjny %s zgłosił błąd numer %i."_cp, Upper(program).c_str(), r.exitCode),
                description.c_str(), nullptr);
  return -1;
}

int SendPlu(int group, const std::string& plu, const char* name, int nameLen, double price, int vat,
            const std::string& barcode, int priceOnly) {
  if (!RegisterNumberOk()) return -1;
  // The name is cut or blank-filled to exactly 19 characters, and nameLen bytes up to that limit
  // must be readable.
  std::string shown(name, static_cast<std::size_t>(std::min(nameLen, 19)));
  shown.resize(19, ' ');
  shown = RegisterNameTo852(shown);
  const char letter = VatLetter(vat);
  // 'A' to 'G' go into the record as 1 to 7, so an unset or foreign symbol in the settings has to
  // stop here.
  if (letter < 'A' || letter > 'G') {
    Alarm("Błąd stawki VAT"_cp);
    return -1;
  }
  if (group < 1 || group > 16) {
    Alarm("Błąd grupy"_cp);
    return -1;
  }
  const int decimals = static_cast<int>(CashRegisterParams.elzabUnitDecimals);
  if (decimals < 1 || decimals > 3) {
    Alarm("Błąd miejsc po przecinku"_cp);
    return -1;
  }
  char record[160];
  // PLU "00042", letter 'B', group 3, 2 decimals and price 12.5 give $42, name, 2, 3, 2, 1, 0,
  // barcode, 1250, 0. These are the ten fields ReadPriceList expects back, with the barcode at
  // index 7 and the price in hundredths at index 8.
  std::snprintf(record, sizeof record, "$%ld\t%s\t%d\t%d\t%d\t%d\t%d\t%s\t%.0f\t%d\n", std::atol(plu.c_str()),
                shown.c_str(), letter - 64, group, decimals, 1, 0, barcode.substr(0, 13).c_str(), price * 100, 0);
  if (!WriteFile("ses600.plu", record)) return -1;
  // Both programs get the same full record; priceOnly just selects which one runs.
  return RunProgram(priceOnly == 1 ? "zctowar.exe" : "ztowar.exe", "ses600.plu", nullptr, LogText(g_code, plu));
}

int DeletePlu(const std::string& plu) {
  if (!RegisterNumberOk()) return -1;
  if (!WriteFile("ses600.plu", "$" + std::to_string(std::atol(plu.c_str())) + "\n")) return -1;
  return RunProgram("ktowar.exe", "ses600.plu", nullptr, LogText(g_code, plu));
}

int ReadPriceList(std::FILE* file) {
  if (!RegisterNumberOk()) return -1;
  if (!WriteFile("ass600.plu", "")) return -1;
  if (RunProgram("towarmax.exe", "ass600.plu", "ses600.plu", "") != 0) return -1;
  std::FILE* f = std::fopen(RootFile("ses600.plu").c_str(), "r");
  if (!f) return -1;
  char line[256];
  int skipped = 0, rc = 0, number = 0, refused = 0;
  std::string first;  // the first line that could not be read, as shown
  int firstNumber = 0;
  while (std::fgets(line, sizeof line, f)) {
    ++number;
    // The three heading lines are passed over but still counted in number, so a line number shown
    // to the user matches the file.
    if (skipped < 3) {
      ++skipped;
      continue;
    }
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) continue;
    // This copy keeps the '$' and the tabs, so the log shows the line as it was read.
    const std::string read = text;
    if (text[0] == '$') text.erase(0, 1);
    const std::vector<std::string> f10 = Split(text);
    // Fields up to index 8 are used below, so a shorter line must not get past this test.
    if (f10.size() < 10) {
      // A line without its ten fields is left out, logged and told; the
      // readable lines are taken.
      ErrLogMessage(kLogFormat, kLcPlik, " ses600.plu, wiersz %d: %s", number, read.c_str());
      // Just the first refused line is kept for the message window; each one is logged above.
      if (refused++ == 0) {
        first = RegisterNameFrom852(read);
        for (char& c : first)
          if (c == '\t') c = ' ';
        if (first.size() > 60) first = first.substr(0, 58) + "..";
        firstNumber = number;
      }
      continue;
    }
    // With barcodes off, the goods is identified by its PLU number, otherwise by the barcode
    // field.
    const std::string& code = CashRegisterParams.elzabBarcode == 'N' ? f10[0] : f10[7];
    std::fprintf(file, "%s\t%s\t%d\t%15.4f\t%d\n", code.c_str(), RegisterNameFrom852(f10[1]).c_str(),
                 VatKindOfNumber(std::atoi(f10[2].c_str())), std::atof(f10[8].c_str()) * 0.01,
                 std::atoi(f10[3].c_str()));
  }
  // The error flag must be read before fclose, after which the stream is no longer valid.
  if (std::ferror(f)) rc = -1;
  std::fclose(f);
  // Refused lines lead to a warning but do not change the result; a read error alone makes it -1.
  if (refused > 0)
    MessageWindow(kMwWarning, PrintfQStr("Pominięto wiersze cennika z kasy, których nie można odczytać: %d."_cp, refused),
                  PrintfQStr("Pierwszy z nich (wiersz %d zbioru ses600.plu):"_cp, firstNumber), first.c_str(),
                  "Pominięte wiersze zapisano w dzienniku błędów."_cp, nullptr);
  return rc;
}

int ReadPluSales(const std::string& plu, double* quantity, double* value) {
  if (!RegisterNumberOk()) return -1;
  if (!WriteFile("ass600.plu", "$" + std::to_string(std::atol(plu.c_str())) + "\n")) return -1;
  if (RunProgram("otsprzed.exe", "ass600.plu", "res600.plu", LogText(g_code, plu)) != 0) return -1;
  std::FILE* f = std::fopen(RootFile("res600.plu").c_str(), "r");
  if (!f) return -1;
  char lines[4][256] = {};
  int n = 0;
  while (n < 4 && std::fgets(lines[n], sizeof lines[n], f)) ++n;
  std::fclose(f);
  // The report must name this register in its first line and carry a '$' record in its fourth, so
  // one from another register is not taken.
  if (n < 4 || lines[0][0] != '#' || std::atoi(lines[0] + 1) != Register() || lines[3][0] != '$') return -1;
  const std::vector<std::string> fields = Split(std::string(lines[3] + 1));
  // The PLU must match too. "$42", "3.000", "1250" read for PLU 42 gives quantity 3 and value
  // 12.50; on a mismatch the caller's variables stay unchanged.
  if (fields.size() < 3 || std::atol(fields[0].c_str()) != std::atol(plu.c_str())) return -1;
  *quantity = std::atof(fields[1].c_str());
  *value = std::atof(fields[2].c_str()) * 0.01;
  return 0;
}

int ZeroSales() {
  if (!RegisterNumberOk()) return -1;
  if (!WriteFile("ass600.plu", "")) return -1;
  // ksprop.exe runs only after osprzed.exe has ended with 0, and it gets a freshly written file
  // holding just the heading.
  if (RunProgram("osprzed.exe", "ass600.plu", "res600.plu", "") != 0) return -1;
  if (!WriteFile("ass600.plu", "")) return -1;
  return RunProgram("ksprop.exe", "ass600.plu", nullptr, "");
}

}  // namespace elzab
