// How the engine reports failures: a numbered error shown in the critical-
// error window, or a fatal misuse that ends the program.
#pragma once
#include "env/dbf/engine_settings.h"

// Sets errorCode and shows "Błąd numer %6i" with the code's text (when the
// code has one), up to three caller lines (texts or message ids) and the
// prompt of message 50011; waits for a key and returns the code.
int EngineError(EngineSettings* settings, int code, const char* line1 = nullptr,
                const char* line2 = nullptr, const char* line3 = nullptr);
// A file error: the code's text, then "Zbiór:" and the file's name (or
// "Nieznana nazwa" when it has none).
int EngineFileError(EngineSettings* settings, int code, const char* fileName);
// Shows the code and the message (0 for none), waits for a key, stops the
// engine of the current environment (d4init_undo), closes the text screen
// and ends the process with exit code 1.
[[noreturn]] void EngineFatal(int code, unsigned messageId);
// The message id of an error code's text, or 0 when the code has none.
unsigned EngineErrorMessage(int code);

// Message ids of the engine's operation names (for EngineFatal).
enum : unsigned {
  kMsgF4Assign = 50174, kMsgF4AssignChar, kMsgF4AssignDouble, kMsgF4AssignLong, kMsgF4AssignN,
  kMsgF4Blank, kMsgF4Char, kMsgF4Decimals, kMsgF4Double, kMsgF4Int, kMsgF4Len,  // ..50184
  kMsgF4Long = 50301, kMsgF4Name = 50302,
  kMsgF4Ptr = 50404, kMsgF4Type, kMsgF4Data, kMsgF4AssignPtr, kMsgF4AssignInt, kMsgG4Field,
  kMsgEquField = 50331,
  kMsgD4Create = 50414,
  kMsgFile4Open = 50350, kMsgFile4Create, kMsgFile4Temp, kMsgFile4Close, kMsgFile4Read,
  kMsgFile4ReadAll, kMsgFile4Write, kMsgFile4Len, kMsgFile4LenSet, kMsgFile4Flush,
  kMsgFile4Refresh, kMsgFile4Optimize, kMsgFile4OptimizeWrite, kMsgFile4SeqRead,
  kMsgFile4SeqWrite, kMsgD4OptStart, kMsgD4OptSuspend, kMsgL4Add, kMsgL4Remove, kMsgL4Check,
  kMsgU4NameExt, kMsgU4AllocAgain, kMsgD4Optimize, kMsgL4Other,  // ..50373
  kMsgD4Open = 50380, kMsgD4Close, kMsgD4CloseAll, kMsgD4Data, kMsgD4NumFields, kMsgD4Record,
  kMsgD4RecordWidth, kMsgD4Recno, kMsgD4RecordPosition, kMsgD4Reccount, kMsgD4Read,
  kMsgD4ReadOld, kMsgD4UpdateHeader, kMsgD4Blank, kMsgD4Delete, kMsgD4Deleted, kMsgD4Field,
  kMsgD4FieldNumber, kMsgD4FieldJ, kMsgD4Init, kMsgD4InitUndo,  // ..50400
};
