// Compiling expression texts: the reader turns the text into a postfix list
// of operations (operators wait on a stack by priority), then the type pass
// chooses each operation's variant by the types of its arguments, fixes
// result lengths and lays every value out in the shared work buffer.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_file.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/expr/expr.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/text/codepage.h"

namespace {

// Turns an expression text into one allocated block that can be evaluated many times. A Parser,
// used for one text, holds the state both phases share: the read position, the operator stack, the
// constant pool and the operation list. Expression and Value call each other down the nesting,
// with Name and Call handling what starts with a name, and emit operations operands first.
// TypePass then walks that list once, simulating the stack of values, and may still rewrite
// operations emitted earlier. Build runs only after both phases succeed, and a negative return
// code stops the work at any step.
enum : unsigned { kMsgExpr4Parse = 50325, kMsgFieldTypeInExpr = 50310, kMsgFunctionLine = 50311 };

// Every code is negative because callers test rc < 0 to stop, and 0 means success.
enum : int {
  kErrCommaExpected = -400, kErrIncomplete = -410, kErrNoTable = -420, kErrIifLength = -422,
  kErrConstantParams = -425, kErrParamCount = -430, kErrOverflow = -440, kErrRightParen = -450,
  kErrSubType = -460, kErrFunction = -470, kErrOperator = -480, kErrValue = -490, kErrString = -500,
  kErrMemoField = -1020,
  // A failure the called operation has reported itself (or kept silent about).
  kErrElsewhere = -1,
};

// Pending-operator stack entries below 0.
constexpr int kParenMarker = -1;
// Stands in for an operator that a repetition of itself has taken over. It lies directly under
// that operator or under another chain marker.
constexpr int kChainMarker = -2;
// Operators, open parentheses, function calls and chain markers share these entries, so deep
// nesting and long .AND. chains both use them up.
constexpr int kOperatorStackSize = 32;
// TypePass refuses a value when this many are already pending, so its array index stays in range.
constexpr int kMaxPending = 19;
constexpr int kMaxFieldName = 10;
// The widest text STR() can write.
constexpr int kMaxStrWidth = 128;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the text begins with ".AND.", ".OR." or ".NOT.", in any case.
bool BeginsLogicalWord(const char* p) {
  for (const char* w : {".AND.", ".OR.", ".NOT."}) {
    // A NUL in the text matches no letter of the word, so the comparison never runs past the end
    // of the text.
    std::size_t i = 0;
    while (w[i] && EnvToUpper(static_cast<unsigned char>(p[i])) == w[i]) ++i;
    if (!w[i]) return true;
  }
  return false;
}

// A literal parameter as an integer, truncated toward zero.
int Truncate(double v) {
  // Written as a negated test so that a NaN lands here too. Converting a NaN or an out-of-range
  // double to int would be undefined.
  if (!(v > -1e9)) return -1000000000;
  if (v > 1e9) return 1000000000;
  return static_cast<int>(v);
}

// Bytes a value takes as an index key: a date becomes a double of 8 bytes and a number a packed
// key of 12, whatever the length of the field text. Other types keep their own length.
int KeyFormLength(int type, int length) {
  switch (type) {
    case kExprDateText:
    case kExprDate:
      return 8;
    case kExprNumText:
    case kExprNumber:
      return 12;
    default:
      return length;
  }
}

// A value pending in the type pass.
struct Pending {
  int type;
  int length;
  int op;      // the operation that produced it
  // How many consecutive operations compute this value, its own included. A + B has a span of 3.
  int span;
  int offset;  // where it lies in the work buffer
  int end;     // where its slot ends
};

// A field still in text form also satisfies a parameter that wants the converted value. Whoever
// accepts such a match must switch the producing operation to the converting variant, as TypePass
// does.
bool Accepts(int have, int want) {
  return have == want || (have == kExprDateText && want == kExprDate) ||
         (have == kExprNumText && want == kExprNumber);
}

// A negative argCount marks an operation with any number of arguments, all of the one type in
// argTypes[0].
int WantedType(const ExprFunction& f, int k) { return f.argCount < 0 ? f.argTypes[0] : f.argTypes[k]; }

struct Parser {
  DbfTable* table;
  EngineSettings* settings;
  const char* text;
  int pos = 0;
  // Holds literal strings, literal doubles and date pictures packed without alignment, so a double
  // must be copied out with memcpy. Operations refer to it by offset, which stays valid when Build
  // copies the pool.
  char constants[kExprConstantsSize] = {};
  int constantsUsed = 0;
  int stack[kOperatorStackSize] = {};
  int depth = 0;
  std::vector<ExprOperation> ops;
  bool hasTrim = false;
  int workSize = 0;
  int resultType = 0;
  int resultLength = 0;

  unsigned char At(int i) const { return static_cast<unsigned char>(text[i]); }

  // Parse errors are shown while the engine asks for them.
  int Report(int code, const char* l1, const char* l2 = nullptr, const char* l3 = nullptr) {
    // The code is returned even when nothing is shown, so a silent failure still stops the parse.
    if (settings->exprErrors) EngineError(settings, code, l1, l2, l3);
    return code;
  }

  void SkipControlsAndBlanks() {
    while (At(pos) >= 1 && At(pos) <= 32) ++pos;
  }

  int Push(int entry) {
    if (depth >= kOperatorStackSize) return Report(kErrMemory, text);
    stack[depth++] = entry;
    return 0;
  }

  int AddConstant(const void* data, int size, int* offset) {
    if (constantsUsed + size > kExprConstantsSize) return Report(kErrMemory, text);
    std::memcpy(constants + constantsUsed, data, static_cast<std::size_t>(size));
    *offset = constantsUsed;
    constantsUsed += size;
    return 0;
  }

  // The returned reference is good only until the next Emit, since growing the vector may move its
  // elements.
  ExprOperation& Emit(int entry, int argCount, int length, int data) {
    ExprOperation op{};
    op.entry = entry;
    op.argCount = argCount;
    op.length = length;
    op.data = data;
    ops.push_back(op);
    return ops.back();
  }

  // Moves the operator on top of the stack to the output; each chain marker
  // directly under it adds one argument.
  void OutputTop() {
    int entry = stack[--depth];
    // An operation with a variable number of arguments starts from the two operands of a single
    // operator. For A .AND. B .AND. C one marker lies below, which makes one operation with 3
    // arguments.
    int argc = kExprFunctions[entry].argCount < 0 ? 2 : kExprFunctions[entry].argCount;
    while (depth > 0 && stack[depth - 1] == kChainMarker) {
      --depth;
      ++argc;
    }
    Emit(entry, argc, 0, 0);
  }

  // A value, then operators each followed by a value, up to a NUL, ')' or
  // ',' in operator position.
  int Expression() {
    // Operators already on the stack below the nearest parenthesis marker belong to an outer
    // expression and are left alone.
    int rc = Value();
    if (rc < 0) return rc;
    for (;;) {
      SkipControlsAndBlanks();
      char c = text[pos];
      // The terminator is not consumed; Value or Call checks it and steps over it. All operators
      // of this level are output first, so the level's value is complete on return.
      if (c == 0 || c == ')' || c == ',') {
        while (depth > 0 && stack[depth - 1] != kParenMarker) OutputTop();
        return 0;
      }
      int entry = e4lookup(text + pos, -1, kExprFirstOperator, kExprFirstFunction - 1);
      if (entry < 0) return Report(kErrOperator, text);
      const ExprFunction& op = kExprFunctions[entry];
      pos += op.nameLength;
      // Left associativity; a repeated .AND. or .OR. joins the pending one.
      while (depth > 0 && stack[depth - 1] >= 0) {
        int top = stack[depth - 1];
        // With A .AND. B .AND. C the waiting .AND. turns into a marker and the new one is pushed
        // above it. Nothing is output yet, as the joined operation must follow its last operand.
        if (top == entry && op.argCount < 0) {
          stack[depth - 1] = kChainMarker;
          break;
        }
        // A waiting operator of lower priority stays until the tighter one is done; an equal one
        // is output now. So A - B - C gives A B - C -, which is (A - B) - C.
        if (kExprFunctions[top].priority < op.priority) break;
        OutputTop();
      }
      if ((rc = Push(entry)) < 0) return rc;
      if ((rc = Value()) < 0) return rc;
    }
  }

  int Value() {
    int rc;
    while (text[pos] == ' ') ++pos;
    char c = text[pos];
    if (c == '(') {
      ++pos;
      // The marker keeps the inner expression from outputting operators that wait outside the
      // parenthesis.
      if ((rc = Push(kParenMarker)) < 0 || (rc = Expression()) < 0) return rc;
      SkipControlsAndBlanks();
      if (text[pos] != ')') return Report(kErrRightParen, text);
      ++pos;
      // The inner expression has output everything above the marker, so the marker itself is on
      // top and is dropped here.
      --depth;
      return 0;
    }
    if (c == '.') {
      int entry = e4lookup(text + pos, -1, kExprFirstDotWord, kExprLastDotWord);
      // When no dot word matches, control falls through to the number branch, which lets .5 be
      // read as a number.
      if (entry >= 0) {
        pos += kExprFunctions[entry].nameLength;
        // .NOT. binds its whole following value, then waits as an operator.
        if (kExprFunctions[entry].group == kGrpNot) return (rc = Value()) < 0 ? rc : Push(entry);
        Emit(entry, 0, 4, 0);
        return 0;
      }
    }
    if (c == '\'' || c == '"' || c == '[') {
      const char* start = text + pos + 1;
      // There is no escape: the first closing delimiter ends the string. A text containing one
      // kind of quote must be enclosed in another kind or in brackets.
      const char* end = std::strchr(start, c == '[' ? ']' : c);
      if (!end) return Report(kErrString, text);
      int n = static_cast<int>(end - start);
      int at = 0;
      if ((rc = AddConstant(start, n, &at)) < 0) return rc;
      Emit(kExprStringLiteral, 0, n, at);
      pos += n + 2;
      return 0;
    }
    if (IsDigit(c) || c == '+' || c == '-' || c == '.') {
      // The first character, be it sign, digit or point, is taken unchecked. The scan stops before
      // a logical word, so 1.AND. yields the number 1 and leaves .AND. to be read as an operator.
      int p = pos + 1;
      while (IsDigit(text[p]) || (text[p] == '.' && !BeginsLogicalWord(text + p))) ++p;
      // Digits followed by a letter begin a name such as 2ND. The position has not moved yet, so
      // Name reads it from its first character.
      if (IsAsciiLetter(text[p])) return Name();
      double v = QuickDouble(text + pos, p - pos);
      int at = 0;
      if ((rc = AddConstant(&v, sizeof v, &at)) < 0) return rc;
      Emit(kExprNumLiteral, 0, 8, at);
      pos = p;
      return 0;
    }
    if (IsNameChar(static_cast<unsigned char>(c))) return Name();
    return Report(kErrValue, text);
  }

  // A function call, a field of another table (ALIAS->FIELD) or a field.
  int Name() {
    int start = pos;
    while (IsNameChar(At(pos))) ++pos;
    int length = pos - start;
    if (length == 0) return Report(kErrValue, text);
    SkipControlsAndBlanks();
    if (text[pos] == '(') return Call(start, length);

    DbfTable* owner = table;
    if (text[pos] == '-' && text[pos + 1] == '>') {
      char alias[kMaxFieldName + 1] = {};
      // A longer alias is cut to ten characters before the lookup, whereas a longer field name is
      // refused below. The zeroed array supplies the closing NUL in both cases.
      std::memcpy(alias, text + start, static_cast<std::size_t>(std::min(length, kMaxFieldName)));
      pos += 2;
      owner = d4data(settings, alias);
      if (!owner) return Report(kErrNoTable, alias, text);
      start = pos;
      while (IsNameChar(At(pos))) ++pos;
      length = pos - start;
      SkipControlsAndBlanks();
    }
    if (length == 0 || length > kMaxFieldName) return Report(kErrValue, text);
    char name[kMaxFieldName + 1] = {};
    std::memcpy(name, text + start, static_cast<std::size_t>(length));
    DbfField* field = d4field(owner, name);
    // Nothing is reported here, so any message is left to d4field.
    if (!field) return kErrElsewhere;

    int kind, size;
    // Date and numeric fields start in their text form; TypePass switches them to a converted form
    // only where an operation needs it.
    switch (field->type) {
      case 'C':
        kind = kExprCharFieldInPlace, size = static_cast<int>(field->length);
        break;
      case 'D':
        kind = kExprDateFieldText, size = 8;
        break;
      case 'N':
      case 'F':
        kind = kExprNumFieldText, size = static_cast<int>(field->length);
        break;
      case 'L':
        kind = kExprLogicalField, size = 4;
        break;
      case 'M':
        // Goes straight to EngineError, so this failure does not depend on the exprErrors setting.
        return EngineError(settings, kErrMemoField, "expr4parse_value()");
      default:
        return Report(kErrSubType, text, MSGID(kMsgFieldTypeInExpr), name);
    }
    ExprOperation& op = Emit(kind, 0, size, static_cast<int>(field->offset));
    op.field = field;
    // Keeps the address of the table's record member and not its present value, so the table must
    // outlive the expression.
    op.target.record = &owner->record;
    return 0;
  }

  int Call(int start, int nameLength) {
    int entry = e4lookup(text + start, nameLength, kExprFirstFunction, kExprEnd);
    if (entry < 0) return Report(kErrFunction, text);
    ++pos;
    int rc = Push(kParenMarker);
    if (rc < 0) return rc;
    SkipControlsAndBlanks();
    int argc = 0;
    if (text[pos] == ')') {
      ++pos;
    } else {
      for (;;) {
        // Each argument is a whole expression that outputs its own operators before returning, so
        // arguments never mix across a comma.
        if ((rc = Expression()) < 0) return rc;
        ++argc;
        SkipControlsAndBlanks();
        char c = text[pos];
        if (c == ',') {
          ++pos;
          SkipControlsAndBlanks();
          continue;
        }
        if (c == ')') {
          ++pos;
          break;
        }
        return Report(c == 0 ? kErrRightParen : kErrCommaExpected, text);
      }
    }
    --depth;

    const ExprFunction& f = kExprFunctions[entry];
    int length = 0, data = 0;
    if (f.group == kGrpStr || f.group == kGrpSubstr || f.group == kGrpLeft) {
      // Width, decimals, start and count are numeric literals, the last
      // operations output; they leave the list and live in the operation.
      int most = f.group == kGrpLeft ? 1 : 2;
      // The first argument is the value worked on, so only those after it can be literals. Surplus
      // ones are not taken here; they stay in argc and fail the count check below.
      int k = std::clamp(argc - 1, 0, most);
      int values[2] = {0, 0};
      // Runs backwards because the last parameter is the last operation in the list. A computed
      // parameter such as 2+3 ends in an operator and is refused.
      for (int i = k - 1; i >= 0; --i) {
        if (ops.empty() || ops.back().entry != kExprNumLiteral) return Report(kErrConstantParams, text);
        double v;
        std::memcpy(&v, constants + ops.back().data, sizeof v);
        values[i] = Truncate(v);
        ops.pop_back();
      }
      argc -= k;
      if (f.group == kGrpStr) {
        int width = k >= 1 ? values[0] : 10;
        if (width < 0) width = 10;
        int decimals = k >= 2 ? std::max(values[1], 0) : 0;
        // Keeps room for a digit and the point: width 5 with 7 decimals is cut to 3 decimals,
        // while width 5 with 3 stays as it is.
        if (width <= decimals + 1) decimals = std::max(width - 2, 0);
        // Beyond this the number could not be written at all.
        if (width > kMaxStrWidth) return Report(kErrConstantParams, text);
        length = width, data = decimals;
      } else if (f.group == kGrpSubstr) {
        // Positions count from 1 in the text and from 0 in the operation. A start of 0 gives -1
        // here, which TypePass clamps to 0.
        if (k >= 1) data = values[0] - 1;
        if (k == 2) length = values[1];
      } else if (k == 1) {
        length = values[0];
      }
    }
    if (f.argCount >= 0 && argc != f.argCount) return Report(kErrParamCount, text, MSGID(kMsgFunctionLine), f.name);
    ExprOperation& op = Emit(entry, argc, length, data);
    // These functions take no alias, so they are tied to the table the expression is compiled for.
    if (f.group == kGrpRecno || f.group == kGrpReccount) op.target.table = table;
    if (f.group == kGrpDel || f.group == kGrpDeleted) op.target.record = &table->record;
    return 0;
  }

  // Chooses variants, sets result types and lengths and lays the values out
  // in the work buffer.
  int TypePass() {
    Pending pending[kMaxPending + 1];
    int count = 0;
    int maxEnd = 0;
    bool trimSeen = false;
    for (std::size_t i = 0; i < ops.size(); ++i) {
      ExprOperation& op = ops[i];
      const ExprFunction* f = &kExprFunctions[op.entry];
      int argc = op.argCount;
      if (f->argCount >= 0 && argc != f->argCount) return Report(kErrParamCount, text);
      if (argc > count) return Report(kErrResult, text);
      // Points at the topmost argc values in source order. The result is later stored over
      // args[0], so everything needed from the arguments must be read before that.
      Pending* args = pending + count - argc;

      int chosen = -1;
      // Variants of one operation are neighbours in the table, and the first that fits wins, so
      // their order there matters. The search starts at the entry itself, so an operand, having no
      // arguments, keeps its own entry.
      for (int e = op.entry; kExprFunctions[e].group == f->group && chosen < 0; ++e) {
        bool fits = true;
        for (int k = 0; k < argc && fits; ++k) fits = Accepts(args[k].type, WantedType(kExprFunctions[e], k));
        if (fits) chosen = e;
      }
      if (chosen < 0) return Report(kErrSubType, text);
      op.entry = chosen;
      f = &kExprFunctions[chosen];
      // A date or numeric field read as text where a day number or a double
      // is wanted is read converted instead.
      for (int k = 0; k < argc; ++k) {
        int want = WantedType(*f, k);
        if (args[k].type == want) continue;
        // The producer comes earlier in the list and was already typed, so its entry is changed
        // afterwards. The wider result fits, because its slot was given at least 8 bytes.
        ExprOperation& producer = ops[static_cast<std::size_t>(args[k].op)];
        producer.entry = want == kExprDate ? kExprDateFieldNumber : kExprNumFieldDouble;
        producer.length = 8;
        args[k].type = want;
        args[k].length = 8;
      }

      int group = f->group;
      bool charResult = f->resultType == kExprChar;
      // These work on the bytes in the work buffer, so a character field
      // they take is copied there instead of being read in place.
      if (((group == kGrpPlus || group == kGrpMinus) && charResult) || group == kGrpSubstr ||
          group == kGrpUpper || group == kGrpTrim || group == kGrpLtrim || group == kGrpLeft)
        for (int k = 0; k < argc; ++k) {
          ExprOperation& producer = ops[static_cast<std::size_t>(args[k].op)];
          if (producer.entry == kExprCharFieldInPlace) producer.entry = kExprCharFieldCopy;
        }
      // After a TRIM() the first operand may end in NULs, which the
      // concatenation moves behind the second.
      if (group == kGrpPlus && charResult && trimSeen) op.entry = chosen + 1;

      // Still read from the chosen variant, even when the entry was just moved on to the one after
      // it.
      int type = f->resultType;
      int length = op.length;
      switch (group) {
        case kGrpOperand:
          break;
        case kGrpPlus:
        case kGrpMinus:
          if (charResult) {
            length = args[0].length + args[1].length;
            // The first operand's length is also where the second operand's bytes begin within the
            // result.
            op.data = args[0].length;
          }
          break;
        case kGrpSubstr:
        case kGrpLeft: {
          // Clamping the start first keeps the upper bound of the next clamp from going negative.
          // For 10 bytes, start 8 and count 5, data is 7 and the length becomes 3; a start past
          // the end gives length 0.
          int start = std::clamp(op.data, 0, args[0].length);
          length = std::clamp(op.length, 0, args[0].length - start);
          op.data = start;
          break;
        }
        case kGrpTime:
        case kGrpDtos:
          length = 8;
          break;
        case kGrpDtoc:
        case kGrpCtod: {
          int n = static_cast<int>(strnlen(settings->datePicture, sizeof settings->datePicture - 1));
          char picture[sizeof settings->datePicture] = {};
          std::memcpy(picture, settings->datePicture, static_cast<std::size_t>(n));
          // The picture is copied into the constants, so a later change of the setting does not
          // alter an expression already compiled. The extra byte is the closing NUL.
          int rc = AddConstant(picture, n + 1, &op.data);
          if (rc < 0) return rc;
          length = group == kGrpDtoc ? n : 8;
          break;
        }
        case kGrpUpper:
        case kGrpTrim:
        case kGrpLtrim:
          length = args[0].length;
          // The flag stays set for the rest of the pass, so every later character + takes the
          // variant for trimmed operands, even if its own operands hold no TRIM.
          if (group != kGrpUpper) hasTrim = trimSeen = true;
          break;
        case kGrpIif:
          if (type == kExprChar) {
            // Result lengths are fixed at compile time, so both character branches must have the
            // same one.
            if (args[1].length != args[2].length) return Report(kErrIifLength, text);
            length = args[1].length;
          }
          break;
        case kGrpStr:
          break;
        case kGrpDel:
          length = 1;
          break;
        case kGrpEq:
        case kGrpNe:
        case kGrpNe2:
        case kGrpGe:
        case kGrpLe:
        case kGrpGt:
        case kGrpLt:
          if (args[0].type == kExprChar) {
            // Only the common length is compared, so the outcome of a tie is settled here from the
            // lengths. With 5 bytes against 3, equalResult is true for > and false for <.
            op.data = std::min(args[0].length, args[1].length);
            if (group == kGrpGt) op.target.equalResult = args[0].length > args[1].length;
            if (group == kGrpLt) op.target.equalResult = args[0].length < args[1].length;
          }
          break;
        default:
          break;
      }
      if (type == kExprLogical) length = 4;
      if (type == kExprNumber || type == kExprDate) length = 8;
      op.length = length;

      // Done for every operation, so the key buffer also covers intermediate values, with one
      // spare byte.
      if (u4alloc_again(settings, &settings->keyBuffer, &settings->keyBufferSize,
                        static_cast<uint32_t>(KeyFormLength(type, length) + 1)) < 0)
        return kErrElsewhere;

      // A result takes over the place of its first argument, and a new operand goes behind the
      // last pending slot. For a 10-byte field + a 3-byte literal the operands lie at 0 and 10,
      // and the 13-byte result starts at 0 with both parts already adjacent.
      int offset = argc > 0 ? args[0].offset : count > 0 ? pending[count - 1].end : 0;
      int end = offset + length;
      // Room for the day number or double the field may be read as later.
      if (op.entry == kExprDateFieldText || op.entry == kExprNumFieldText) end = offset + std::max(length, 8);
      // Slots are reused as values are consumed, so the greatest end ever reached is tracked apart
      // from the current one.
      maxEnd = std::max(maxEnd, end);
      op.resultOffset = offset;
      op.span = 1;
      for (int k = 0; k < argc; ++k) op.span += args[k].span;

      count -= argc;
      if (count >= kMaxPending) return Report(kErrOverflow, text);
      pending[count++] = Pending{type, length, static_cast<int>(i), op.span, offset, end};
    }
    if (count != 1) return Report(kErrResult, text);
    // Handlers are filled in last, because a later operation may still have changed the entry of
    // an earlier one.
    for (ExprOperation& op : ops) op.handler = kExprFunctions[op.entry].handler;
    workSize = maxEnd + 1;
    if (u4alloc_again(settings, &settings->exprBuffer, &settings->exprBufferSize,
                      static_cast<uint32_t>(workSize)) < 0)
      return kErrElsewhere;
    resultType = pending[0].type;
    resultLength = pending[0].length;
    return 0;
  }

  int Compile() {
    int rc = Expression();
    if (rc < 0) return rc;
    // An entry left on the stack means that some operator or parenthesis was never completed.
    if (depth != 0) return Report(kErrIncomplete, text);
    return TypePass();
  }
};

// One block: the header, the operations, the constants and the text.
DbfExpression* Build(const Parser& p) {
  std::size_t opsBytes = p.ops.size() * sizeof(ExprOperation);
  std::size_t textBytes = std::strlen(p.text) + 1;
  std::size_t total = sizeof(DbfExpression) + opsBytes + kExprConstantsSize + textBytes;
  // Everything lives in one allocation, so a single free releases it. The pointers set below lead
  // into the block itself, so a bytewise copy of it would still refer to the original.
  auto* block = static_cast<char*>(EngineAlloc(p.settings, static_cast<uint32_t>(total)));
  if (!block) {
    EngineError(p.settings, kErrMemory);
    return nullptr;
  }
  auto* e = reinterpret_cast<DbfExpression*>(block);
  e->operations = reinterpret_cast<ExprOperation*>(block + sizeof(DbfExpression));
  e->operationCount = static_cast<int32_t>(p.ops.size());
  e->constants = block + sizeof(DbfExpression) + opsBytes;
  e->source = e->constants + kExprConstantsSize;
  std::memcpy(e->operations, p.ops.data(), opsBytes);
  std::memcpy(e->constants, p.constants, kExprConstantsSize);
  std::memcpy(e->source, p.text, textBytes);
  e->resultLength = p.resultLength;
  e->resultType = p.resultType;
  e->table = p.table;
  e->settings = p.settings;
  e->workSize = p.workSize;
  e->hasTrim = p.hasTrim;
  return e;
}

}  // namespace

// Returns null on any parse or memory failure, and at once if the engine already carries an error;
// null arguments go to EngineFatal instead. The caller owns the result and gives it back through
// expr4release. The text is copied, but the table and settings are only pointed to.
DbfExpression* expr4parse(DbfTable* table, const char* text) {
  if (!table || !text || !table->settings) EngineFatal(kErrParameter, kMsgExpr4Parse);
  EngineSettings* s = table->settings;
  if (s->errorCode < 0) return nullptr;
  // The operation list is a standard vector, whose growth reports lack of memory by throwing. The
  // exception is turned into an engine error here and does not reach the caller.
  try {
    Parser p{table, s, text};
    if (p.Compile() < 0) return nullptr;
    return Build(p);
  } catch (const std::bad_alloc&) {
    EngineError(s, kErrMemory, text);
    return nullptr;
  }
}

void expr4release(DbfExpression* expression) { u4free(expression); }
