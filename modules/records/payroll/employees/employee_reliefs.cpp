// The age and relief tests of a person (see employee_reliefs.h).
#include "modules/records/payroll/employees/employee_reliefs.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/program/environment.h"
#include "env/text/convert.h"

namespace {

// Derives age and relief answers from the current employee card, so the employees table must stand
// on the person meant. BirthdayAtAge turns the birth date into CCYYMMDD text, and the tests for a
// date compare it as text, which sorts like the calendar. A card without a birth date fails every
// age test.
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }

char Flag(const char* name) {
  // A field not found reads as a blank, so it equals no flag letter and IsMan gives false.
  DbfField* f = E(name);
  return f ? f4char(f) : ' ';
}

bool Leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool IsMan() { return Flag("PLE") == 'M'; }

constexpr const char* kYouthReliefStart = "20190801";
constexpr int kYouthAge = 26, kRetirementMen = 65, kRetirementWomen = 60;
constexpr int kFirstYearWithoutCode = 2023;

}  // namespace

void BirthdayAtAge(int years, char out[9]) {
  std::memset(out, ' ', 8);
  out[8] = 0;
  DbfField* f = E("DAU");
  if (!f) return;
  const char* birth = f4ptr(f);
  const int year = date4year(birth), month = date4month(birth);
  int day = date4day(birth);
  if (year <= 0 || month <= 0 || day <= 0) return;
  const int y = year + years;
  // Born 29 February 1960: 65 years on gives 20250228, 60 years on keeps 20200229.
  if (month == 2 && day == 29 && !Leap(y)) day = 28;
  std::snprintf(out, 9, "%04d%02d%02d", y, month, day);
}

int RetirementAgeReachedOn(const char* date) {
  char birthday[9];
  BirthdayAtAge(IsMan() ? kRetirementMen : kRetirementWomen, birthday);
  if (birthday[0] == ' ' || !date || date[0] == ' ' || date[0] == 0) return 0;
  return std::strncmp(birthday, date, 8) < 0 ? 1 : 0;
}

bool RetirementAgeReached(const char* date) {
  char birthday[9];
  BirthdayAtAge(IsMan() ? kRetirementMen : kRetirementWomen, birthday);
  if (birthday[0] == ' ' || !date || date[0] == ' ' || date[0] == 0) return false;
  // 20200229 becomes 20200228, so on 29 February 2020 the age counts as reached, while
  // RetirementAgeReachedOn still gives 0.
  if (std::strncmp(birthday + 4, "0229", 4) == 0) birthday[7] = '8';
  return std::strncmp(birthday, date, 8) < 0;
}

int RetirementAgeInYear(int year) {
  DbfField* f = E("DAU");
  if (!f) return 0;
  const int born = date4year(f4ptr(f));
  if (born <= 0) return 0;
  return year >= born + (IsMan() ? kRetirementMen : kRetirementWomen) ? 1 : 0;
}

int YouthReliefAppliesOnDate(const char* date) {
  if (!date || date[0] == ' ' || date[0] == 0) return 0;
  if (std::strncmp(date, kYouthReliefStart, 8) < 0) return 0;
  char birthday[9];
  BirthdayAtAge(kYouthAge, birthday);
  if (birthday[0] == ' ') return 0;
  // The birthday itself still counts: born 10 March 1998, 20240310 gives 1 and 20240311 gives 0.
  return std::strncmp(date, birthday, 8) <= 0 ? 1 : 0;
}

int HasZeroPitRelief(const char* date) {
  const int y = date ? date4year(date) : 0;
  // From working year 2023 on PI0 is ignored and the separate flags decide; the year of the date
  // plays no part in this.
  const bool codes = EnvCurrent()->workingYear < kFirstYearWithoutCode;
  const char code = Flag("PI0");
  DbfField* from = E("ODR");
  DbfField* to = E("DOR");
  // Both end years count: ODR 2022 and DOR 2025 cover 2022 to 2025.
  const bool returning = Flag("UPO") == 'T' && from && to && f4long(from) <= y && y <= f4long(to);
  const bool first = returning || (codes && code == '1');
  const bool second = Flag("URO") == 'T' || (codes && code == '2');
  const bool third = (Flag("USE") == 'T' || (codes && code == '3')) && RetirementAgeReachedOn(date);
  return first || second || third ? 1 : 0;
}

char SexFromFirstName(const char* firstName) {
  std::string name = firstName ? firstName : "";
  while (!name.empty() && (name.back() == ' ' || name.back() == 0)) name.pop_back();
  if (name.empty()) return 'K';
  const unsigned char last = static_cast<unsigned char>(name.back());
  return last == 'A' || last == 'a' ? 'K' : 'M';
}
