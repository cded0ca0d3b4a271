// The e-declaration files of the PIT-11 informations of the register (from
// 2018): one writer per record layout (variant 29 from 2022, variants 25
// to 27, variant 24), each run from the working year's row of the variant
// table, written whole and registered in the e-filing register (Q5DEKL,
// kind 3, period 0) through WriteRegisteredDeclFile.
//
// The information (Q5PDRR, and for variant 29 its amounts row) is current,
// the taxpayer (Q5PAWL) open on its record.
#pragma once
#include <functional>
#include <string>

enum class Pit11Items;

// `messages` 1: the end is told; `automatic` 1: the made file name without
// asking.  0 when the file was written and registered (N49, and for
// variant 29 A08 'T', stored in the row), -1 otherwise (the user declined,
// the office has no code, the file could not be written).
int WritePit11Xml(int messages, int automatic);
int WritePit11XmlV25(int messages, int automatic);
int WritePit11XmlV24(int messages, int automatic);

// "PIT-11 <year>(<n>) <surname> <first name> <identifier digits>.xml": the
// name part cut to 39 characters, n the version (less 100 for a rewrite).
// Variant 29 names the person by G02, E03, D01; the older ones by F01,
// E01, D01.
std::string Pit11XmlFileName(int number);
std::string Pit11XmlFileNameV24(int number);

// The positions of a variant's list in the order of the file, as the
// printouts fill their boxes: each box number with its field ("N:O14" a
// field of the amounts row) and whether it is an amount, a text, a mark
// ("X" when the field holds 'T') or another code.
enum class Pit11PositionKind { kAmount, kText, kTick, kCode };
void ForEachPit11Position(Pit11Items items,
                          const std::function<void(int box, const char* field, Pit11PositionKind kind)>& visit);
