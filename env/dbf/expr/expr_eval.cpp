// Evaluation of compiled expressions: the function table with its
// evaluation routines, the evaluator, and the conversion of results into
// key form.
//
// Each operation writes its result at its own offset in the engine's work
// buffer; the offsets were laid out by the compiler so that a result starts
// where its first argument's value began and pending values follow one
// another.  Two character values pending side by side therefore already
// form their concatenation, and a routine must read all its arguments
// before it writes its result over them.
#include <cmath>
#include <cstring>
#include <string>

#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_file.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/collation.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"

namespace {

enum : unsigned {
  kMsgExpr4Double = 50304, kMsgExpr4Key = 50306, kMsgKeyBufferMissing = 50307,
  kMsgKeyBufferShort = 50308, kMsgExpr4Vary = 50309,
  kMsgDeleteFlagBroken = 50018, kMsgContinue = 50006, kMsgNotLogical = 50312,
};

constexpr int kMaxPending = 20;

// The evaluator's state.  One evaluation runs at a time in the process, and
// no routine evaluates another expression.
struct EvalState {
  // Set by expr4vary before each handler runs. The helpers below take the argument count, lengths
  // and offsets from it.
  const ExprOperation* op;   // the operation being run
  const char* constants;
  DbfExpression* expression;
  char* work;                // the work buffer's base
  // Each entry points at a value, not necessarily in the work buffer: field operands can leave a
  // pointer straight into the record buffer. Nothing here records a length, which comes from the
  // operation that produced the value.
  char* stack[kMaxPending];  // the pending values
  int depth;
};
EvalState g_eval;

// ---- Access to the state --------------------------------------------------------

inline const ExprOperation* Op() { return g_eval.op; }
inline char* Out() { return g_eval.work + g_eval.op->resultOffset; }
// Arguments are numbered from the first one pushed. With depth 5 and two arguments, Arg(0) is
// stack[3] and Arg(1) is stack[4]. The sum uses the current depth, so it holds only until Finish
// changes it.
inline char* Arg(int i) { return g_eval.stack[g_eval.depth - g_eval.op->argCount + i]; }
// The record buffer's address is read through the table at run time, so an expression compiled
// earlier follows a buffer that has been replaced.
inline char* Record() { return *g_eval.op->target.record; }
// Pops the arguments and pushes the result.
inline void Finish(char* result) {
  // The depth changes by 1 - argCount: an operand with no arguments adds one entry, and a
  // three-argument IIF() takes two away.
  g_eval.depth -= g_eval.op->argCount;
  g_eval.stack[g_eval.depth++] = result;
}
// The operation that produced the last argument, and the one before it.
inline const ExprOperation* LastArgOp() { return g_eval.op - 1; }
// In postfix order an argument's last operation stands right before its consumer, and span covers
// everything that computed it. For A $ UPPER(B) the list is A, B, UPPER, $. UPPER has span 2, so
// stepping back 2 from it lands on A.
inline const ExprOperation* ArgOpBefore(const ExprOperation* arg) { return arg - arg->span; }

inline double GetD(const char* p) {
  // Copied bytewise because a value can start at any offset in the work buffer, for instance right
  // behind a character value of odd length, where a direct double access could be misaligned.
  double v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline int32_t GetI(const char* p) {
  int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
// The value arrives as a parameter, so the caller has already read all its arguments when this
// write covers the first of them. PutI relies on the same order.
inline void PutD(double v) {
  std::memcpy(Out(), &v, sizeof v);
  Finish(Out());
}
inline void PutI(int32_t v) {
  std::memcpy(Out(), &v, sizeof v);
  Finish(Out());
}

// A day number held in a double, as an integer for the date routines
// (values far outside the calendar stay outside it without overflowing).
long DayNumber(double d) {
  // Written as a negated comparison so that NaN also ends up here. Converting NaN or a number
  // outside the range of long would be undefined.
  if (!(d > -1e9)) return -1;
  if (d > 1e9) return 1000000000L;
  return static_cast<long>(d);
}
// The CCYYMMDD text of a day number (blanks for the empty date), NUL after.
void DateText(double d, char* text) {
  // The caller's buffer needs nine bytes: eight for the date and one for the NUL.
  date4assign(text, DayNumber(d));
  text[8] = 0;
}

// ---- Operands ------------------------------------------------------------------

void CharFieldInPlace() { Finish(Record() + Op()->data); }
void CharFieldCopy() {
  std::memcpy(Out(), Record() + Op()->data, static_cast<std::size_t>(Op()->length));
  Finish(Out());
}
void LogicalField() {
  // Any other character, a blank included, counts as false.
  char c = Record()[Op()->data];
  PutI(c == 'T' || c == 'Y' || c == 't' || c == 'y');
}
void DateFieldNumber() { PutD(static_cast<double>(date4long(Record() + Op()->data))); }
// Serves both date and numeric fields as stored text. The value stays in the record without a NUL
// behind it, so its consumers go by a known length.
void FieldText() { Finish(Record() + Op()->data); }
void NumFieldDouble() { PutD(QuickDouble(Record() + Op()->data, static_cast<int>(Op()->field->length))); }
void NumLiteral() {
  std::memcpy(Out(), g_eval.constants + Op()->data, sizeof(double));
  Finish(Out());
}
void StringLiteral() {
  std::memcpy(Out(), g_eval.constants + Op()->data, static_cast<std::size_t>(Op()->length));
  Finish(Out());
}

// ---- Logical -------------------------------------------------------------------

void True() { PutI(1); }
void False() { PutI(0); }
void Not() { PutI(!GetI(Arg(0))); }
void And() {
  int32_t v = 1;
  // The operation carries its real argument count, while the table entry says -1. All operands
  // were computed before this runs, so a false first operand does not keep the later ones from
  // being evaluated.
  for (int i = 0; i < Op()->argCount; ++i) v = v && GetI(Arg(i));
  PutI(v);
}
void Or() {
  int32_t v = 0;
  for (int i = 0; i < Op()->argCount; ++i) v = v || GetI(Arg(i));
  PutI(v);
}

// ---- Arithmetic ----------------------------------------------------------------

// The operands already stand side by side.
void PlusChar() { Finish(Out()); }
// Moves the `fill` bytes that end the first operand behind the second.
void MoveTrailing(char fill) {
  char* p = Out();
  int first = Op()->data;
  int second = Op()->length - first;
  int n = 0;
  while (n < first && p[first - 1 - n] == fill) ++n;
  // Example for '-': "AB  " and "CD" give first 4, second 2 and n 2. "CD" moves from offset 4 to 2
  // and two blanks are written at 4, which makes "ABCD  ". The total length stays 6, as fixed at
  // compile time. The two ranges overlap when the second operand is longer than n, hence memmove.
  if (n > 0 && second > 0) {
    std::memmove(p + first - n, p + first, static_cast<std::size_t>(second));
    std::memset(p + first + second - n, fill, static_cast<std::size_t>(n));
  }
  Finish(p);
}
// TRIM() leaves NULs instead of shortening its value, so they are carried to the end here: "AB",
// two NULs and "CD" become "ABCD" and two NULs.
void PlusCharTrim() { MoveTrailing(0); }
void MinusChar() { MoveTrailing(' '); }

void AddNum() { PutD(GetD(Arg(0)) + GetD(Arg(1))); }
void SubNum() { PutD(GetD(Arg(0)) - GetD(Arg(1))); }
void Mul() { PutD(GetD(Arg(0)) * GetD(Arg(1))); }
void Div() {
  double b = GetD(Arg(1));
  // A zero divisor gives 0, so neither infinity nor NaN reaches a key or a comparison from here.
  PutD(b == 0 ? 0.0 : GetD(Arg(0)) / b);
}
void Pow() { PutD(std::pow(GetD(Arg(0)), GetD(Arg(1)))); }
// Date arithmetic leaves the first operand as it is when a date operand is
// the empty date (day number 0).
void AddNumDate() {
  double n = GetD(Arg(0)), d = GetD(Arg(1));
  PutD(d == 0 ? n : n + d);
}
void AddDateNum() {
  double d = GetD(Arg(0)), n = GetD(Arg(1));
  // Without the test an empty date plus 30 would turn into day number 30. This way it stays empty.
  PutD(d == 0 ? d : d + n);
}
void SubDateNum() {
  double d = GetD(Arg(0)), n = GetD(Arg(1));
  PutD(d == 0 ? d : d - n);
}
void SubDateDate() {
  double a = GetD(Arg(0)), b = GetD(Arg(1));
  PutD(a == 0 || b == 0 ? a : a - b);
}

// ---- Comparisons ---------------------------------------------------------------

// Character comparisons run over the common prefix (the shorter length).
int CompareChar() { return CollationCompare(Arg(0), Arg(1), static_cast<uint32_t>(Op()->data)); }
void EqChar() { PutI(CompareChar() == 0); }
void NeChar() { PutI(CompareChar() != 0); }
void GtChar() {
  int c = CompareChar();
  // Texts of different length with an equal prefix, such as "ABC" and "AB", compare as 0 here. The
  // answer prepared in equalResult then decides, since the lengths are known when the expression
  // is compiled.
  PutI(c > 0 || (c == 0 && Op()->target.equalResult));
}
void LtChar() {
  int c = CompareChar();
  PutI(c < 0 || (c == 0 && Op()->target.equalResult));
}
void GeChar() { PutI(CompareChar() >= 0); }
void LeChar() { PutI(CompareChar() <= 0); }

// Numbers and dates by value (so 0 and -0 are equal).
void EqNum() { PutI(GetD(Arg(0)) == GetD(Arg(1))); }
void NeNum() { PutI(GetD(Arg(0)) != GetD(Arg(1))); }
void GtNum() { PutI(GetD(Arg(0)) > GetD(Arg(1))); }
void LtNum() { PutI(GetD(Arg(0)) < GetD(Arg(1))); }
void GeNum() { PutI(GetD(Arg(0)) >= GetD(Arg(1))); }
void LeNum() { PutI(GetD(Arg(0)) <= GetD(Arg(1))); }
void EqLogical() { PutI(GetI(Arg(0)) == GetI(Arg(1))); }
void NeLogical() { PutI(GetI(Arg(0)) != GetI(Arg(1))); }

// Whether the first text occurs whole in the second.
void Contains() {
  const ExprOperation* second = LastArgOp();
  const ExprOperation* first = ArgOpBefore(second);
  // The values have no terminator, so both lengths come from the operations that produced them.
  int n = first->length, m = second->length;
  const char* a = Arg(0);
  const char* b = Arg(1);
  // An empty first text is found at once, which also keeps a[0] from being read. A first text
  // longer than the second never enters the loop. For "BC" in "ABCD", position 0 fails on its
  // first byte and position 1 matches.
  int32_t found = n == 0;
  for (int i = 0; !found && i + n <= m; ++i)
    found = b[i] == a[0] && CollationCompare(a, b + i, static_cast<uint32_t>(n)) == 0;
  PutI(found);
}

// ---- Functions -----------------------------------------------------------------

void Del() {
  Out()[0] = Record()[0];
  Finish(Out());
}
void Deleted() {
  // Byte 0 of the record is the deletion flag. An unexpected character can raise the question
  // below, but evaluation goes on either way and DbfFlagDeleted decides the result.
  char flag = Record()[0];
  if (flag != '*' && flag != ' ') {
    Environment* env = EnvCurrent();
    if (env && env->badDeleteFlagAction == 0)
      EnvQuestion(MSGID(kMsgDeleteFlagBroken), g_eval.expression->settings->lastTableName, MSGID(kMsgContinue));
  }
  DbfTable* t = g_eval.expression->table;
  PutI(DbfFlagDeleted(t, flag, t->recNo));
}
void Str() {
  // The number is read first because the text is written from the same offset and covers it.
  double v = GetD(Arg(0));
  if (Op()->length > 0) c4dtoa(v, Out(), Op()->length, Op()->data, 0);
  Finish(Out());
}
// SUBSTR() and LEFT(): the selected bytes to the front of the slot.
void Substr() {
  // For SUBSTR(X,3,2) data is 2 and length is 2, so bytes 2 and 3 move to the front. Source and
  // destination can lie in the same slot and overlap.
  std::memmove(Out(), Arg(0) + Op()->data, static_cast<std::size_t>(Op()->length));
  Finish(Out());
}
void Time() {
  NowAsTimeText(Out());
  Finish(Out());
}
void Upper() {
  char* p = Out();
  // Works in place on the argument, which already stands at Out(). The cast keeps letters above
  // 127 from becoming negative codes.
  for (int i = 0; i < Op()->length; ++i) p[i] = static_cast<char>(EnvToUpper(static_cast<unsigned char>(p[i])));
  Finish(p);
}
void DtosText() {
  std::memmove(Out(), Arg(0), 8);
  Finish(Out());
}
void DtosDate() {
  // The date is built in a local buffer so that its NUL does not land behind the eight bytes that
  // belong to this value in the work buffer.
  char text[9];
  DateText(GetD(Arg(0)), text);
  std::memcpy(Out(), text, 8);
  Finish(Out());
}
void DtocFrom(const char* date) {
  const char* shown = DateFmtQStr(date, g_eval.constants + Op()->data);
  // The length was fixed at compile time together with the picture in the constants area, so
  // exactly that many bytes of the formatted text are taken.
  std::memcpy(Out(), shown, static_cast<std::size_t>(Op()->length));
  Finish(Out());
}
void DtocText() {
  char text[9];
  std::memcpy(text, Arg(0), 8);
  text[8] = 0;
  DtocFrom(text);
}
void DtocDate() {
  char text[9];
  DateText(GetD(Arg(0)), text);
  DtocFrom(text);
}
// Trailing blanks become NULs; the length stays.
void Trim() {
  c4trim_n(Out(), Op()->length + 1);
  Finish(Out());
}
void Ltrim() {
  char* p = Out();
  int n = Op()->length, k = 0;
  while (k < n && (p[k] == ' ' || p[k] == 0)) ++k;
  if (k > 0) {
    std::memmove(p, p + k, static_cast<std::size_t>(n - k));
    std::memset(p + n - k, 0, static_cast<std::size_t>(k));
  }
  Finish(p);
}
void Iif() {
  // Both branches have been computed already; this only picks one. The result starts where the
  // condition stands, so the choice is made before that slot is overwritten, and the chosen value
  // may overlap it. Copying plain bytes lets one routine serve all four result types.
  const char* chosen = GetI(Arg(0)) ? Arg(1) : Arg(2);
  std::memmove(Out(), chosen, static_cast<std::size_t>(Op()->length));
  Finish(Out());
}
// A text argument of up to `size` - 1 bytes, NUL-terminated, padded with
// `pad` up to `minimum` bytes.
void ArgText(char* buffer, int size, int minimum, char pad) {
  // Takes the length from the operation just before, so it fits only functions with a single
  // argument. `minimum` must stay below `size`, or the padding would leave no room for the NUL.
  int n = LastArgOp()->length;
  if (n > size - 1) n = size - 1;
  std::memcpy(buffer, Arg(0), static_cast<std::size_t>(n));
  while (n < minimum) buffer[n++] = pad;
  buffer[n] = 0;
}
void Stod() {
  char text[9];
  // "2024" becomes "2024" and four blanks, while a longer text is cut to its first eight bytes.
  ArgText(text, sizeof text, 8, ' ');
  PutD(static_cast<double>(date4long(text)));
}
void Ctod() {
  char typed[64];
  ArgText(typed, sizeof typed, 0, ' ');
  char date[9];
  CtodFromPicture(typed, g_eval.constants + Op()->data, date);
  date[8] = 0;
  PutD(static_cast<double>(date4long(date)));
}
void Date() {
  // The clock is read at every evaluation, so the value is not fixed when the expression is
  // compiled.
  char text[9];
  TodayAsDateText(text);
  text[8] = 0;
  PutD(static_cast<double>(date4long(text)));
}
void DayText() { PutD(date4day(Arg(0))); }
void MonthText() { PutD(date4month(Arg(0))); }
void YearText() { PutD(date4year(Arg(0))); }
void DayDate() {
  char text[9];
  DateText(GetD(Arg(0)), text);
  PutD(date4day(text));
}
void MonthDate() {
  char text[9];
  DateText(GetD(Arg(0)), text);
  PutD(date4month(text));
}
void YearDate() {
  char text[9];
  DateText(GetD(Arg(0)), text);
  PutD(date4year(text));
}
// For RECCOUNT() and RECNO() the target union holds the table itself, so Record() must not be used
// in these routines.
void Reccount() { PutD(d4reccount(Op()->target.table)); }
void Recno() { PutD(d4recno(Op()->target.table)); }
void Val() { PutD(QuickDouble(Arg(0), LastArgOp()->length)); }
void Pageno() { PutD(g_eval.expression->settings->pageNumber); }

// ---- The table -------------------------------------------------------------------

constexpr ExprFunction F(ExprHandler h, const char* name, int16_t group, int16_t priority, int16_t result,
                         int16_t argCount, int16_t t1 = 0, int16_t t2 = 0, int16_t t3 = 0) {
  return {h, name, group, static_cast<int16_t>(name ? std::char_traits<char>::length(name) : 0),
          priority, result, argCount, {t1, t2, t3}};
}
// Short names for the table below only. A local variable called n or d, as in e4lookup, hides the
// constant of the same name.
constexpr int16_t C = 'C', N = 'N', D = 'D', L = 'L', n = 'n', d = 'd';

}  // namespace

// The order matters. The operand and dot-word positions are fixed by the kExpr... enum, and
// compiled operations refer to entries by index. e4lookup returns the first match, so "**" has to
// precede "*", and "<>" and "<=" have to precede "<". Variants without a name follow the named
// entry of their group and are reached through it, since e4lookup passes over them.
constexpr ExprFunction kExprFunctions[] = {
    // Operand kinds (0 to 9).
    F(CharFieldInPlace, nullptr, kGrpOperand, 0, C, 0),
    F(CharFieldCopy, nullptr, kGrpOperand, 0, C, 0),
    F(LogicalField, nullptr, kGrpOperand, 0, L, 0),
    F(DateFieldNumber, nullptr, kGrpOperand, 0, d, 0),
    F(FieldText, nullptr, kGrpOperand, 0, D, 0),
    F(NumFieldDouble, nullptr, kGrpOperand, 0, n, 0),
    F(FieldText, nullptr, kGrpOperand, 0, N, 0),
    F(nullptr, nullptr, kGrpOperand, 0, 0, 0),
    F(NumLiteral, nullptr, kGrpOperand, 0, n, 0),
    F(StringLiteral, nullptr, kGrpOperand, 0, C, 0),
    // Dot words (10 to 14).
    F(True, ".TRUE.", kGrpTrue, 0, L, 0),
    F(True, ".T.", kGrpT, 0, L, 0),
    F(False, ".FALSE.", kGrpFalse, 0, L, 0),
    F(False, ".F.", kGrpF, 0, L, 0),
    F(Not, ".NOT.", kGrpNot, 5, L, 1, L),
    // Operators, longer names before the shorter ones they begin with.
    F(Or, ".OR.", kGrpOr, 3, L, -1, L),
    F(And, ".AND.", kGrpAnd, 4, L, -1, L),
    F(PlusChar, "+", kGrpPlus, 7, C, 2, C, C),
    F(PlusCharTrim, nullptr, kGrpPlus, 7, C, 2, C, C),
    F(AddNum, nullptr, kGrpPlus, 7, n, 2, n, n),
    F(AddNumDate, nullptr, kGrpPlus, 7, d, 2, n, d),
    F(AddDateNum, nullptr, kGrpPlus, 7, d, 2, d, n),
    F(MinusChar, "-", kGrpMinus, 7, C, 2, C, C),
    F(SubNum, nullptr, kGrpMinus, 7, n, 2, n, n),
    F(SubDateDate, nullptr, kGrpMinus, 7, n, 2, d, d),
    F(SubDateNum, nullptr, kGrpMinus, 7, d, 2, d, n),
    F(EqChar, "=", kGrpEq, 6, L, 2, C, C),
    F(EqLogical, nullptr, kGrpEq, 6, L, 2, L, L),
    F(EqNum, nullptr, kGrpEq, 6, L, 2, n, n),
    F(EqNum, nullptr, kGrpEq, 6, L, 2, d, d),
    F(NeChar, "#", kGrpNe, 6, L, 2, C, C),
    F(NeNum, nullptr, kGrpNe, 6, L, 2, n, n),
    F(NeNum, nullptr, kGrpNe, 6, L, 2, d, d),
    F(NeLogical, nullptr, kGrpNe, 6, L, 2, L, L),
    F(NeChar, "<>", kGrpNe2, 6, L, 2, C, C),
    F(NeNum, nullptr, kGrpNe2, 6, L, 2, n, n),
    F(NeNum, nullptr, kGrpNe2, 6, L, 2, d, d),
    F(NeLogical, nullptr, kGrpNe2, 6, L, 2, L, L),
    F(GeChar, ">=", kGrpGe, 6, L, 2, C, C),
    F(GeNum, nullptr, kGrpGe, 6, L, 2, n, n),
    F(GeNum, nullptr, kGrpGe, 6, L, 2, d, d),
    F(LeChar, "<=", kGrpLe, 6, L, 2, C, C),
    F(LeNum, nullptr, kGrpLe, 6, L, 2, n, n),
    F(LeNum, nullptr, kGrpLe, 6, L, 2, d, d),
    F(GtChar, ">", kGrpGt, 6, L, 2, C, C),
    F(GtNum, nullptr, kGrpGt, 6, L, 2, n, n),
    F(GtNum, nullptr, kGrpGt, 6, L, 2, d, d),
    F(LtChar, "<", kGrpLt, 6, L, 2, C, C),
    F(LtNum, nullptr, kGrpLt, 6, L, 2, n, n),
    F(LtNum, nullptr, kGrpLt, 6, L, 2, d, d),
    F(Pow, "^", kGrpPow, 9, n, 2, n, n),
    F(Pow, "**", kGrpPow2, 9, n, 2, n, n),
    F(Mul, "*", kGrpMul, 8, n, 2, n, n),
    F(Div, "/", kGrpDiv, 8, n, 2, n, n),
    F(Contains, "$", kGrpContains, 6, L, 2, C, C),
    // Functions.
    F(Del, "DEL", kGrpDel, 0, C, 0),
    F(Str, "STR", kGrpStr, 0, C, 1, n),
    F(Substr, "SUBSTR", kGrpSubstr, 0, C, 1, C),
    F(Time, "TIME", kGrpTime, 0, C, 0),
    F(Upper, "UPPER", kGrpUpper, 0, C, 1, C),
    F(DtosText, "DTOS", kGrpDtos, 0, C, 1, D),
    F(DtosDate, nullptr, kGrpDtos, 0, C, 1, d),
    F(DtocText, "DTOC", kGrpDtoc, 0, C, 1, D),
    F(DtocDate, nullptr, kGrpDtoc, 0, C, 1, d),
    F(Trim, "TRIM", kGrpTrim, 0, C, 1, C),
    F(Ltrim, "LTRIM", kGrpLtrim, 0, C, 1, C),
    F(Substr, "LEFT", kGrpLeft, 0, C, 1, C),
    F(Iif, "IIF", kGrpIif, 0, C, 3, L, C, C),
    F(Iif, nullptr, kGrpIif, 0, n, 3, L, n, n),
    F(Iif, nullptr, kGrpIif, 0, d, 3, L, d, d),
    F(Iif, nullptr, kGrpIif, 0, L, 3, L, L, L),
    F(Stod, "STOD", kGrpStod, 0, d, 1, C),
    F(Ctod, "CTOD", kGrpCtod, 0, d, 1, C),
    F(Date, "DATE", kGrpDate, 0, d, 0),
    F(DayText, "DAY", kGrpDay, 0, n, 1, D),
    F(DayDate, nullptr, kGrpDay, 0, n, 1, d),
    F(MonthText, "MONTH", kGrpMonth, 0, n, 1, D),
    F(MonthDate, nullptr, kGrpMonth, 0, n, 1, d),
    F(YearText, "YEAR", kGrpYear, 0, n, 1, D),
    F(YearDate, nullptr, kGrpYear, 0, n, 1, d),
    F(Deleted, "DELETED", kGrpDeleted, 0, L, 0),
    F(Reccount, "RECCOUNT", kGrpReccount, 0, n, 0),
    F(Recno, "RECNO", kGrpRecno, 0, n, 0),
    F(Val, "VAL", kGrpVal, 0, n, 1, C),
    F(Pageno, "PAGENO", kGrpPageno, 0, n, 0),
    // End mark.
    F(nullptr, nullptr, kGrpEnd, 0, 0, 0),
};

namespace {
// The position is searched, so operators can be added without adjusting an index. DEL must stay
// the first function: one placed before it would fall into the operator range.
constexpr int32_t FindFirstFunction() {
  int32_t i = kExprFirstOperator;
  while (kExprFunctions[i].group != kGrpDel) ++i;
  return i;
}
constexpr int32_t FindEnd() {
  int32_t i = 0;
  while (kExprFunctions[i].group != kGrpEnd) ++i;
  return i;
}
}  // namespace

const int32_t kExprFirstFunction = FindFirstFunction();
const int32_t kExprEnd = FindEnd();

int e4lookup(const char* name, int length, int first, int last) {
  // Eight characters are enough because the longest names, such as RECCOUNT, have eight.
  char upper[9];
  int n = 0;
  while (n < 8 && name[n]) {
    upper[n] = static_cast<char>(EnvToUpper(static_cast<unsigned char>(name[n])));
    ++n;
  }
  upper[n] = 0;
  for (int i = first; i <= last && kExprFunctions[i].group != kGrpEnd; ++i) {
    const ExprFunction& f = kExprFunctions[i];
    if (!f.name || f.name[0] != upper[0]) continue;
    // With an exact length, "DELETED" (7) passes over "DEL" (3). With a negative length the test
    // below is a pure prefix match, where "DELETED" would stop at "DEL".
    if (length >= 0 && length != f.nameLength) continue;
    if (std::strncmp(upper, f.name, static_cast<std::size_t>(f.nameLength)) == 0) return i;
  }
  return -1;
}

// ---- Evaluation --------------------------------------------------------------------

int expr4vary(DbfExpression* e, char** result) {
  if (!e || !result) EngineFatal(kErrParameter, kMsgExpr4Vary);
  EngineSettings* s = e->settings;
  if (s->errorCode < 0) return -1;
  // The buffer was grown when the expression was compiled; an engine
  // restarted since then gives it back smaller or not at all.
  if (s->exprBufferSize < static_cast<uint32_t>(e->workSize) &&
      u4alloc_again(s, &s->exprBuffer, &s->exprBufferSize, static_cast<uint32_t>(e->workSize)) < 0)
    return -1;

  s->exprOwner = e;
  g_eval.constants = e->constants;
  g_eval.expression = e;
  g_eval.work = s->exprBuffer;
  g_eval.depth = 0;
  // For a sum of two fields the depth runs 1, 2, 1: two operands are pushed, then the operator
  // replaces both with its result.
  for (int i = 0; i < e->operationCount; ++i) {
    g_eval.op = &e->operations[i];
    g_eval.op->handler();
  }
  // Depth and result pointer are saved before the state is cleared. The value itself lies in the
  // record or work buffer, so clearing the state does not touch it.
  int depth = g_eval.depth;
  char* value = g_eval.stack[0];
  g_eval = EvalState{};
  s->exprOwner = nullptr;

  // A well-formed list leaves exactly one value. Any other depth is reported with the source text.
  if (depth != 1) {
    EngineError(s, kErrResult, e->source);
    return -1;
  }
  // Handlers return nothing, so an engine error raised during the run is noticed only here.
  // *result is then left unset.
  if (s->errorCode < 0) return -1;
  *result = value;
  return e->resultLength;
}

int expr4key_width(DbfExpression* e) {
  if (!e) EngineFatal(kErrParameter, kMsgExpr4Key);
  // The width depends on the type, not on the text: a numeric field five characters wide still
  // gets a 12-byte key.
  switch (e->resultType) {
    case kExprDateText:
    case kExprDate:
      return kDateKeyLength;
    case kExprNumText:
    case kExprNumber:
      return kNumericKeyLength;
    default:
      return e->resultLength;
  }
}

int expr4key(DbfExpression* e, char** key) {
  if (!e || !key) EngineFatal(kErrParameter, kMsgExpr4Key);
  char* value = nullptr;
  int length = expr4vary(e, &value);
  if (length < 0) return -1;
  EngineSettings* s = e->settings;
  if (!s->keyBuffer) EngineFatal(kErrInfo, kMsgKeyBufferMissing);
  int width = expr4key_width(e);
  // The comparison includes equality because a NUL follows the key: a width of 100 needs 101
  // bytes.
  if (static_cast<uint32_t>(width) >= s->keyBufferSize) EngineFatal(kErrInfo, kMsgKeyBufferShort);

  char* k = s->keyBuffer;
  switch (e->resultType) {
    case kExprChar:
      std::memcpy(k, value, static_cast<std::size_t>(width));
      if (e->hasTrim)
        for (int i = width - 1; i >= 0 && k[i] == 0; --i) k[i] = ' ';
      break;
    case kExprDateText: {
      // Blank dates sort after every real date.
      long day = date4long(value);
      // date4long gives 0 for a blank date, which would sort first, so a number beyond any real
      // day replaces it. The computed dates below use a different large number, so the two kinds
      // of empty date are not interchangeable. Changing either would no longer match keys already
      // stored in an index.
      DateKeyFromDouble(k, day == 0 ? 1.0e100 : static_cast<double>(day));
      break;
    }
    case kExprDate: {
      double day = GetD(value);
      DateKeyFromDouble(k, day == 0 ? 1.0e300 : day);
      break;
    }
    case kExprNumText:
      // `length` is the width of the stored text that is read, whereas `width` is the size of the
      // key that is written.
      c4bcd_from_a(k, value, length);
      break;
    case kExprNumber:
      NumericKeyFromDouble(k, GetD(value));
      break;
    default:
      // Logical results land here and are copied as their raw bytes.
      std::memcpy(k, value, static_cast<std::size_t>(width));
      break;
  }
  k[width] = 0;
  *key = k;
  return width;
}

int expr4result_len(DbfExpression* e) {
  if (!e) EngineFatal(kErrParameter, 0);
  return e->resultLength;
}

int expr4result_type(DbfExpression* e) {
  if (!e) EngineFatal(kErrParameter, 0);
  return e->resultType;
}

double expr4double(DbfExpression* e) {
  if (!e) EngineFatal(kErrParameter, kMsgExpr4Double);
  if (e->settings->errorCode < 0) return 0;
  // Tested only after the errorCode check, so with an engine error pending even a logical
  // expression returns 0 instead of ending fatally.
  if (e->resultType == kExprLogical) EngineFatal(kErrInfo, kMsgExpr4Double);
  char* value = nullptr;
  int length = expr4vary(e, &value);
  if (length < 0) return 0;
  switch (e->resultType) {
    case kExprChar:
    case kExprNumText:
      return QuickDouble(value, length);
    case kExprDateText:
      return static_cast<double>(date4long(value));
    default:
      // Only computed numbers and dates get this far, and both are held as doubles. An empty date
      // therefore gives 0, not the large number used in keys.
      return GetD(value);
  }
}

int expr4true(DbfExpression* e) {
  if (!e) EngineFatal(kErrParameter, 0);
  EngineSettings* s = e->settings;
  if (s->errorCode < 0) return -1;
  // Failures are negative and so count as true in a plain condition. Callers have to compare with
  // 1 or test for a value above 0.
  if (e->resultType != kExprLogical) return EngineError(s, kErrResult, "expr4true()", MSGID(kMsgNotLogical));
  char* value = nullptr;
  if (expr4vary(e, &value) < 0) return -1;
  return GetI(value) ? 1 : 0;
}
