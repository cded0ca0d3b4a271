// The shop cash registers the warehouse exchanges goods data with: one row
// per register type (its family, options page, serial line, pauses,
// deadlines and department range) drives the operations layer.
#pragma once

// The register families, each spoken by one driver.
enum class RegisterFamily : int {
  kNone,      // no register (types 0 and 1)
  kElzab,     // external communication programs
  kTango,     // TANGO, BRAVO, NOVITUS
  kDsa,       // DSA40, MAŁA
  kDsaV,      // DSA100, DSA4000S
  kPs2000,
  kCr280,     // PLUS, THER3, THER4, PLUS3
  kOmron,     // OMRON GR30
  kAdax,      // ADAX-3100, TOTAL TAX
};

// How the layer opens the line of a type.
enum class RegisterLine : int {
  kNone,      // no port (no register; ELZAB writes KONFIG.TXT instead)
  kPlain,     // 9600, even parity, 8 bits, 1 stop bit, no handshake
  kPs2000,    // 9600, even parity, 7 bits, 1 stop bit, RTS/CTS
  kHardware,  // 9600, no parity, 8 bits, 1 stop bit, RTS/CTS
  kTwoStops,  // as kHardware with 2 stop bits
  kAdax,      // the ADAX driver opens it itself
};

struct RegisterTypeRow {
  int type;             // the type code stored in the warehouse options
  RegisterFamily family;
  int optionsPage;      // resource of the options page, 0 none
  RegisterLine line;
  bool controlNames;    // the traffic log names the control bytes
  int sendPause;        // ms before every byte or run of bytes sent
  int lowestGroup, highestGroup;
};

// The row of a type code; unknown codes and 0 give the row of type 1.
const RegisterTypeRow& RegisterTypeRowOf(int type);
