// The IFT-1R register on the headless console: the office, the persons and
// their contracts with foreign persons written straight into their tables,
// the informations read back with python3-dbfread.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/text/cp_literal.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace ift1rtest {

using pit11test::Fields;
using uitest::Key;
using uitest::Snap;

// The payer's address every IFT-1R file carries.
inline const Fields kPayerAddress = {{"KRA", "POLSKA"}, {"WOJ", "MAZOWIECKIE"}, {"POW", "WARSZAWA"},
                                     {"GMI", "WARSZAWA"}, {"ULI", "Prosta"},    {"NRD", "20"},
                                     {"MIA", "WARSZAWA"}, {"KOD", "00-850"},    {"POC", "WARSZAWA"}};

class Ift1rRegister : public pit11test::Pit11Test {
 protected:
  // The persons' office (number 1471, the XML code given; 1449, an office
  // of Warsaw that every edition's office list holds) and the payer's
  // address.
  void Office(const char* xmlCode = "1449") {
    SetTaxpayer(kPayerAddress);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    ASSERT_EQ(d4append_start(TaxOfficesBinding.table, 0), 0);
    d4blank(TaxOfficesBinding.table);
    f4assign_long(BoundField(&TaxOfficesBinding, "KOD"), 1471);
    f4assign(BoundField(&TaxOfficesBinding, "NAZ"), "US DLA NIEREZYDENTOW");
    f4assign(BoundField(&TaxOfficesBinding, "XML"), xmlCode);
    ASSERT_EQ(d4append(TaxOfficesBinding.table), 0);
    d4close(TaxOfficesBinding.table);
    TaxOfficesBinding.table = nullptr;
  }
  // H of the examples, with `changes` over his card.
  void PersonH(const Fields& changes = {}) {
    Fields h = {{"NAZ", "KOWALENKO"}, {"IM1", "IWAN"}, {"TID", "3"}, {"RE3", "AB123456"}, {"RE1", "*UKRAINA"},
                {"DAU", "19900303"}, {"MIE", "LWÓW"},   {"KOU", "1471"}, {"ROD", "P"}, {"STA", "A"},
                {"ZKR", "UKRAINA"}, {"ZMI", "LWÓW"},   {"ZUL", "SZEWCZENKI"}, {"ZND", "5"}, {"ZKO", "79000"}};
    for (const auto& [name, value] : changes)
      for (auto& f : h)
        if (std::string(f.first) == name) f.second = value;
    AddPersons({h});
  }
  static Fields Contract(const char* rate, const char* revenue, const char* tax, const char* billed = "20210310") {
    return {{"KOD", "1"}, {"TYP", "5"}, {"DAR", billed}, {"POS", rate}, {"POP", revenue}, {"POD", tax}};
  }
  void Contracts(int year) {
    const std::string y = std::to_string(year);
    AddContracts(year, {Contract("20", "1000", "200", (y + "0310").c_str()),
                        Contract("20", "500", "100", (y + "0410").c_str()),
                        Contract("10", "2000", "200", (y + "0510").c_str()),
                        Contract("19", "800", "0", (y + "0610").c_str())});
  }
  // The persons, contracts and informations gone (between the cases of a table).
  void ClearDataFolder() {
    for (TableBinding* b : {&EmployeesBinding, &ContractsBinding, &AnnualReturnsBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    for (const auto& e : std::filesystem::directory_iterator(data)) {
      const std::string name = e.path().filename().string();
      for (const char* stem : {"Q5PRAC", "Q5UMOW", "Q5PDRR"})
        if (name.rfind(stem, 0) == 0) std::filesystem::remove(e.path());
    }
  }
  std::vector<std::string> Informations(const std::string& fields) {
    std::vector<std::string> kept;
    for (const std::string& r : Returns("TYP," + fields))
      if (r.rfind("a|", 0) == 0) kept.push_back(r.substr(2));
    return kept;
  }
  static void GenerateKeys(int times) {
    Key('i');  // " IFT-1R "
    for (int i = 0; i < times; ++i) {
      Key('g');
      Snap();
      Key(kKeyEnter);  // "Dopisano ..."
    }
    Key(kKeyEsc);
    Key(kKeyEsc);
  }
};


// The informations from 2024: Müller Hans of the examples and his contracts.
class Ift1r2024 : public Ift1rRegister {
 protected:
  // Müller Hans of the examples: a German TIN, born in Berlin.
  void PersonMuller(const Fields& changes = {}, const char* surname = "Müller", const char* tin = "DE123456789") {
    Fields h = {{"NAZ", surname},  {"IM1", "Hans"},         {"TID", "1"},  {"RE3", tin},  {"RE1", "*NIEMCY"},
                {"DAU", "19800202"}, {"MIE", "Berlin"},      {"KOU", "1471"}, {"ROD", "P"}, {"STA", "A"},
                {"ZKR", "NIEMCY"},   {"ZMI", "München"},     {"ZUL", "Hauptstraße"}, {"ZND", "7"}, {"ZKO", "80331"}};
    for (const auto& [name, value] : changes)
      for (auto& f : h)
        if (std::string(f.first) == name) f.second = value;
    AddPersons({h});
  }
  static Fields Paid(const char* person, const char* revenue, const char* rate, const char* tax) {
    return {{"KOD", person}, {"TYP", "5"}, {"DAR", "20240610"}, {"POS", rate}, {"POP", revenue}, {"POD", tax}};
  }
  // The contracts of the examples.
  void MullersContracts(const char* person = "1") {
    AddContracts(2024, {Paid(person, "5000", "20", "1000"), Paid(person, "3000", "10", "300"),
                        Paid(person, "400", "0", "0"), Paid(person, "150", "20", "30")});
  }
  std::string File(const char* name) { return data + "/" + name; }
  // The XML files of the data folder, for the messages of a failure.
  std::string XmlFiles() {
    std::string names;
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().extension() == ".xml") names += e.path().filename().string() + "\n";
    return names;
  }
};

}  // namespace ift1rtest
