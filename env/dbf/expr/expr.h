// dBASE expressions over the current record of a table: index keys, tag
// filters and relation keys are written as expression texts such as
// "DTOS(DAT)+STR(RECNO(),5,0)" or ".NOT.DELETED() .AND. KDE>=100".
//
// expr4parse compiles a text once, against one open table, into a postfix
// list of operations whose types, result lengths and positions in the
// engine's shared work buffer are all fixed at compile time.  Evaluating it
// for the current record runs the operations in order and allocates
// nothing.  Results are read as a value, as an index key, as a number or
// as a truth value.
#pragma once
#include <cstdint>

#include "env/dbf/engine_settings.h"

struct DbfTable;
struct DbfField;

// Value types:
//   'C' character (fixed length, not NUL-terminated)
//   'N' a numeric field's text as stored, 'D' a date field's CCYYMMDD text
//   'L' logical (32-bit 0 or 1)
//   'n' a number (double), 'd' a date as a day number (double, 0 = empty)
// N and D are only raw field values; computations work on n and d.
enum : int32_t {
  kExprChar = 'C', kExprNumText = 'N', kExprDateText = 'D', kExprLogical = 'L',
  kExprNumber = 'n', kExprDate = 'd',
};

// An evaluation routine.  It reads the evaluator's state (the operation
// being run and the value stack) and leaves its result on the stack.
using ExprHandler = void (*)();

// One step of the postfix list.
struct ExprOperation {
  DbfField* field;           // field operations
  union {
    char** record;           // fields, DEL(), DELETED(): where the table keeps its record buffer
    DbfTable* table;         // RECCOUNT(), RECNO()
    int32_t equalResult;     // character '>' and '<': the answer for equal prefixes
  } target;
  int32_t length;            // length of the value produced
  int32_t span;              // operations computing this value, this one included
  int32_t argCount;
  int32_t resultOffset;      // where in the work buffer the result goes
  // Field offset in the record; literal (or date picture) offset in the
  // constants area; STR() decimals; SUBSTR()/LEFT() zero-based start;
  // compared length of character comparisons; first operand's length of
  // character '+' and '-'.
  int32_t data;
  int32_t entry;             // the chosen entry of the function table
  ExprHandler handler;
};

enum : int32_t { kExprConstantsSize = 512 };

// A compiled expression: one block holding this header, the operations,
// the constants area and a copy of the source text.  Owned by its caller;
// freed with expr4release.
struct DbfExpression {
  ExprOperation* operations;
  int32_t operationCount;
  char* source;              // NUL-terminated copy of the text
  char* constants;           // kExprConstantsSize bytes
  int32_t resultLength;
  int32_t resultType;
  DbfTable* table;
  EngineSettings* settings;
  int32_t workSize;          // bytes of the work buffer an evaluation needs
  uint8_t hasTrim;           // the text uses TRIM() or LTRIM()
};

// Compiles the text against the open table; NULL after reporting a parse
// error (while exprErrors is 1; silently while it is 0), and at once while
// the engine's errorCode is negative.
DbfExpression* expr4parse(DbfTable* table, const char* text);
void expr4release(DbfExpression* expression);

// Evaluates for the table's current record: the result's length (-1 on
// failure) and, in *result, where it is: in the record buffer for a bare
// character field, else in the shared work buffer.  Valid until the next
// evaluation or record change; not NUL-terminated.
int expr4vary(DbfExpression* expression, char** result);
// Evaluates and converts into key form in the engine's key buffer (a NUL
// follows the key): character results as they are (trailing NULs left by
// TRIM() become blanks), dates as 8-byte day numbers with empty dates after
// all others, numbers as 12-byte numeric keys.  The key's length, or -1.
int expr4key(DbfExpression* expression, char** key);
// 8 for dates, 12 for numbers, else the result length.
int expr4key_width(DbfExpression* expression);
int expr4result_len(DbfExpression* expression);
int expr4result_type(DbfExpression* expression);
// The result as a double (0 when the evaluation fails).  Fatal on a
// logical expression.
double expr4double(DbfExpression* expression);
// 1 or 0; -1 when the evaluation fails; -950 (reported) when the
// expression is not logical.
int expr4true(DbfExpression* expression);

// The first entry of the function table from `first` to `last` whose name
// the text begins with (upper-cased, up to 8 characters), of exactly
// `length` characters unless length is negative; -1 when none.
int e4lookup(const char* name, int length, int first, int last);

// ---- Internal to the expression engine ---------------------------------------

// One entry of the function table.
struct ExprFunction {
  ExprHandler handler;
  const char* name;          // nullptr for variants and operand kinds
  int16_t group;             // shared by all variants of one name
  int16_t nameLength;
  int16_t priority;          // operators
  int16_t resultType;
  int16_t argCount;          // -1: any number of arguments of argTypes[0]
  int16_t argTypes[3];
};

// Groups of the function table: all variants of one name share a group.
enum : int16_t {
  kGrpOperand, kGrpTrue, kGrpT, kGrpFalse, kGrpF, kGrpNot,
  kGrpOr, kGrpAnd, kGrpPlus, kGrpMinus, kGrpEq, kGrpNe, kGrpNe2, kGrpGe, kGrpLe, kGrpGt, kGrpLt,
  kGrpPow, kGrpPow2, kGrpMul, kGrpDiv, kGrpContains,
  kGrpDel, kGrpStr, kGrpSubstr, kGrpTime, kGrpUpper, kGrpDtos, kGrpDtoc, kGrpTrim, kGrpLtrim,
  kGrpLeft, kGrpIif, kGrpStod, kGrpCtod, kGrpDate, kGrpDay, kGrpMonth, kGrpYear, kGrpDeleted,
  kGrpReccount, kGrpRecno, kGrpVal, kGrpPageno,
  kGrpEnd,
};

// Operand kinds and the ranges of the function table.  Kind 7 is never
// produced.  The variant of character '+' that moves trailing NULs follows
// the plain one directly.
enum : int32_t {
  kExprCharFieldInPlace = 0, kExprCharFieldCopy = 1, kExprLogicalField = 2,
  kExprDateFieldNumber = 3, kExprDateFieldText = 4, kExprNumFieldDouble = 5,
  kExprNumFieldText = 6, kExprNumLiteral = 8, kExprStringLiteral = 9,
  kExprFirstDotWord = 10, kExprLastDotWord = 14,
  kExprFirstOperator = 15,
};

extern const ExprFunction kExprFunctions[];
// The first function entry and the end mark (an entry of group kGrpEnd).
extern const int32_t kExprFirstFunction;
extern const int32_t kExprEnd;
