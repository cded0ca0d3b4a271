// The OMRON GR30 driver (see omron_driver.h).
#include "modules/stock/cashreg/drivers/omron/omron_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/goods/stock_params.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/stock/cashreg/cashreg_layer.h"

namespace omron {
namespace {

// Builds XOR-checked frames, sends them with a byte-by-byte handshake and turns the register's
// reports into tab-separated text files. SendTaken and RequestReport send and repeat a frame
// according to Reply, while ReadReport reverses the direction and decodes incoming frames through
// FrameDecoder. Both reports share the single handle g_file, and opening one closes the other.
// MemoryReport must therefore precede SendPlu, which looks for the goods in that file, and
// PluReport must precede PluSales.
enum : unsigned { kMsgNoLink = 41 };  // "Brak komunikacji z kasą lub operacja nielegalna !"
constexpr unsigned char kStx = 0x02, kEtx = 0x03, kEot = 0x04, kEnq = 0x05, kAck = 0x06, kBel = 0x07, kBs = 0x08,
                        kDle = 0x10, kNak = 0x15, kEtb = 0x17, kFs = 0x1C, kGs = 0x1D;
constexpr std::size_t kFrameText = 131;  // decoded characters of a received frame
constexpr int kCodeWidth = 12, kLongestCode = 4;
constexpr int kAttempts = 4, kEnquiries = 5, kBackspaceEnquiries = 8, kReceptions = 4;
constexpr int kMemoryRecord = 36, kMemoryFirst = 5, kSalesRecord = 40;
// Each sales frame holds three records of 40 characters from position 9; the last ends at 89 + 40
// = 129, inside the 131 of a frame.
constexpr int kSalesAt[3] = {9, 49, 89};

// The one report file of the driver ("omron.mem" or "omron.plu").
std::FILE* g_file = nullptr;

std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }
// A run of 1 to 63 blanks as the frames carry it: GS and 64 plus the count.
std::string Run(int blanks) { return std::string{static_cast<char>(kGs), static_cast<char>(64 + blanks)}; }

// STX, the body, the check of every byte after STX.
std::string Framed(const std::string& body) {
  std::string frame(1, static_cast<char>(kStx));
  frame += body;
  // The check is worked out before it is appended and leaves out STX at index 0. Runs of blanks
  // are already compressed here, so it covers the bytes as they travel.
  frame.push_back(static_cast<char>(
      RegisterXorCheck(reinterpret_cast<const unsigned char*>(frame.data()), 1, static_cast<int>(frame.size()) - 1)));
  return frame;
}

// The answer to a frame: 0 taken, 1 send it again, -1.
int Reply() {
  int b = 0;
  if (ReceiveRegisterByte(&b) != 0) return -1;
  if (b == kAck) return 0;
  // BEL is a refusal: the user is told, and -1 keeps SendTaken from repeating the frame.
  if (b == kBel) {
    Alarm("Zabroniona operacja");
    return -1;
  }
  if (b != kBs) return -1;
  // The register asks to wait: enquiries until it is ready for the frame.
  for (int i = 0; i < kBackspaceEnquiries; ++i) {
    if (SendRegisterByte(kEnq) != 0) return -1;
    // Silence or a byte other than ACK counts as still waiting and uses up one of the eight
    // enquiries. ACK gives 1, which makes the caller send the whole frame again.
    if (ReceiveRegisterByte(&b) == 0 && b == kAck) return 1;
  }
  return -1;
}

// A received frame, its check tried up to four times (NAK between); 0.
int ReceiveFrame(std::string* text) {
  for (int attempt = 0; attempt < kReceptions; ++attempt) {
    // A new decoder for each attempt, because Take accumulates bytes and leftovers from a bad
    // frame would spoil the next.
    FrameDecoder d;
    const int rc = ReceiveRegisterRun(static_cast<int>(kFrameText), [&d](int byte) { return d.Take(byte); });
    *text = d.text;
    // A broken or undecodable reception ends at once; only a wrong check byte leads to NAK and
    // another try.
    if (rc != 0) return -1;
    if (d.CheckOk()) return 0;
    // Asked again, but not after the last reception.
    if (attempt + 1 < kReceptions && SendRegisterByte(kNak) != 0) return -1;
  }
  return -1;
}

// The closing bytes go out before the message, so the register is not left waiting while the user
// reads it. The result is -1 in every case, which lets callers return it directly.
int Failure() {
  End();
  Alarm(MSGID(kMsgNoLink));
  return -1;
}

// A frame sent with its answers, up to four times; the failure sequence
// when it is not taken.
int SendTaken(const std::string& frame) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // A frame that could not be sent uses up an attempt without waiting for an answer.
    if (SendRegisterFrame(frame) != 0) continue;
    const int answer = Reply();
    if (answer == 0) return 0;
    if (answer < 0) break;
  }
  return Failure();
}

// The report file made anew with its first line; false when it cannot be.
bool CreateReportFile(const char* name, const char* firstLine) {
  // The handle is shared, so the previous report is closed first; from here on FindLine searches
  // the new file.
  CloseReportFile();
  g_file = std::fopen(RegisterDataFile(name).c_str(), "w+");
  if (!g_file) return false;
  std::fprintf(g_file, "%s\n", firstLine);
  return true;
}

// The line of the code in the report file (codes in rising order after the
// first line): 1 found, 0 not, -1 the file unreadable.
int FindLine(const std::string& code, std::string* line) {
  // The seek rewinds and is also what C requires between writing to a "w+" stream and reading from
  // it.
  if (!g_file || std::fseek(g_file, 0, SEEK_SET) != 0) return -1;
  char buffer[80];
  if (!std::fgets(buffer, sizeof buffer, g_file)) return std::ferror(g_file) ? -1 : 0;
  while (std::fgets(buffer, sizeof buffer, g_file)) {
    const std::string text(buffer);
    const int order = text.compare(0, kCodeWidth, code);
    if (order == 0) {
      *line = text;
      return 1;
    }
    // The codes rise, so the first larger one proves the code absent: looking for ...0057, the
    // search ends at ...0060.
    if (order > 0) return 0;
  }
  return std::ferror(g_file) ? -1 : 0;
}

// Packed decimal digits, the high half of each byte first.
std::string Packed(const std::string& text, int at, int bytes) {
  std::string digits;
  for (int i = 0; i < bytes; ++i) {
    const unsigned char b = static_cast<unsigned char>(text[static_cast<std::size_t>(at + i)]);
    // Bytes 0x12 0x34 become "1234". The unsigned char above matters, since a negative value would
    // shift into a wrong high half.
    digits += static_cast<char>('0' + (b >> 4));
    digits += static_cast<char>('0' + (b & 0x0F));
  }
  return digits;
}

// "000012500" with scale 0.001 gives 12.5.
double Scaled(const std::string& digits, double scale) { return static_cast<double>(std::atol(digits.c_str())) * scale; }

// The caller must make sure that three characters exist at the position. On false the value may
// hold the digits read so far.
bool Digits3(const std::string& text, int at, int* value) {
  *value = 0;
  for (int i = 0; i < 3; ++i) {
    const char c = text[static_cast<std::size_t>(at + i)];
    if (c < '0' || c > '9') return false;
    *value = *value * 10 + (c - '0');
  }
  return true;
}

// The records of a memory frame into "omron.mem": only whole records that
// lie inside the decoded frame are read, and a count that claims more makes
// the frame bad (-1).
int TakeMemoryRecords(const std::string& text) {
  int count = 0;
  if (text.size() < kMemoryFirst || !Digits3(text, 2, &count)) return -1;
  // The count is in characters, not records: 108 means three records of 36.
  const int records = count / kMemoryRecord;
  // Three records end at 5 + 108 = 113 and fit a frame of 131; a claim of 144 would end at 149 and
  // is refused before anything is written.
  if (kMemoryFirst + static_cast<std::size_t>(records) * kMemoryRecord > text.size()) return -1;
  for (int r = 0; r < records; ++r) {
    const int at = kMemoryFirst + r * kMemoryRecord;
    const std::string code = Packed(text, at, 6), name = text.substr(static_cast<std::size_t>(at + 6), 12);
    const std::string attributes = Packed(text, at + 22, 3), price = Packed(text, at + 26, 4);
    // SendPlu compares this line by position: code at 0, name at 13, attributes at 26, price at
    // 33. A change of width or order here has to be made there as well. The last two packed values
    // of the record are shown on screen but not stored.
    std::fprintf(g_file, "%s\t%s\t%s\t%s\n", code.c_str(), name.c_str(), attributes.c_str(), price.c_str());
    ShowReportLine(code.c_str(), kCodeWidth, name.c_str(), 12, Scaled(Packed(text, at + 34, 2), 0.01),
                   Scaled(Packed(text, at + 30, 4), 0.1));
  }
  return 0;
}

// The three sales records of a report frame into "omron.plu": 0 more to
// come, 1 the end record met, -1 a record of another status.
int TakeSalesRecords(const std::string& text) {
  for (int at : kSalesAt) {
    if (text.size() < static_cast<std::size_t>(at + kSalesRecord)) return -1;
    const std::string record = text.substr(static_cast<std::size_t>(at), kSalesRecord);
    // The end record may stand in any of the three places, and the places after it are not looked
    // at.
    if (record[0] == 'Z') return 1;
    if (record[0] != '3') return -1;
    const std::string code = record.substr(7, 12), quantity = record.substr(20, 9), value = record.substr(29, 11);
    // The fixed widths put the quantity at 13 and the value at 23, where PluSales cuts them out.
    std::fprintf(g_file, "%s\t%s\t%s\n", code.c_str(), quantity.c_str(), value.c_str());
    ShowReportLine(code.c_str(), kCodeWidth, " ", 1, Scaled(quantity, 0.001), Scaled(value, 0.01));
  }
  return 0;
}

// The EOT that ends the register's report, then the end sequence.
int ClosingEot() {
  int b = 0;
  // This ACK answers the last frame received; anything but EOT in return makes the report fail.
  if (SendRegisterByte(kAck) != 0 || ReceiveRegisterByte(&b) != 0 || b != kEot) return -1;
  End();
  return 0;
}

// The register's report after its request was taken: -1 on anything
// missing or not as expected.
int ReadReport(bool memory) {
  int b = 0;
  // EOT hands the line over: the register must now enquire with ENQ, and the ACK below invites its
  // first frame.
  if (SendRegisterByte(kEot) != 0 || ReceiveRegisterByte(&b) != 0 || b != kEnq) return -1;
  std::string text;
  if (SendRegisterByte(kAck) != 0 || ReceiveFrame(&text) != 0) return -1;
  // The heading frame must name the report that was asked for, 'S' for the memory and 'T' for
  // sales, so the records are not read with the other layout.
  if (text.size() < 5 || text[0] != static_cast<char>(kStx) || text[2] != 'R' || text[3] != (memory ? 'S' : 'T') ||
      (memory && text[4] != '1'))
    return -1;
  if (memory) {
    for (;;) {
      // A frame is acknowledged on the next turn, after its records have been written, so the
      // register does not move on before they are taken.
      if (SendRegisterByte(kAck) != 0 || ReceiveFrame(&text) != 0 || text.size() < 5) return -1;
      // 'F' in the type position marks the frame that ends the memory report; it carries no
      // records to store.
      if (text[2] == 'F') return ClosingEot();
      if (TakeMemoryRecords(text) != 0) return -1;
    }
  }
  // The sales report has one more heading frame, recognised by "032", before its records begin.
  if (SendRegisterByte(kAck) != 0 || ReceiveFrame(&text) != 0 || text.compare(10, 3, "032") != 0) return -1;
  for (;;) {
    if (SendRegisterByte(kAck) != 0 || ReceiveFrame(&text) != 0) return -1;
    const int taken = TakeSalesRecords(text);
    if (taken < 0) return -1;
    if (taken > 0) break;
  }
  // One more frame follows the end record; it must arrive with a good check, but its content is
  // not used.
  if (SendRegisterByte(kAck) != 0 || ReceiveFrame(&text) != 0) return -1;
  return ClosingEot();
}

// A report request sent and the report read into the open file.
int RequestReport(const std::string& request, bool memory) {
  if (RegisterWakeUp(kEnquiries) != 0) return Failure();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (SendRegisterFrame(request) != 0) continue;
    const int answer = Reply();
    // Once the request is taken it is not sent again. Part of the report may already be in the
    // file, and a second run would add the same codes twice.
    if (answer == 0) return ReadReport(memory) == 0 ? 0 : Failure();
    if (answer < 0) break;
  }
  return Failure();
}

}  // namespace

// A small state machine: raw keeps every byte for the check, text the expanded characters, and
// count says that the previous byte was GS and this one is a run length.
int FrameDecoder::Take(int byte) {
  const char c = static_cast<char>(byte);
  if (raw.empty()) {
    raw += c;
    text.assign(1, c);
    return byte == kStx ? 0 : -1;
  }
  raw += c;
  if (count) {
    count = false;
    // 0x41 to 0x7F stand for 1 to 63 blanks, so 0x5F adds 95 - 64 = 31.
    if (byte < 0x41 || byte > 0x7F) return -1;
    const std::size_t blanks = static_cast<std::size_t>(byte - 64);
    // A run may not fill the frame completely, because the last character is the check byte.
    if (text.size() + blanks >= kFrameText) return -1;
    text.append(blanks, ' ');
    return 0;
  }
  // With 130 characters decoded the next byte is the check, which may itself happen to be 0x1D; it
  // must then be stored and not taken for the start of a run.
  if (byte == kGs && text.size() < kFrameText - 1) {
    count = true;
    return 0;
  }
  text += c;
  return text.size() >= kFrameText ? 1 : 0;
}

// Compares over raw and not text, because the check belongs to the compressed bytes. It leaves out
// STX at the front and the check byte at the end.
bool FrameDecoder::CheckOk() const {
  const int n = static_cast<int>(raw.size());
  if (n < 3) return false;
  return RegisterXorCheck(reinterpret_cast<const unsigned char*>(raw.data()), 1, n - 2) ==
         static_cast<unsigned char>(raw[static_cast<std::size_t>(n - 1)]);
}

std::string GoodsCode(const char* code, int codeLen) {
  std::string text = RegisterText(code, std::min(codeLen, kLongestCode));
  text = RegisterText(text.c_str(), static_cast<int>(text.size()));
  // The text has at most four characters, so the subtraction cannot wrap; "57" becomes
  // "000000000057".
  return std::string(static_cast<std::size_t>(kCodeWidth) - text.size(), '0') + text;
}

std::string NameField(const char* name, int nameLen) {
  // The letters and kBytes are matched by position, so both must be changed together: the first
  // letter gives 0x60, the second 0x65.
  static const char* const kCapitals = "ĄĆĘŁŃÓŚŹŻ"_cp;
  static const unsigned char kBytes[] = {0x60, 0x65, 0x66, 0x62, 0x61, 0x63, 0x64, 0x67, 0x68};
  std::string text(name ? name : "", name ? static_cast<std::size_t>(std::clamp(nameLen, 0, 12)) : 0);
  // The text is cut at a NUL before the filling, so bytes behind the terminator do not reach the
  // register.
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  text.resize(12, ' ');
  for (char& c : text) {
    // Capitals come first, since the table holds no small letters. The test of c below is needed
    // because strchr would find the terminator for a zero character.
    c = static_cast<char>(EnvToUpper(static_cast<unsigned char>(c)));
    if (const char* at = c ? std::strchr(kCapitals, c) : nullptr) c = static_cast<char>(kBytes[at - kCapitals]);
  }
  return text;
}

char VatCharacter(int kind) { return RegisterVatCharacter(kFamilyOmron, kind, '0'); }

std::string StartFrame() {
  // A run holds at most 63 blanks, hence 112 as 63 + 49. Expanded, the frame has 4 + 12 + 112
  // characters and ETB, with STX and the check 131 in all.
  return Framed("RB00" + Zeros(12) + Run(63) + Run(49) + static_cast<char>(kEtb));
}

std::string PluFrame(int group, const std::string& code, const char* name, int nameLen, double price, int vat,
                     char mode) {
  std::string body = std::string("0B0") + mode + "0000" + code + '0' + NameField(name, nameLen) + "    ";
  std::string flags = Zeros(20);
  if (CashRegisterParams.omronVariablePrice == 'T') flags[0] = '2';
  flags[1] = VatCharacter(vat);
  char number[16];
  std::snprintf(number, sizeof number, "%02d", group % 100);
  body += flags + "0000" + number + "00" + '0';
  // Rounding comes before the cast because 1.15 * 100 is slightly below 115 in binary and would be
  // cut to 114. The result is seven digits, "0000115"; the remainder keeps a larger price from
  // widening the field.
  std::snprintf(number, sizeof number, "%07ld", static_cast<long>(ROUND(price * 100, 0)) % 10000000L);
  body += number;
  body += std::string(6, ' ') + static_cast<char>(kFs) + Run(38) + static_cast<char>(kEtb);
  return Framed(body);
}

std::string DeletionFrame(const std::string& code) {
  return Framed("0B030000" + code + static_cast<char>(kFs) + Run(63) + Run(44) + static_cast<char>(kEtb));
}

std::string ReportRequest(char mode) {
  // The mode goes in twice, and the blanks bring the expanded frame to 131 characters.
  return Framed("ST00" + Zeros(12) + mode + "032" + Zeros(15) + '1' + Zeros(12) + "1577SA" + mode +
                static_cast<char>(kFs) + Run(63) + Run(9) + static_cast<char>(kEtx));
}

std::string MemoryRequest() {
  return Framed("SS00" + Zeros(12) + "0100" + static_cast<char>(kFs) + Run(63) + Run(44) + static_cast<char>(kEtb));
}

int MemoryReport() {
  if (!CreateReportFile("omron.mem", "Raport mem OMRON GR30")) return -1;
  if (RequestReport(MemoryRequest(), true) != 0) return -1;
  // The file stays open after the flush, because SendPlu searches it through the same handle.
  std::fflush(g_file);
  return 0;
}

int StartProgramming() {
  if (RegisterWakeUp(kEnquiries) != 0) return Failure();
  const std::string frame = StartFrame();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (SendRegisterFrame(frame) != 0) continue;
    const int answer = Reply();
    if (answer == 0) return 0;
    // Unlike in SendTaken, a refusal here does not end the attempts: the register is woken again
    // and the start frame repeated.
    if (answer < 0 && RegisterWakeUp(kEnquiries) != 0) break;
  }
  return Failure();
}

int SendPlu(int group, const char* code, int codeLen, const char* name, int nameLen, double price, int vat) {
  if (CheckCodeLength(kLongestCode, code, codeLen) != 0) return -1;
  const std::string plu = GoodsCode(code, codeLen);
  if (CheckCodeDigits(plu.c_str(), kCodeWidth) != 0 || CheckDepartmentNumber(group, code, codeLen) != 0) return -1;
  // Built as a new PLU first. The mode character lies outside the ranges compared below, so this
  // frame also serves for the comparison.
  std::string frame = PluFrame(group, plu, name, nameLen, price, vat, '2');
  std::string line;
  const int found = FindLine(plu, &line);
  // Without a readable memory file new and changed goods cannot be told apart, so nothing is sent.
  if (found < 0) {
    ErrLogMessage(kLogError | kLogText, 141, " omron.mem");
    return -1;
  }
  if (found > 0) {
    // The memory line: code, name (12), attributes (6 digits), price (8).
    const bool same = line.size() >= 41 && frame.compare(22, 12, line, 13, 12) == 0 &&
                      (frame.substr(38, 4) + frame.substr(62, 2)) == line.substr(26, 6) &&
                      frame.compare(67, 7, line, 34, 7) == 0;
    // An identical PLU counts as done without any traffic. Name, the first four flags, group and
    // price decide this.
    if (same) return 0;
    frame = PluFrame(group, plu, name, nameLen, price, vat, '4');
  }
  return SendTaken(frame);
}

int DeletePlu(const char* code, int codeLen) {
  if (CheckCodeLength(kLongestCode, code, codeLen) != 0) return -1;
  const std::string plu = GoodsCode(code, codeLen);
  if (CheckCodeDigits(plu.c_str(), kCodeWidth) != 0) return -1;
  return SendTaken(DeletionFrame(plu));
}

void End() {
  // The results are ignored, since this also runs on the failure path, where the line may already
  // be dead.
  SendRegisterByte(kDle);
  SendRegisterByte(kEot);
}

int PluReport(char mode) {
  if (!CreateReportFile("omron.plu", "Raport plu OMRON GR30")) return -1;
  return RequestReport(ReportRequest(mode), false);
}

int PluSales(const char* code, int codeLen, double* quantity, double* value) {
  *quantity = 0;
  *value = 0;
  if (CheckCodeLength(kLongestCode, code, codeLen) != 0) return -1;
  std::string line;
  const int found = FindLine(GoodsCode(code, codeLen), &line);
  if (found < 0) return -1;
  // 34 is 12 + 1 + 9 + 1 + 11, the full line. A code absent from the report is not an error: the
  // zeros set above stay and 0 is returned.
  if (found > 0 && line.size() >= 34) {
    *quantity = Scaled(line.substr(13, 9), 0.001);
    *value = Scaled(line.substr(23, 11), 0.01);
  }
  return 0;
}

// A failed check does not stop the others, so the user hears of each problem in one pass.
int CheckPlu(int group, const char* code, int codeLen) {
  int rc = CheckDepartmentNumber(group, code, codeLen);
  if (CheckCodeLength(kLongestCode, code, codeLen) != 0) rc = -1;
  std::string text = RegisterText(code, codeLen);
  if (text.size() > 13) text.resize(13);
  text.insert(0, 13 - text.size(), '0');
  if (CheckCodeDigits(text.c_str(), 13) != 0) rc = -1;
  return rc;
}

void CloseReportFile() {
  if (g_file) std::fclose(g_file);
  // A null handle makes a second call harmless and makes FindLine return -1.
  g_file = nullptr;
}

}  // namespace omron
