// The station's code, taken from the station option of the command line.
#pragma once

// What follows "-#" in the station option ("" for a station started without
// one, and before the environment exists).
const char* EnvStationCode();
