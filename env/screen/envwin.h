// The environment windows (help line, status line and the boxes for
// critical errors, messages and network waits), the window styles the
// screens are built from, and the help line of key hints.
#pragma once
#include <cstdint>

#include "env/screen/windows.h"

// Opens the five environment windows and lets the lower layers show their
// messages, errors and questions in them; close_envr_win closes them.
void open_envr_win();
void close_envr_win();
// Handles of the environment windows (-1 when closed).
int EnvCriticalWindow();
int EnvHelpLineWindow();
int EnvNetworkWindow();

// ---- prompts on the status line ------------------------------------------------------
// The status line lies over the row of the firm's line: it is shown for a
// prompt or a progress text and hidden again afterwards, which brings back
// what it covered.
//
// One entry asked on the status line: StatusLinePrompt shows the line
// cleared, writes `prompt` at its start in attribute 143, leaves the line
// current and gives the column after the text, where the caller defines its
// entry (g4, g4int, g4double ... on row 0, with its picture, checks and key
// routine); StatusLineRead reads it (g4read), hides the line and selects the
// window that was current before.  `remembered` carries that window from
// one call to the other.  StatusLinePrompt answers -1 (and shows nothing)
// without a status line; StatusLineRead then answers Esc.
int StatusLinePrompt(const char* prompt, int* remembered);
int StatusLineRead(int remembered);
// Hides the status line when something left it shown; the current window
// stays current.
void StatusLineHide();

// ---- window styles -----------------------------------------------------------------
// Each returns the new window's handle (current and not shown yet), or -1.
int DefineFrontoweWindow(const char* title);
int DefinePodatnikWindow();
int DefineSeekWindow(int row, int col, int rows, int cols, const char* title, int flags,
                     WigetDefinition* controls, int32_t userValue);
int DefineWprowadzWindow(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls,
                         int32_t userValue);
int DefineOpcjeWindow(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls,
                      int32_t userValue, int flags);
int DefineDeklaracjaWindow(const char* title);
int DefineDochodoweWindow(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls,
                          int32_t userValue);
int DefineBroAppeWindow(int row, int col, int rows, int cols, const char* title, int flags,
                        WigetDefinition* controls, int32_t userValue);
int DefineDaneDoWykresowWindow();
int DefineRaportoweWindow(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls,
                          int32_t userValue, int flags);
int DefineBlackWindow();
int DefineOpcjeGlobalneWindow(int row, int col, int rows, int cols, const char* title,
                              WigetDefinition* controls, int32_t userValue);
int DefineAutoModyfikacjaWindow(int row, int col, int rows, int cols, const char* title);
// The entry fields of `window` (active, its fields defined) read with "F2"
// "Zapisz" on a help line of their own; F2 ends the form only when
// `accepted` (if given) answers non-zero, else the form is read on.  The
// window is then hidden, closed and `previous` selected again.  The key
// that ended the form.
int ReadFormWithSave(int window, int previous, int (*accepted)());
int DefineChartWindow(const char* title);
int DefineWyboruWindow(int row, int col, const char* title);
int DefinePopupWindow(int row, int col, int rows, int cols, const char* title);
int DefineEksportoweWindow(int row, int col, int rows, int cols, const char* title);
// The filter window (shown) and the filter menu over its content.
int OpenFiltryWindow(int row);
int DefineFiltryMenu(const char* widestText);

// ---- the help line -----------------------------------------------------------------
void init_help_line();
void add_help_line();
int remove_help_line();
int set_fun_help(const char* label, const char* description, int order);
int remove_fun_help(const char* label);
