// Stand-in e-filing kit: every entry the e-filing register calls, with its
// arguments in call order, answering from a script beside the kit's own
// library file, "QD_Daz5.txt", read afresh on every call, so that a test can
// script each path.  It opens no socket: the "services" are the script.
// One directive per line ('#' starts a comment):
//
//   ok <entry> <status> <status text...> [| <result text...>]
//                      the entry succeeds with these in the context (the
//                      result text of a sending is the reference number)
//   fail <entry> <result code> <windows error> <detail...> [| <status> <status text...>]
//                      the entry fails with these
//   timeout <entry> <milliseconds>
//                      the entry waits, then fails with -1 and error 12002
//   certificate <text...>           what PobierzCert writes to the path
//   validity <CCYY-MM-DD hh:mm:ss>  InfoCert's validity end
//   owner | issuer | identifier <text...>
//   upo <office code> <receipt date...>
//                      what the receipt download puts into the record
//
// Without a directive an entry succeeds with status "200".  Besides the
// script the entries check what they are given: the verifications refuse a
// missing file (-2) and one that is not well-formed XML (-4); InfoCert
// refuses a missing certificate file (-6); the receipt download writes
// "<reference>.UPO" into the folder; the PDF rendering writes a one-page
// PDF with the five texts the register put into the receipt record.
//
// The script is UTF-8; like the real kit, the stand-in gives its texts in
// the Windows code page.  Every call is appended to "QD_Daz5.trace" beside
// the script: the entry's name, its arguments joined by " | ", and the
// records it was handed decoded to UTF-8.
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../kit_script.h"
#include "efiling_kit.h"

// Each exported entry follows one path: it clears the caller's context, writes its trace line,
// loads the script and hands over to Outcome, which turns the matching directive into a return
// value of 1 or 0. Checks of input files come before Outcome, so the script cannot make a missing
// file succeed; output files are written after it, so a scripted failure writes nothing. Nothing
// is kept in memory between calls, so an entry answers the same whether or not Init came first.
// The macro gives the entries unmangled names, visible outside the library.
#define KIT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using kitscript::Copy;
using kitscript::FromKitText;
using kitscript::KitFolder;
using kitscript::ToKitText;

// One ok, fail or timeout line. The word decides which other fields count: result and winError
// belong to fail, delayMs to timeout, and resultText holds the result of an ok but the error
// detail of a fail.
struct Directive {
  std::string word, entry;
  std::string status, statusText, resultText;
  int result = 0;
  unsigned long winError = 0;
  long delayMs = 0;
};
// The whole script in memory. The initial values stand when a line is absent, so an empty script
// still yields a certificate and a receipt. When a single-value line is repeated, the last one
// wins, unlike the entry directives, where Find takes the first.
struct Script {
  std::vector<Directive> entries;
  std::string certificate = "CERTYFIKAT";
  std::string validity = "2099-12-31 23:59:59", owner = "Jan Kowalski", issuer = "Centrum Certyfikacji",
              identifier = "0001";
  std::string officeCode = "1471", receiptDate = "2027-01-15 10:00:00";
};

using kitscript::RestOfLine;
std::string Rest(std::istringstream& in) { return RestOfLine(in); }
// Strips spaces only, so tabs and line ends stay. For " a b " the first kept index is 1 and the
// last is 3, which gives "a b". Text of nothing but spaces returns early, because npos cannot
// serve as a start for substr.
std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Reads the script line by line into a fresh Script. Words that match no branch are ignored. Texts
// bound for the context are converted to the kit's code page here, so later code copies them
// without converting again.
Script Load() {
  Script f;
  kitscript::ForEachDirective(KitFolder() + "/QD_Daz5.txt", [&f](const std::string& word, std::istringstream& in) {
    Directive d;
    d.word = word;
    if (word == "ok") {
      in >> d.entry >> d.status;
      std::string rest = Rest(in);
      // "ok WyslijDoUS 200 Accepted | ABC123" gives status "200", status text "Accepted" and
      // result text "ABC123". Without a bar, find returns npos and substr takes the whole rest as
      // the status text.
      std::size_t bar = rest.find('|');
      d.statusText = ToKitText(Trim(rest.substr(0, bar)));
      // The test for npos is needed: npos + 1 wraps to 0, and the status text would be taken as
      // the result text as well.
      if (bar != std::string::npos) d.resultText = ToKitText(Trim(rest.substr(bar + 1)));
      f.entries.push_back(d);
    } else if (word == "fail") {
      in >> d.entry >> d.result >> d.winError;
      std::string rest = Rest(in);
      std::size_t bar = rest.find('|');
      // In a fail line the order is reversed: the detail stands before the bar and the status
      // after it. "fail Init -5 7 broken | 500 Down" gives result -5, error 7, detail "broken",
      // status "500" and status text "Down".
      d.resultText = ToKitText(Trim(rest.substr(0, bar)));
      if (bar != std::string::npos) {
        std::istringstream status(rest.substr(bar + 1));
        status >> d.status;
        d.statusText = ToKitText(Rest(status));
      }
      f.entries.push_back(d);
    } else if (word == "timeout") {
      in >> d.entry >> d.delayMs;
      f.entries.push_back(d);
    } else if (word == "certificate") {
      f.certificate = Rest(in);
    } else if (word == "validity") {
      f.validity = Rest(in);
    } else if (word == "owner") {
      f.owner = ToKitText(Rest(in));
    } else if (word == "issuer") {
      f.issuer = ToKitText(Rest(in));
    } else if (word == "identifier") {
      f.identifier = ToKitText(Rest(in));
    } else if (word == "upo") {
      in >> f.officeCode;
      f.receiptDate = Rest(in);
    }
  });
  return f;
}

// Returns the first directive for the entry, so a later line for the same name has no effect.
// Names are compared exactly: a line for PobierzUPO does not touch JPK_PobierzUPO. The pointer
// refers into the Script and is valid only as long as that object lives.
const Directive* Find(const Script& s, const char* entry) {
  for (const Directive& d : s.entries)
    if (d.entry == entry) return &d;
  return nullptr;
}

// Entries call this before they load the script or check files, so refused and failed calls leave
// a line too.
void Trace(const std::string& text) { kitscript::AppendLine(KitFolder() + "/QD_Daz5.trace", text); }

// Turns a null argument into an empty string, since constructing a std::string from null is
// undefined. A null path therefore ends up as a file that does not exist.
std::string Arg(const char* text) { return text ? text : ""; }

// Puts one space after the entry name and " | " between arguments: "PodpiszCert", "a.xml" and
// "b.cer" become "PodpiszCert a.xml | b.cer". Empty arguments keep their place, so positions in
// the trace stay fixed.
std::string Joined(const char* entry, std::initializer_list<std::string> args) {
  std::string line = entry;
  bool first = true;
  for (const std::string& a : args) {
    line += first ? " " : " | ";
    line += a;
    first = false;
  }
  return line;
}

// Zeroes the whole context so that no text of an earlier call survives in a field this call leaves
// alone. The context must not be null; the receipt, certificate and authorisation records may be.
void Clear(EFilingKitContext* ctx) { std::memset(ctx, 0, sizeof *ctx); }

// Fills in the error and returns 0, so that a caller can write "return Fail(...)". The detail goes
// into both text fields. The status fields are left as they are, which lets Outcome set them
// first; a file error after a successful Outcome likewise keeps the status already stored.
int Fail(EFilingKitContext* ctx, int result, unsigned long winError, const std::string& detail) {
  ctx->resultCode = result;
  ctx->winError = static_cast<uint32_t>(winError);
  Copy(ctx->detail, sizeof ctx->detail, detail);
  Copy(ctx->resultText, sizeof ctx->resultText, detail);
  return 0;
}

// The scripted outcome: 1 success (context filled with the status and the
// result text, `resultText` the default), 0 failure (context filled).
int Outcome(const Script& s, const char* entry, EFilingKitContext* ctx, const std::string& resultText = "") {
  const Directive* d = Find(s, entry);
  if (d && d->word == "fail") {
    Copy(ctx->statusCode, sizeof ctx->statusCode, d->status);
    Copy(ctx->statusMessage, sizeof ctx->statusMessage, d->statusText);
    return Fail(ctx, d->result, d->winError, d->resultText);
  }
  if (d && d->word == "timeout") {
    // Splits milliseconds into seconds and nanoseconds, since nanosleep rejects a nanosecond part
    // of a full second or more: 2500 gives 2 s and 500000000 ns.
    struct timespec wait = {d->delayMs / 1000, (d->delayMs % 1000) * 1000000L};
    nanosleep(&wait, nullptr);
    return Fail(ctx, -1, 12002, ToKitText("Przekroczono czas oczekiwania na odpowiedź serwera."));
  }
  // The default "200" applies only when there is no directive at all. An ok line that names just
  // the entry gives an empty status.
  Copy(ctx->statusCode, sizeof ctx->statusCode, d ? d->status : "200");
  Copy(ctx->statusMessage, sizeof ctx->statusMessage, d ? d->statusText : "Przetworzono");
  // An ok line without a result text falls back to the caller's default, so a test can script the
  // status alone and still get, for example, the packed file name from JPK_Weryfikuj.
  Copy(ctx->resultText, sizeof ctx->resultText, d && !d->resultText.empty() ? d->resultText : resultText);
  ctx->resultCode = 0;
  return 1;
}

// True for regular files only, after following links; a directory or an empty path counts as
// missing.
bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// A small well-formedness check: one root element, every tag closed in
// order, nothing but blanks after the root.
bool WellFormed(const std::string& xml) {
  // Names of the elements still open, innermost last. A closing tag must match the last one, so
  // "<a><b></a></b>" is refused at "</a>".
  std::vector<std::string> open;
  bool rootSeen = false;
  std::size_t i = 0;
  while (i < xml.size()) {
    if (xml[i] != '<') {
      // Text is accepted only inside an element. The cast matters because isspace is undefined for
      // negative char values, which bytes above 127 can be.
      if (open.empty() && !std::isspace(static_cast<unsigned char>(xml[i]))) return false;
      ++i;
      continue;
    }
    std::size_t end = xml.find('>', i);
    if (end == std::string::npos) return false;
    std::string tag = xml.substr(i + 1, end - i - 1);
    i = end + 1;
    if (tag.empty()) return false;
    // Declarations, processing instructions and comments are skipped up to the next '>' and may
    // stand outside the root.
    if (tag[0] == '?' || tag[0] == '!') continue;
    if (tag[0] == '/') {
      std::string name = Trim(tag.substr(1));
      if (open.empty() || open.back() != name) return false;
      open.pop_back();
      continue;
    }
    // An opening tag with nothing open after a root was seen would be a second root.
    if (open.empty() && rootSeen) return false;
    bool empty = tag.back() == '/';
    // The name ends at the first blank or slash, so attributes and a closing slash fall away: "Dok
    // wersja=1" gives "Dok" and "br/" gives "br".
    std::string name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
    rootSeen = true;
    // A self-closing tag is not pushed, as no closing tag will follow. "<root/>" alone passes,
    // because it still marks the root as seen.
    if (!empty) open.push_back(name);
  }
  // Both parts are needed: an empty file leaves nothing open but has no root either.
  return rootSeen && open.empty();
}

// Expects a context already cleared and a call already traced. A missing or malformed file is
// reported even when the script holds an ok or a fail for the entry; the script decides only once
// the document passes.
int Verify(const char* entry, const std::string& path, const std::string& resultText, EFilingKitContext* ctx) {
  Script s = Load();
  if (!Exists(path)) return Fail(ctx, kKitNoFile, 2, path);
  if (!WellFormed(ReadAll(path))) return Fail(ctx, kKitBadXml, 0, path + ": dokument XML nie jest poprawny");
  return Outcome(s, entry, ctx, resultText);
}

// Adds a slash only where one is missing: "/tmp" and "/tmp/" both give "/tmp/X.UPO" for "X.UPO".
// An empty folder yields the bare name, relative to the working directory, rather than a path at
// the root.
std::string InFolder(const char* folder, const std::string& name) {
  std::string f = Arg(folder);
  if (!f.empty() && f.back() != '/') f += '/';
  return f + name;
}

// The size of each array is passed beside its pointer, because it is lost once the array becomes a
// pointer in the lambda.
std::string AuthorisationText(const AuthorisationData* a) {
  if (!a) return "(brak danych)";
  auto t = [](const char* text, std::size_t size) { return FromKitText(text, size); };
  return "nip=" + t(a->nip, sizeof a->nip) + " pesel=" + t(a->pesel, sizeof a->pesel) +
         " nazwisko=" + t(a->surname, sizeof a->surname) + " imie=" + t(a->firstName, sizeof a->firstName) +
         " urodzony=" + t(a->birthDate, sizeof a->birthDate) + " kwota=" + t(a->amount, sizeof a->amount) +
         " email=" + t(a->email, sizeof a->email);
}

// Lists the five texts that SaveUpoPdf prints. The office code and receipt date, which FetchUpo
// fills in, are not among them.
std::string ReceiptText(const ReceiptRecord* r) {
  if (!r) return "(brak danych)";
  auto t = [](const char* text, std::size_t size) { return FromKitText(text, size); };
  return "urzad=" + t(r->officeName, sizeof r->officeName) + " podatnik=" + t(r->taxpayerName, sizeof r->taxpayerName) +
         " identyfikator=" + t(r->personId, sizeof r->personId) + " osoba=" + t(r->personName, sizeof r->personName) +
         " opis=" + t(r->description, sizeof r->description);
}

// ---- the one-page PDF ----------------------------------------------------------------------

std::string PdfString(const char* text, std::size_t size) {
  // Builds a PDF literal string, in which parentheses and backslashes must be escaped: "a(b)"
  // becomes "(a\(b\))". Bytes above 127 pass unchanged and get their letters from the font's
  // encoding. Stops at a NUL or at size.
  std::string out = "(";
  for (std::size_t i = 0; i < size && text[i]; ++i) {
    char c = text[i];
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

// The texts (Windows code page) as lines of one page; the Polish letters
// are named in the font's encoding so that a reader gets them back.
bool WritePdf(const std::string& path, const std::vector<std::string>& lines) {
  // The first baseline is at 780 and each T* goes down by 16, so the title and five texts end at
  // 700. Lines are neither wrapped nor moved to a second page.
  std::string content = "BT /F1 12 Tf 50 780 Td 16 TL\n";
  for (const std::string& l : lines) content += PdfString(l.data(), l.size()) + " Tj T*\n";
  content += "ET\n";
  // An object's number is its position here plus one, and references such as "5 0 R" are written
  // by hand. Inserting or reordering objects means renumbering them.
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
      "/Contents 5 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding /BaseEncoding "
      "/WinAnsiEncoding /Differences [140 /Sacute 143 /Zacute 156 /sacute 159 /zacute 163 /Lslash 165 /Aogonek "
      "175 /Zdotaccent 179 /lslash 185 /aogonek 191 /zdotaccent 198 /Cacute 202 /Eogonek 209 /Nacute 211 /Oacute "
      "230 /cacute 234 /eogonek 241 /nacute 243 /oacute] >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The offset must be taken before the object is appended, since the cross-reference table
    // gives the byte at which it begins. The header has 9 bytes, so the first offset is 9.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  std::size_t xref = pdf.size();
  // The count is one more than the number of objects because entry 0, the head of the free list,
  // is included.
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t at : offsets) {
    char entry[24];
    // Cross-reference entries must be exactly 20 bytes, which is why a space precedes the line
    // feed: 10 digits, a space, 5 digits, a space, the letter and the two end characters.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  // Binary mode keeps the bytes as counted, so the offsets stay true.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << pdf;
  return static_cast<bool>(out);
}

// The length is bounded by the array, so a field filled to its last byte without a NUL is read
// correctly.
std::string Field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

// Shared by both receipt downloads; the entry name selects the directive and appears in the trace.
// The record is written only after the file, so a failure leaves it untouched.
int FetchUpo(const char* entry, const char* address, const char* reference, const char* folder,
             ReceiptRecord* receipt, EFilingKitContext* ctx) {
  Clear(ctx);
  std::string ref = Arg(reference);
  Trace(Joined(entry, {Arg(address), ref, Arg(folder)}));
  Script s = Load();
  // The reference becomes a file name, and a slash or ".." in it could lead outside the folder.
  // This is refused before the script is consulted, so no directive changes it.
  if (ref.find('/') != std::string::npos || ref.find("..") != std::string::npos)
    return Fail(ctx, kKitWriteFile, 0, ref);
  if (!Outcome(s, entry, ctx)) return 0;
  std::string path = InFolder(folder, ref + ".UPO");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Potwierdzenie><NumerReferencyjny>" << ref
      << "</NumerReferencyjny><KodUrzedu>" << s.officeCode << "</KodUrzedu><DataWplyniecia>" << s.receiptDate
      << "</DataWplyniecia></Potwierdzenie>\n";
  if (!out) return Fail(ctx, kKitWriteFile, static_cast<unsigned long>(errno), path);
  // Only these two fields are set and the record is not cleared first, so whatever the caller
  // already put in the others stays.
  if (receipt) {
    Copy(receipt->officeCode, sizeof receipt->officeCode, s.officeCode);
    Copy(receipt->receiptDate, sizeof receipt->receiptDate, s.receiptDate);
  }
  return 1;
}

// Needs the receipt file to exist but does not read it; the page is made from the record alone.
// With a null record the page carries just the title.
int SaveUpoPdf(const char* entry, const char* upoPath, const char* pdfPath, ReceiptRecord* r,
               EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined(entry, {Arg(upoPath), Arg(pdfPath), ReceiptText(r)}));
  Script s = Load();
  if (!Exists(Arg(upoPath))) return Fail(ctx, kKitNoFile, 2, Arg(upoPath));
  if (!Outcome(s, entry, ctx)) return 0;
  std::vector<std::string> lines = {"Urzędowe Poświadczenie Odbioru"};
  // The title is a UTF-8 literal and has to be converted, while the record's fields are already in
  // the kit's code page and are copied as bytes.
  lines[0] = ToKitText(lines[0]);
  if (r) {
    lines.push_back(Field(r->officeName, sizeof r->officeName));
    lines.push_back(Field(r->taxpayerName, sizeof r->taxpayerName));
    lines.push_back(Field(r->personId, sizeof r->personId));
    lines.push_back(Field(r->personName, sizeof r->personName));
    lines.push_back(Field(r->description, sizeof r->description));
  }
  if (!WritePdf(Arg(pdfPath), lines)) return Fail(ctx, kKitWriteFile, static_cast<unsigned long>(errno), Arg(pdfPath));
  return 1;
}

// For entries that take nothing but the context; the trace line is the bare name.
int Simple(const char* entry, EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(entry);
  return Outcome(Load(), entry, ctx);
}

}  // namespace

KIT_EXPORT int Init(EFilingKitContext* ctx) { return Simple("Init", ctx); }
KIT_EXPORT int DeInit(EFilingKitContext* ctx) { return Simple("DeInit", ctx); }
KIT_EXPORT int JPK_Init(EFilingKitContext* ctx) { return Simple("JPK_Init", ctx); }
KIT_EXPORT int JPK_DeInit(EFilingKitContext* ctx) { return Simple("JPK_DeInit", ctx); }

#ifndef QD_WITHOUT_VERIFY
// A build with QD_WITHOUT_VERIFY lacks this export, so a lookup of the name fails there;
// JPK_Weryfikuj remains.
KIT_EXPORT int Weryfikuj(const char* path, EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("Weryfikuj", {Arg(path)}));
  return Verify("Weryfikuj", Arg(path), "", ctx);
}
#endif

KIT_EXPORT int JPK_Weryfikuj(const char* folder, const char* name, const char* rc2, const char* supportBase,
                             EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("JPK_Weryfikuj", {Arg(folder), Arg(name), Arg(rc2), Arg(supportBase)}));
  std::string file = Arg(name);
  // Replaces the last extension: "a.b.xml" gives "a.b.zip". A name without a dot is kept whole and
  // gets ".zip". This is only the default result text; no archive is created.
  std::string packed = file.substr(0, file.rfind('.')) + ".zip";
  return Verify("JPK_Weryfikuj", InFolder(folder, file), packed, ctx);
}

// An existing file at the path is replaced, but only once the outcome is a success.
KIT_EXPORT int PobierzCert(const char* path, EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("PobierzCert", {Arg(path)}));
  Script s = Load();
  if (!Outcome(s, "PobierzCert", ctx)) return 0;
  std::ofstream out(Arg(path), std::ios::binary | std::ios::trunc);
  out << s.certificate << '\n';
  if (!out) return Fail(ctx, kKitWriteFile, static_cast<unsigned long>(errno), Arg(path));
  return 1;
}

// Checks that the certificate file exists but takes the details from the script, not from the
// file. Unlike the receipt record, the info record is zeroed before it is filled, and on failure
// it is not touched.
KIT_EXPORT int InfoCert(const char* path, CertificateInfo* info, EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("InfoCert", {Arg(path)}));
  Script s = Load();
  if (!Exists(Arg(path))) return Fail(ctx, kKitNoCertificate, 2, Arg(path));
  if (!Outcome(s, "InfoCert", ctx)) return 0;
  if (info) {
    std::memset(info, 0, sizeof *info);
    Copy(info->validTo, sizeof info->validTo, s.validity);
    Copy(info->owner, sizeof info->owner, s.owner);
    Copy(info->issuer, sizeof info->issuer, s.issuer);
    Copy(info->identifier, sizeof info->identifier, s.identifier);
  }
  return 1;
}

// Neither file is opened, so missing paths do not matter here; they are only traced.
KIT_EXPORT int PodpiszCert(const char* xmlPath, const char* certificatePath, EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("PodpiszCert", {Arg(xmlPath), Arg(certificatePath)}));
  return Outcome(Load(), "PodpiszCert", ctx);
}

// The record is only read, for the trace; a null one is traced as "(brak danych)" and does not
// cause a failure.
KIT_EXPORT int PodpiszDaneAut(AuthorisationData* data, const char* xmlPath, EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("PodpiszDaneAut", {AuthorisationText(data), Arg(xmlPath)}));
  return Outcome(Load(), "PodpiszDaneAut", ctx);
}

// Produces no packed or encrypted file. A test that needs one on disk has to put it there.
KIT_EXPORT int JPK_Kompresuj_Szyfruj(const char* folder, const char* name, const char* publicKey,
                                     const char* supportBase, EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("JPK_Kompresuj_Szyfruj", {Arg(folder), Arg(name), Arg(publicKey), Arg(supportBase)}));
  return Outcome(Load(), "JPK_Kompresuj_Szyfruj", ctx);
}

KIT_EXPORT int JPK_PodpiszCert(const char* folder, const char* name, const char* certificatePath,
                               EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("JPK_PodpiszCert", {Arg(folder), Arg(name), Arg(certificatePath)}));
  return Outcome(Load(), "JPK_PodpiszCert", ctx);
}

KIT_EXPORT int JPK_PodpiszDaneAut(const char* folder, const char* name, AuthorisationData* data,
                                  EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("JPK_PodpiszDaneAut", {Arg(folder), Arg(name), AuthorisationText(data)}));
  return Outcome(Load(), "JPK_PodpiszDaneAut", ctx);
}

// The reference number comes only from the result text of an ok line. Without one the call
// succeeds with an empty result text.
KIT_EXPORT int WyslijDoUS(const char* gateway, const char* xmlPath, EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("WyslijDoUS", {Arg(gateway), Arg(xmlPath)}));
  return Outcome(Load(), "WyslijDoUS", ctx);
}

KIT_EXPORT int JPK_Wyslij(const char* service, const char* folder, const char* name, EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("JPK_Wyslij", {Arg(service), Arg(folder), Arg(name)}));
  return Outcome(Load(), "JPK_Wyslij", ctx);
}

KIT_EXPORT int PobierzUPO(const char* gateway, const char* reference, const char* folder, ReceiptRecord* receipt,
                          EFilingKitContext* ctx) {
  return FetchUpo("PobierzUPO", gateway, reference, folder, receipt, ctx);
}
KIT_EXPORT int JPK_PobierzUPO(const char* service, const char* reference, const char* folder,
                              ReceiptRecord* receipt, EFilingKitContext* ctx) {
  return FetchUpo("JPK_PobierzUPO", service, reference, folder, receipt, ctx);
}

KIT_EXPORT int ZapiszUPO_PDF(const char* upoPath, const char* pdfPath, ReceiptRecord* receipt,
                             EFilingKitContext* ctx) {
  return SaveUpoPdf("ZapiszUPO_PDF", upoPath, pdfPath, receipt, ctx);
}
KIT_EXPORT int JPK_ZapiszUPO_PDF(const char* upoPath, const char* pdfPath, ReceiptRecord* receipt,
                                 EFilingKitContext* ctx) {
  return SaveUpoPdf("JPK_ZapiszUPO_PDF", upoPath, pdfPath, receipt, ctx);
}

// Only the path is traced; whether the PDF exists is not checked, and no viewer is started.
KIT_EXPORT int CzytajUPO_PDF(const char* pdfPath, EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("CzytajUPO_PDF", {Arg(pdfPath)}));
  return Outcome(Load(), "CzytajUPO_PDF", ctx);
}
KIT_EXPORT int JPK_CzytajUPO_PDF(const char* pdfPath, EFilingKitContext* ctx) {
  Clear(ctx);
  Trace(Joined("JPK_CzytajUPO_PDF", {Arg(pdfPath)}));
  return Outcome(Load(), "JPK_CzytajUPO_PDF", ctx);
}
