// The remembered print options of the declaration printouts ("DEKLARACJE",
// Q5PADE.DBF in the firm folder): one value per key, loaded before and
// saved after every print-options screen, so that each declaration keeps
// its shifts and flags from one printout to the next.
#pragma once
#include <cstdint>

struct ParamTable;

enum : int { kDeclOptionKeys = 370, kDeclOptionTextSize = 31 };

// One value per key: texts (blank padded, NUL ended), flags ('T'/'N') and
// integers (page shifts), each read by the key's own kind.
struct DeclarationOptionsRecord {
  char text[kDeclOptionKeys][kDeclOptionTextSize];
  char flag[kDeclOptionKeys];
  int32_t number[kDeclOptionKeys];
};
extern DeclarationOptionsRecord DeclarationOptions;

// Keys every printout shares.
enum : int {
  kDeclIssuerSurname = 1,
  kDeclIssuerFirstName = 2,
  kDeclPrintZeros = 101,
  kDeclFillDate = 128,
  kDeclFillDate2 = 133,
  kDeclTransferDate = 159,
};

// The kind of a key: 'C' text, 'F' flag, 'I' integer, 0 none; its text size.
char DeclOptionKind(int key);
int DeclOptionTextSize(int key);
// 1 when the key is read and written in the year (292, 293 from 2016; 340,
// 341 from 2022).
int DeclOptionInYear(int key, int year);

int OpenDeclarationOptionsTable(ParamTable* table, int mode);
// -1 when the table cannot be opened; else clears the record, reads every
// key of the year with its default and returns the table's error state.
int LoadDeclarationOptions();
int SaveDeclarationOptions();

// The dialogs: non-zero when the screen was confirmed and the options
// saved, else 0.  Null pointers leave their fields off the screen.
int DeclPrintOptionsFull(const char* title, char* form, int* first, int* last, char* correction, int* x[11],
                         int* y[11], int pages, char* zeros);
int DeclPrintOptionsForm(const char* title, char* form, int* first, int* last, char* correction, int* x[10],
                         int* y[10], int pages, char* zeros);
int DeclPrintOptionsPages(const char* title, char* payment[4], char* surname, char* firstName, char* fillDate,
                          char* sendDate, char* form, int* first, int* last, char* correction, int* x[7], int* y[7],
                          int pages, char* zeros);
int DeclPrintOptions(const char* title, char* payment[4], char* surname, char* firstName, char* fillDate,
                     char* sendDate, char* form, int* first, int* last, char* correction, int* x[6], int* y[6],
                     int pages, char* zeros);
int DeclPrintOptionsShort(const char* title, char* form, int* first, int* last, char* correction, int* x1, int* x2,
                          int* y1, int* y2, int pages, int formPages, char* zeros, int rangeKind);
// type 2: pages 1 and 2; 3: pages 1, 3 and 4; 4: pages 1, 4, 5 and 6.
int DeclPrintOptionsWZ(const char* title, char* payment[4], char* surname, char* firstName, char* fillDate,
                       char* sendDate, char* form, int* first, int* last, char* correction, int* x[6], int* y[6],
                       int type, char* zeros);
