// The register options window " Opcje ": six pages of the firm's settings
// of the VAT registers (numbering, entry, posting, payments, VAT, PIT and
// lump-sum choices, goods, printouts, exchange folders) over the register
// options "EWIDENCJE", the VAT rates of the main options and the tax
// options, as the item's readers left them.  F2 and a yes to " Czy zapisać
// zmiany ?" write back only what the window changed: an option another
// station changed meanwhile (a numbering counter moved by a new document
// above all) keeps that station's value.  Esc writes nothing.
#pragma once
#include <cstdint>
#include <string_view>

struct WigetDefinition;

// Builds the controls over copies of the options read by the item, runs
// the pages, writes back the changed options when they were saved and
// frees the controls.  0.
int RegisterOptionsWindow(int menuParameter);
// Runs the pages of the controls in the options window "OPCJE": 0 saved
// (F2 and the question answered yes), -1 not saved.
int RunOptionsPages(WigetDefinition* controls);

// The check of the JPK_FA export folder (option 140): 0 accepts the text
// (empty, or an existing folder); otherwise the message id the refusal
// shows: 50023 a name the system keeps for a device ("PRN", "LPT1" to
// "LPT4", "COM1", "COM2", "AUX", in any case), 50145 no such folder.
unsigned ExportFolderRefusal(std::string_view text);
