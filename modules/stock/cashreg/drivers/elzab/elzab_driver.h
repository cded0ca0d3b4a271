// The ELZAB registers: the maker's communication programs do the talking.
// The driver writes their input file in the data root (the folder of the
// programs and of "KONFIG.TXT", "Koment.txt" and "Raport.txt"), runs the
// program by its fixed name from that folder with the file names as its
// arguments, and reads its output file.  Every function returns 0, or -1
// after the user was told (the silent cases are said).
#pragma once
#include <cstdio>
#include <string>

namespace elzab {

// The register's PLU number of a goods, as text: the goods code itself
// when the code is the register's goods number, else the record number in
// five digits; false after a refusal (told).
bool PluNumber(const char* code, int codeLen, long recno, std::string* text);
int SendPlu(int group, const std::string& plu, const char* name, int nameLen, double price, int vat,
            const std::string& barcode, int priceOnly);
int DeletePlu(const std::string& plu);
int ReadPriceList(std::FILE* file);
// -1 without a message when the report is missing or of another register
// or PLU.
int ReadPluSales(const std::string& plu, double* quantity, double* value);
int ZeroSales();
// Runs a communication program from the data root with one or two file
// names; its failure is told with its description from "Koment.txt".
int RunProgram(const char* program, const char* file1, const char* file2, const std::string& logText);

}  // namespace elzab
