// The annual PIT-4R e-declaration of the working years from 2013, built
// from the twelve month rows of Q5PZAL, one writer over the table of the
// published variants (pit4r_xml.cpp).
#pragma once
#include <string>

struct Pit4rVariant;
// The variant of the working year, or null before 2013.
const Pit4rVariant* Pit4rVariantOfYear(int year);

// " Eksportuj PIT-4R " of the register (Q5PZAL open): 0 when the file was
// written and registered, else -1.
int ExportPit4rXml(int);
// "PIT-4R %04i(%i) %s.xml" with the working year, the number (less 100
// from 100 on) and the payer's name part.
std::string Pit4rXmlFileName(int number);

// "Podmiot1" rola="Płatnik" of the payroll's returns from the open taxpayer
// record (WritePayerIdentityXml): up to 2018 the subject of the type library
// (every element with "etd:", a firm with REGON), with `from2019` the
// edition's own OsobaFizyczna or OsobaNiefizyczna.
void WritePayrollPayerXml(bool from2019);

// The code of the firm's PIT office for the payroll's returns from 2022
// (the open taxpayer record): TLX from its fifth character, or the office
// UNA4 looked up; an empty text (told to the user) when there is none.
std::string PitOfficeXmlCode();

// The window "Cel złożenia formularza i inne informacje" of the return from
// 2019 (the register open): the purpose and the kind of correction on row
// 2, the explanation of a difference (row 2's KW1-KW5), the signer, his
// position and the deferral flags (row 3's KW1, KW2, KW3), the reasons of a
// correction (row 1's KW1-KW5, stored only for a correction); a blank
// signer and position from the taxpayer's contact person.  Written on F2
// only; the table left on row 2.  The closing key.
int Pit4rDeclarationWindow();
// Before 2019: the explanation of a difference on row 2's KW1-KW5, written
// on F2.  The closing key.
int Pit4rDifferenceExplanationDialog();
