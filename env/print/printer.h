// Printer output: the one print job of the process (init_prn, the drukuj
// family, deinit_prn), the Printer record every deliverable reads, the
// control sequences of each printer kind, the page filter, the bold
// overprint and the printer's own letters for Polish text.
#pragma once
#include <cstdint>
#include <string>

#include "env/print/print_job.h"

// The dialog: 1 when confirmed and the printer is open, 0 when refused.
typedef int (*PrintSettingsDialog)(void* table, const char* reportName, const char* title, int reportWidth,
                                   int flags);
// Installs the dialog (null: the stored settings' dialog).  Returns the previous one.
PrintSettingsDialog SetPrintSettingsDialog(PrintSettingsDialog dialog);
int PrnDefaultSettingsDialog(void* table, const char* reportName, const char* title, int reportWidth, int flags);
// The defaults of the stored settings (a report without a settings row).
void PrnLoadDefaults(PrinterRecord* p);
// The flags of variant `variant` for the form mode (flags & 3) of a job.
int PrnVariantFlags(int formMode, int variant);
// Opens the chosen printer for the job: a raw job for a character variant,
// the page output otherwise.  0, or -1.
int PrnOpenPrinter();

// ---- the job ---------------------------------------------------------------------
int init_prn(void* table, const char* reportName, const char* title, int reportWidth, int flags);
int deinit_prn();
int fwrite_spec(const char* bytes, int count, int textFlag);
int fwrite_spec_maxstring(const char* text, int textFlag);
int drukuj(const char* text);
int drukuj_bez_marginesu(const char* text);
int drukuj_left_margin(int count);
int drukuj_line_feed(int count);
int drukuj_form_feed();
int drukuj_top_margin();
int print_lines(const char* text, const char* boldMask, int rowWidth, int firstRow, int endRow, int lineFeeds,
                int margin);
// A whole page of `rows` rows of `width` characters (and its bold layer, or
// null) through the open job: the top margin, the rows, a form feed, once
// and again for every further copy the print settings ask for; with
// `ownerLine` the firm's name lines (drukuj_nazwa_wlasciciela) after the top
// margin.  0 or -1.
int PrintTextPageCopies(const char* text, const char* boldMask, int width, int rows, bool ownerLine = false);
int drukuj_nazwa_wlasciciela();
int test_ibm_printer();
char* conv_str(char* text, int length);

// The station's own name of a print file: the station code before the
// extension ("win.prn" gives "win01.prn" on station 01), so that stations
// printing at once into one folder never share a file.  The name as it is
// on a station started without a code.
std::string PrnStationFileName(const char* name);

// The environment's message window: line `line` (from 0) shows the message
// centred; the window is hidden again afterwards.
void PrnShowMessageLine(int line, unsigned id);
void PrnHideMessageWindow();
