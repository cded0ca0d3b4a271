// The values every JPK file writes alike: dates and amounts as the schemas
// want them, and the name of the system that made the file.
#pragma once

#include <string>

// CCYYMMDD as CCYY-MM-DD.
std::string JpkXmlDate(const char* d);
// An amount with two decimals and a point, no grouping, never "-0.00".
std::string JpkAmount(double value);
// NazwaSystemu: the program's name and version.
const char* JpkSystemName();
