// The global options window "OPCJE GŁÓWNE": the station's main options that
// the main program itself uses (working year, folders, screen and screen
// saver, identifier checks).  F2 saves them into the main-options store,
// applies the screen font and the screen saver's idle time at once and reads
// the options back; Esc leaves everything as it was.
#pragma once
#include <cstdint>

struct WigetEvent;
struct WigetDefinition;

// Runs the window.  When the working date came from the computer clock and
// no longer does, the working date is asked for at once: the result of that
// question (0, or -1 on Esc); else 0.
int GlobalOptionsWindow();

// Control routines of the window.
// The working year: refuses a year outside the accepted working years.
int ValidOptionsYear(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// Separate print settings for each firm ('T'): the folder of the print
// settings is then not entered.
int SeparatePrintSettingsControl(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// The colour variant list: item 1 the first variant ('T'), item 2 the
// second ('N').
int ColourVariantControl(WigetEvent* event, WigetDefinition* control, int32_t userValue);
