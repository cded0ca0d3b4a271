// The access-rights window.
#include "main/users/rights_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/glyphs.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"

namespace {

// ---- the tree ---------------------------------------------------------------------

struct RightsMenu;

// One line of a rights column. The label is only shown, while the id selects the answer's bit,
// finds the item again in the key routine and names it in the collected lists. Labels may
// therefore repeat within a column, but an id should stand once there, because ItemOf stops at the
// first match.
struct RightsItem {
  const char* label;       // at most 14 characters
  int id;                  // the item's right
  // Opening depends on this pointer and on the answer being 'T'. Changing an opener to 'N' closes
  // the way into the deeper column but leaves the bits of the deeper items as they were.
  const RightsMenu* menu;  // the deeper menu, or null
};

// A column's title and a view of its items. The span owns nothing, so the item array must live as
// long as the menu does; here both are constants of the namespace.
struct RightsMenu {
  const char* title;
  std::span<const RightsItem> items;
};

// Defines the item array and the menu viewing it, so that the two cannot drift apart. The braces
// around an item do not protect its commas from the preprocessor; the pieces arrive as separate
// arguments and __VA_ARGS__ joins them again. A deeper menu must be defined above the menu that
// points to it, which is why the tree is written from its leaves up to kTop.
#define MENU(name, title, ...)                               \
  constexpr RightsItem name##Items[] = {__VA_ARGS__};        \
  constexpr RightsMenu name{title, std::span<const RightsItem>(name##Items)}

// The VAT registers.
// The positions lists of the registers' " Menu " / " Ewidencja ".
MENU(kSalesList, "EWIDENCJA", {"Szukaj", 1250, nullptr}, {"Data", 1251, nullptr}, {"Nazwa", 1252, nullptr},
     {"Naz. porządek"_cp, 1253, nullptr}, {"Naz. wzorzec", 1254, nullptr}, {"Numer", 1255, nullptr},
     {"Drukuj", 1260, nullptr}, {"Rejestr", 1261, nullptr}, {"Tabulogram", 1262, nullptr}, {"Konta", 1263, nullptr},
     {"Towary", 1264, nullptr}, {"Usługi"_cp, 1265, nullptr}, {"Rejestr Marża"_cp, 1266, nullptr},
     {"Zestaw. rej.", 1267, nullptr}, {"Suma", 1270, nullptr}, {"Usuń"_cp, 1280, nullptr},
     {"Filtry", 1290, nullptr}, {"Wykres", 1291, nullptr}, {"VAT OSS", 1211, nullptr},
     {"Konta: Drukuj", 1292, nullptr}, {"Kontr.: Drukuj", 1293, nullptr}, {"Kontr.: Filtry", 1294, nullptr},
     {"Obroty: Drukuj", 1295, nullptr}, {"Obroty: Filtry", 1296, nullptr});
// The ids 1292 to 1296 stand in the sales list too, so both columns edit the same five bits. A
// change accepted all the way up to the VAT column from one list is what the other list shows when
// it is opened next.
MENU(kPurchaseList, "EWIDENCJA", {"Szukaj", 1440, nullptr}, {"Data", 1441, nullptr}, {"Nazwa", 1442, nullptr},
     {"Naz. porządek"_cp, 1443, nullptr}, {"Naz. wzorzec", 1444, nullptr}, {"Numer", 1445, nullptr},
     {"Nr porządek"_cp, 1446, nullptr}, {"Nr wzorzec", 1447, nullptr}, {"Drukuj", 1450, nullptr},
     {"Rejestr 1", 1451, nullptr}, {"Rejestr 2", 1452, nullptr}, {"Tabulogram", 1453, nullptr},
     {"Konta", 1454, nullptr}, {"Towary", 1455, nullptr}, {"Usługi"_cp, 1456, nullptr}, {"Suma", 1460, nullptr},
     {"Usuń"_cp, 1470, nullptr}, {"Filtry", 1480, nullptr}, {"Wykres", 1490, nullptr},
     {"Konta: Drukuj", 1292, nullptr}, {"Kontr.: Drukuj", 1293, nullptr}, {"Kontr.: Filtry", 1294, nullptr},
     {"Obroty: Drukuj", 1295, nullptr}, {"Obroty: Filtry", 1296, nullptr});
// The positions of a sales and of a purchase document.
MENU(kSalesPositions, "POZYCJE", {"Dopisz", 1210, nullptr}, {"Modyfikuj", 1220, nullptr}, {"Usuń"_cp, 1230, nullptr},
     {"Rabat", 1240, nullptr});
// These ids are separate from those of kSalesPositions although the labels nearly match: 'Dopisz'
// is 1410 here and 1210 there, so the two columns are answered independently.
MENU(kPurchasePositions, "POZYCJE", {"Dopisz", 1410, nullptr}, {"Modyfikuj", 1420, nullptr},
     {"Kolektor", 1425, nullptr}, {"Usuń"_cp, 1430, nullptr});
// The 37 items make two pages, 23 and 14. The ids need not rise (1125 stands before 1122), since
// items are found by searching and shown in the order of the array. "Ewidencja", item 36 counted
// from 0, comes on row 15 of the second page: 2 + 36 - 23.
MENU(kSales, "SPRZEDAŻ"_cp, {"Dopisz", 1110, nullptr}, {"Dodaj", 1111, nullptr}, {"Drukuj", 1120, nullptr},
     {"Dokument", 1121, nullptr}, {"Duplikat", 1125, nullptr}, {"Tabulogram", 1122, nullptr},
     {"Wezwanie", 1123, nullptr}, {"KP", 1124, nullptr}, {"WZ", 1126, nullptr}, {"Księguj"_cp, 1130, nullptr},
     {"Modyfikuj", 1140, nullptr}, {"Opis", 1141, nullptr}, {"Pozycje", 1142, &kSalesPositions}, {"Numer", 1143, nullptr},
     {"Usuń"_cp, 1144, nullptr}, {"Płatność"_cp, 1145, nullptr}, {"Proforma", 1146, nullptr},
     {"Koryguj", 1147, nullptr}, {"Szukaj", 1150, nullptr}, {"Data", 1151, nullptr}, {"Nabywca", 1152, nullptr},
     {"Nab. porządek"_cp, 1153, nullptr}, {"Nab. wzorzec", 1154, nullptr}, {"Nr dokumentu", 1155, nullptr},
     {"Filtry", 1160, nullptr}, {"Suma", 1170, nullptr}, {"Przelew", 1175, nullptr}, {"Menu", 1180, nullptr},
     {"Obrót"_cp, 1181, nullptr}, {"Export", 1182, nullptr}, {"Import", 1183, nullptr},
     {"Kontrahent", 1184, nullptr}, {"Kopiuj", 1185, nullptr}, {"JPK_FA", 1186, nullptr},
     {"JPK_FA eksport", 1187, nullptr}, {"JPK_FA import", 1188, nullptr}, {"Ewidencja", 1200, &kSalesList});
// With 31 items this column also takes two pages: "Filtry" closes the first and "Suma" opens the
// second. Inserting an item above that point moves the page break but changes no right, because
// the bit follows the id and not the position.
MENU(kPurchases, "ZAKUPY", {"Dopisz", 1310, nullptr}, {"Księguj"_cp, 1320, nullptr}, {"Drukowanie", 1330, nullptr},
     {"Drukuj", 1331, nullptr}, {"Dokument", 1332, nullptr}, {"Nota archiwum", 1333, nullptr}, {"KW", 1334, nullptr},
     {"PZ", 1335, nullptr}, {"Modyfikuj", 1340, nullptr}, {"Opis", 1341, nullptr}, {"Pozycje", 1342, &kPurchasePositions},
     {"Usuń"_cp, 1343, nullptr}, {"Płatność"_cp, 1344, nullptr}, {"Nota", 1345, nullptr}, {"Szukaj", 1350, nullptr},
     {"Data", 1351, nullptr}, {"Sprzedawca", 1352, nullptr}, {"Sprz. porządek"_cp, 1353, nullptr},
     {"Sprz. wzorzec", 1354, nullptr}, {"Numer", 1355, nullptr}, {"Nr porządek"_cp, 1356, nullptr},
     {"Nr wzorzec", 1357, nullptr}, {"Filtry", 1360, nullptr}, {"Suma", 1370, nullptr}, {"Przelew", 1380, nullptr},
     {"Menu", 1390, nullptr}, {"Obrót"_cp, 1391, nullptr}, {"Export", 1394, nullptr}, {"Import", 1395, nullptr},
     {"Kontrahent", 1396, nullptr}, {"Ewidencja", 1400, &kPurchaseList});
MENU(kSummary, "ZESTAWIENIE", {"Dopisz", 1810, nullptr}, {"Drukuj", 1820, nullptr}, {"Modyfikuj", 1830, nullptr},
     {"Opis", 1831, nullptr}, {"Numer", 1832, nullptr}, {"Skasuj", 1833, nullptr}, {"Szukaj", 1840, nullptr},
     {"Data", 1841, nullptr}, {"Numer dok.", 1842, nullptr}, {"NIP", 1843, nullptr}, {"Filtry", 1850, nullptr},
     {"Suma", 1860, nullptr});
MENU(kSkup, "SKUP", {"Dopisz", 1510, nullptr}, {"Drukuj", 1520, nullptr}, {"Dokument", 1521, nullptr},
     {"Tabulogram", 1522, nullptr}, {"Modyfikuj", 1530, nullptr}, {"Usuń"_cp, 1540, nullptr},
     {"Szukaj", 1550, nullptr}, {"Zakup-data", 1551, nullptr}, {"Numer", 1552, nullptr}, {"Nabywca", 1553, nullptr},
     {"Nab. porządek"_cp, 1554, nullptr}, {"Nab. wzorzec", 1555, nullptr}, {"Sprzedaż-data"_cp, 1556, nullptr},
     {"Suma", 1560, nullptr}, {"Filtry", 1570, nullptr});
// The returns of " menu cd ": their lists' actions, the submenus' items
// one below the other.
MENU(kVatUe, "VAT-UE", {"Generuj", 1952, nullptr}, {"Błędy: Drukuj"_cp, 1951, nullptr}, {"Dopisz", 1969, nullptr},
     {"Modyfikuj", 1953, nullptr}, {"Koryguj", 1954, nullptr}, {"Filtry", 1955, nullptr}, {"Drukuj", 1956, nullptr},
     {" VAT-UE", 1960, nullptr}, {" Korekta", 1961, nullptr}, {" Podsumowanie", 1972, nullptr},
     {"Usuń"_cp, 1957, nullptr}, {" Pozycje", 1970, nullptr}, {" Informacje", 1971, nullptr},
     {"Export", 1958, nullptr}, {" VAT-UE", 1962, nullptr}, {" Korekta", 1963, nullptr},
     {"Archiwum", 1959, nullptr}, {" VAT-UE", 1964, nullptr}, {" VAT-UE/A", 1965, nullptr},
     {" VAT-UE/B", 1966, nullptr}, {" VAT-UE/C", 1967, nullptr}, {" VAT-UEK", 1968, nullptr});
// A flat column: the leading blanks only indent the label and open nothing. " Korekta" occurs
// three times with the ids 1991, 1995 and 1997, which are three separate rights told apart by the
// line above them.
MENU(kVat27, "VAT-27", {"Generuj", 1981, nullptr}, {"Dopisz", 1982, nullptr}, {"Modyfikuj", 1983, nullptr},
     {"Koryguj", 1984, nullptr}, {"Filtry", 1985, nullptr}, {"Drukuj", 1986, nullptr}, {" VAT-27", 1990, nullptr},
     {" Korekta", 1991, nullptr}, {"Usuń"_cp, 1987, nullptr}, {" Zapis", 1992, nullptr},
     {" Informację"_cp, 1993, nullptr}, {"Export", 1988, nullptr}, {" VAT-27", 1994, nullptr},
     {" Korekta", 1995, nullptr}, {"Archiwum", 1989, nullptr}, {" VAT-27", 1996, nullptr},
     {" Korekta", 1997, nullptr});
MENU(kVatMore, "MENU CD", {"VAT-UE", 1950, &kVatUe}, {"VAT-27", 1980, &kVat27}, {"JPK_VAT rej.", 1979, nullptr});
MENU(kCostCorrections, "KOREKTY", {"Drukuj", 1911, nullptr}, {"Filtry", 1912, nullptr}, {"Dowód"_cp, 1913, nullptr});
// The column at depth 1 for the VAT registers. Items with a null menu, such as "Opcje", are plain
// answers; Right on them opens nothing.
MENU(kVat, "EWIDENCJE VAT", {"Sprzedaż"_cp, 1100, &kSales}, {"Zakupy", 1300, &kPurchases}, {"Skup", 1500, &kSkup},
     {"Sprz.pomocn", 1700, nullptr}, {"Zestawienie", 1800, &kSummary}, {"Korekty koszt", 1910, &kCostCorrections},
     {"Opcje", 1900, nullptr}, {"menu cd", 1901, &kVatMore});

// The books.
MENU(kLedgerSearch, "SZUKAJ", {"Numer dowodu", 2310, nullptr}, {"Porządek"_cp, 2311, nullptr},
     {"Wzorzec", 2312, nullptr}, {"Kontrahent", 2320, nullptr}, {"Porządek"_cp, 2321, nullptr},
     {"Wzorzec", 2322, nullptr}, {"Opis", 2330, nullptr}, {"Porządek"_cp, 2331, nullptr},
     {"Wzorzec", 2332, nullptr}, {"Pozycja", 2340, nullptr});
// The id 2232 lies numerically beside those of kLedger, yet it is shown here. An item's place in
// the tree comes from the arrays alone, never from the value of its id.
MENU(kLedgerPrint, "DRUKUJ", {"Miesięczny"_cp, 2410, nullptr}, {"Roczny", 2420, nullptr},
     {"Tabulogram", 2430, nullptr}, {"Ewid. kasa, PK", 2440, nullptr}, {"Kwartalny", 2450, nullptr},
     {"Korekty kosztów"_cp, 2232, nullptr});
MENU(kLedgerStats, "STATYSTYKA", {"Przychody", 2610, nullptr}, {"Koszty", 2620, nullptr},
     {"Wydatki", 2630, nullptr}, {"Sumy: Drukuj", 2660, nullptr}, {"Konta", 2640, nullptr},
     {" Drukuj", 2644, nullptr}, {" Filtry", 2645, nullptr}, {"Wykresy", 2650, nullptr},
     {"Dochód"_cp, 2670, nullptr}, {"Narastająco"_cp, 2671, nullptr});
MENU(kLedger, "KSIĘGA"_cp, {"Dopisz", 2100, nullptr}, {"Modyfikuj", 2200, nullptr}, {"Pozycje", 2210, nullptr},
     {"Anuluj", 2220, nullptr}, {"Przywróć"_cp, 2230, nullptr}, {"Płatność"_cp, 2231, nullptr},
     {"Szukaj", 2300, &kLedgerSearch}, {"Drukuj", 2400, &kLedgerPrint}, {"Filtry", 2500, nullptr},
     {"JPK KPiR", 2510, nullptr}, {"Statystyka", 2600, &kLedgerStats});
MENU(kRevenueSearch, "SZUKAJ", {"Numer dowodu", 3310, nullptr}, {"Porządek"_cp, 3311, nullptr},
     {"Wzorzec", 3312, nullptr}, {"Pozycja", 3320, nullptr});
MENU(kRevenuePrint, "DRUKUJ", {"Miesięczny"_cp, 3410, nullptr}, {"Kwartalny", 3440, nullptr},
     {"Roczny", 3420, nullptr}, {"PK", 3450, nullptr});
MENU(kRevenueStats, "STATYSTYKA", {"Przychody", 3610, nullptr}, {"Konta", 3620, nullptr});
// "Drukuj" has the right 3430 of its own, and the column it opens holds 3410, 3440, 3420 and 3450.
// The opener's answer and the deeper answers are stored separately, so neither is derived from the
// other.
MENU(kRevenue, "RYCZAŁT"_cp, {"Dopisz", 3100, nullptr}, {"Modyfikuj", 3200, nullptr},
     {"Szukaj", 3300, &kRevenueSearch}, {"Drukuj", 3430, &kRevenuePrint}, {"Filtry", 3500, nullptr},
     {"Statystyka", 3600, &kRevenueStats}, {"JPK przychody", 3630, nullptr});

// The main card files.
// The payroll lists, their submenus' items one below the other, the
// salary components of a list, and " PIT " with the PIT-4R advances.
MENU(kPayList, "LISTA", {"Dopisz", 5311, nullptr}, {"Księguj"_cp, 5312, nullptr}, {" Brutto", 5313, nullptr},
     {" ZUS", 5314, nullptr}, {"Modyfikuj", 5315, nullptr}, {"Drukuj", 5317, nullptr},
     {" Listy płac"_cp, 5318, nullptr}, {" Składniki"_cp, 5329, nullptr}, {" Karta", 5319, nullptr},
     {" Tabulogram", 5320, nullptr}, {" Ilość pensji"_cp, 5303, nullptr}, {"Usuń"_cp, 5316, nullptr},
     {"Filtry", 5326, nullptr}, {"Suma", 5327, nullptr}, {"Archiwum", 5323, nullptr}, {"Przelew", 5328, nullptr},
     {"Kopiuj", 5302, nullptr}, {"Składn. dopisz"_cp, 5781, nullptr}, {"Składn. modyf."_cp, 5782, nullptr},
     {"Składn. usuń"_cp, 5783, nullptr}, {"PIT", 5325, nullptr}, {" Oblicz/Modyf.", 5296, nullptr},
     {" Drukuj", 5297, nullptr}, {" PIT-4R", 5298, nullptr}, {" Eksportuj", 5301, nullptr},
     {" Przelew", 5299, nullptr});
MENU(kPayZus, "ZUS", {"Generuj", 6810, nullptr}, {"Modyfikuj", 6820, nullptr}, {"Drukuj", 6830, nullptr},
     {"Export", 6840, nullptr}, {"Usuń"_cp, 6850, nullptr}, {"Przelewy", 6860, nullptr},
     {"Składniki"_cp, 6870, nullptr}, {"Info rok", 6872, nullptr}, {"Info/RMUA", 6871, nullptr});
// The employees' register with its prints, forms and archive one below
// the other, and the registers of PIT-11 and PIT-2 it opens.
MENU(kEmployee, "PRACOWNIK", {"Dopisz", 5331, nullptr}, {"Podgląd"_cp, 5332, nullptr}, {"Modyfikuj", 5304, nullptr},
     {"Szukaj", 5333, nullptr}, {"Drukuj", 5334, nullptr}, {" Tabulogram", 5335, nullptr},
     {" Ewidencja", 5306, nullptr}, {" PIT-2", 5305, nullptr}, {" PIT-12", 5309, nullptr},
     {" Formularze", 5337, nullptr}, {"  Umowę"_cp, 5338, nullptr}, {"  Aneks", 5392, nullptr},
     {"  Świadectwo"_cp, 5339, nullptr}, {"  Kwest", 5340, nullptr}, {"  Zwolnienie", 5341, nullptr},
     {"  Czas pracy", 5390, nullptr}, {"  Zarobki", 5382, nullptr}, {" Dane", 5384, nullptr},
     {"Archiwum", 5342, nullptr}, {" PIT-11", 5343, nullptr}, {" Umowę"_cp, 5344, nullptr}, {" Aneks", 5389, nullptr},
     {" Świadectwo"_cp, 5345, nullptr}, {" Kwest", 5346, nullptr}, {" Zwolnienie", 5347, nullptr},
     {" Zarobki", 5383, nullptr}, {"PIT-11 rok", 5336, nullptr}, {" Oblicz", 5385, nullptr},
     {" Drukuj", 5386, nullptr}, {" Eksportuj", 5387, nullptr}, {"PIT-11", 5308, nullptr},
     {" Dopisz", 5514, nullptr}, {" Modyfikuj", 5515, nullptr}, {" Generuj", 5388, nullptr},
     {" Usuń"_cp, 5516, nullptr}, {"PIT-2", 5393, nullptr}, {" Dopisz", 5394, nullptr},
     {" Modyfikuj", 5395, nullptr}, {" Filtry", 5396, nullptr}, {" Usuń"_cp, 5397, nullptr},
     {" Drukuj", 5398, nullptr}, {" Archiwum", 5399, nullptr}, {"IFT-1R", 5531, nullptr},
     {"Filtry", 5307, nullptr}, {"Usuń"_cp, 5348, nullptr});
// The contracts with their submenus, the subjects of contracts and " PIT-R "
// with the PIT-8AR register.
MENU(kContracts, "UMOWY", {"Dopisz", 5351, nullptr}, {"Księguj"_cp, 5352, nullptr}, {" Brutto", 5353, nullptr},
     {" ZUS", 5354, nullptr}, {"Modyfikuj", 5355, nullptr}, {"Usun", 5356, nullptr}, {"Drukuj", 5357, nullptr},
     {" Umowę"_cp, 5358, nullptr}, {" Rachunek", 5359, nullptr}, {" Tabulogram", 5363, nullptr},
     {" wg Urzędów"_cp, 5364, nullptr}, {"Filtry", 5368, nullptr}, {"Suma", 5369, nullptr},
     {"Szukaj", 5370, nullptr}, {" Data", 5371, nullptr}, {" Nazwisko", 5372, nullptr},
     {"Archiwum", 5373, nullptr}, {"Przedm. dopisz"_cp, 5375, nullptr}, {"Przedm. modyf."_cp, 5376, nullptr},
     {"Przedm. usuń"_cp, 5377, nullptr}, {"PIT-R", 5360, nullptr}, {" Oblicz/Modyf.", 5361, nullptr},
     {" Drukuj", 5362, nullptr}, {" PIT-8AR", 5366, nullptr}, {" Eksportuj", 5367, nullptr},
     {" Przelew", 5365, nullptr});
MENU(kAbsences, "NIEOBECNOŚCI"_cp, {"Dopisz", 5610, nullptr}, {"Modyfikuj", 5620, nullptr}, {"Usuń"_cp, 5630, nullptr},
     {"Drukuj", 5640, nullptr}, {" Tabulogram", 5631, nullptr},
     {" Pracownik", 5632, nullptr}, {"Filtry", 5650, nullptr}, {"Suma", 5660, nullptr});
MENU(kComponents, "SKŁADNIKI"_cp, {"Dopisz", 5511, nullptr}, {"Modyfikuj", 5512, nullptr}, {"Usuń"_cp, 5513, nullptr});
MENU(kAverages, "ŚREDNIE"_cp, {"Dopisz", 5710, nullptr}, {"Modyfikuj", 5720, nullptr}, {"Drukuj", 5730, nullptr},
     {"Usuń"_cp, 5740, nullptr}, {"Filtr", 5760, nullptr}, {"Suma", 5765, nullptr},
     {"Przelicz", 5750, nullptr});
// At depth 2, so the columns it opens are at depth 3, the deepest this tree goes. The ids of the
// deeper columns may lie in another range, as those of kPayZus (68xx) do.
MENU(kPayroll, "PŁACE"_cp, {"Lista", 5310, &kPayList}, {"ZUS", 6800, &kPayZus}, {"Umowy", 5350, &kContracts},
     {"Pracownik", 5330, &kEmployee}, {"Nieobecność"_cp, 5600, &kAbsences}, {"Średnie"_cp, 5700, &kAverages},
     {"Pomocnicze", 5500, nullptr}, {"Składniki"_cp, 5510, &kComponents}, {"Parametry", 5520, nullptr},
     {"Kalkulator", 5530, nullptr});
MENU(kVoucherItems, "POZYCJE", {"Dopisz", 5170, nullptr}, {"Modyfikuj", 5180, nullptr}, {"Usuń"_cp, 5190, nullptr});
MENU(kVoucherSearch, "SZUKAJ", {"Data", 5141, nullptr}, {"Numer", 5142, nullptr});
MENU(kVoucherPrint, "DRUKUJ", {"Dowód"_cp, 5151, nullptr}, {"Zestawienia", 5153, nullptr},
     {"Tabulogram", 5152, nullptr});
MENU(kVouchers, "DOWODY", {"Dopisz", 5110, nullptr}, {"Księguj"_cp, 5120, nullptr}, {"Modyfikuj", 5130, nullptr},
     {"Opis", 513, nullptr}, {"Pozycje", 5132, &kVoucherItems}, {"Szukaj", 5140, &kVoucherSearch},
     {"Drukuj", 5150, &kVoucherPrint}, {"Filtry", 5165, nullptr}, {"Usuń"_cp, 5160, nullptr});
MENU(kTrips, "PRZEJAZDY", {"Dopisz", 5211, nullptr}, {"Modyfikuj", 5212, nullptr}, {"Drukuj", 5213, nullptr},
     {" Tabulogram", 5217, nullptr}, {" Ewidencja", 5218, nullptr}, {"Usuń"_cp, 5214, nullptr},
     {"Filtry", 5215, nullptr}, {"Suma", 5216, nullptr}, {"Trasa dopisz", 5241, nullptr},
     {"Trasa modyf.", 5242, nullptr}, {"Trasa usuń"_cp, 5243, nullptr});
MENU(kBills, "RACHUNKI", {"Dopisz", 5221, nullptr}, {"Modyfikuj", 5222, nullptr}, {"Drukuj", 5223, nullptr},
     {"Usuń"_cp, 5224, nullptr}, {"Filtry", 5225, nullptr}, {"Suma", 5226, nullptr},
     {"Rozliczenie", 5227, nullptr});
MENU(kCars, "SAMOCHODY", {"Dopisz", 5231, nullptr}, {"Modyfikuj", 5232, nullptr}, {"Drukuj", 5233, nullptr},
     {"Ustaw", 5234, nullptr});
MENU(kTransport, "TRANSPORT", {"Przejazdy", 5210, &kTrips}, {"Rachunki", 5220, &kBills},
     {"Samochód"_cp, 5230, &kCars});
MENU(kEquipment, "WYPOSAŻENIE"_cp, {"Dopisz", 5810, nullptr}, {"Modyfikuj", 5820, nullptr}, {"Usuń"_cp, 5830, nullptr},
     {"Drukuj", 5840, nullptr}, {"Filtry", 5821, nullptr});
MENU(kDepreciation, "AMORTYZACJA", {"Dopisz", 5910, nullptr}, {"Księguj"_cp, 5920, nullptr},
     {"Modyfikuj", 5930, nullptr}, {"Filtry", 5931, nullptr}, {"Usuń"_cp, 5940, nullptr},
     {"Drukuj", 5950, nullptr});
MENU(kSocialFundPrint, "DRUKUJ", {"Tabulogram", 5441, nullptr}, {"Potwierdzenie", 5442, nullptr});
MENU(kSocialFundSearch, "SZUKAJ", {"Data", 5471, nullptr}, {"Nazwa", 5472, nullptr}, {"Opis", 5473, nullptr});
MENU(kSocialFund, "ZFŚS"_cp, {"Dopisz", 5410, nullptr}, {"Modyfikuj", 5420, nullptr}, {"Usun", 5430, nullptr},
     {"Drukuj", 5440, &kSocialFundPrint}, {"Filtry", 5450, nullptr}, {"Suma", 5460, nullptr},
     {"Szukaj", 5470, &kSocialFundSearch}, {"Przelew", 5480, nullptr});
// The settlements register and the notes.
MENU(kSettlementsPrint, "DRUKUJ", {"Suma", 4155, nullptr}, {"Tabulogram", 4156, nullptr});
MENU(kSettlements, "ROZLICZENIA", {"Modyfikuj", 4151, nullptr}, {"Filtry", 4152, nullptr}, {"Usuń"_cp, 4153, nullptr},
     {"Drukuj", 4154, &kSettlementsPrint}, {"Szukaj", 4157, nullptr});
MENU(kNotes, "NOTY", {"Dopisz", 4201, nullptr}, {"Modyfikuj", 4202, nullptr}, {"Usuń"_cp, 4203, nullptr},
     {"Drukuj", 4204, nullptr}, {"Filtry", 4205, nullptr}, {"Tabulogram", 4206, nullptr});
// The cash book has items of its own.
MENU(kCashPrint, "DRUKUJ", {"Dokument", 4105, nullptr}, {"Suma", 4106, nullptr}, {"Tabulogram", 4107, nullptr});
MENU(kCash, "KASA", {"Wpłata/Wypł."_cp, 4101, nullptr}, {"Modyfikuj", 4102, nullptr}, {"Usuń"_cp, 4103, nullptr},
     {"Drukuj", 4104, &kCashPrint}, {"Kod kasy", 4114, nullptr}, {"Filtry", 4120, nullptr},
     {"Szukaj", 4121, nullptr});
// Gathers columns whose own ids start with 4 or 5 under the opener 4000. Their order here is the
// order on the screen and also the order in which the collecting functions walk them.
MENU(kMainCards, "KARTOTEKI GŁÓWNE"_cp, {"Płace"_cp, 5300, &kPayroll}, {"Dowody", 5100, &kVouchers},
     {"Transport", 5200, &kTransport}, {"Wyposażenie"_cp, 5800, &kEquipment},
     {"Amortyzacja", 5900, &kDepreciation}, {"Zfśs"_cp, 5400, &kSocialFund}, {"Kasa", 4100, &kCash},
     {"Rozliczenia", 4150, &kSettlements}, {"Noty", 4200, &kNotes});

// The auxiliary card files.
MENU(kAccounts, "KONTO", {"Dopisz", 6110, nullptr}, {"Drukuj", 6120, nullptr}, {"Modyfikuj", 6130, nullptr},
     {"Usuń"_cp, 6140, nullptr});
MENU(kContractorsSearch, "SZUKAJ", {"Nazwa", 6272, nullptr}, {"Kod nazwy", 6271, nullptr});
MENU(kContractors, "KONTRAHENT", {"Dopisz", 6210, nullptr}, {"Drukuj", 6220, nullptr}, {"Modyfikuj", 6240, nullptr},
     {"Filtry", 6230, nullptr}, {"Szukaj", 6270, &kContractorsSearch}, {"Usun", 6250, nullptr},
     {"Naklejki", 6280, nullptr});
MENU(kEvents, "OPIS", {"Dopisz", 6310, nullptr}, {"Modyfikuj", 6320, nullptr}, {"Usuń"_cp, 6330, nullptr});
MENU(kTransfersPrint, "DRUKUJ", {"Wybrane", 6631, nullptr}, {"Jeden", 6632, nullptr}, {"Tabulogram", 6633, nullptr});
MENU(kTransfersSearch, "SZUKAJ", {"Data", 6651, nullptr}, {"Tytułem"_cp, 6652, nullptr}, {"Odbiorca", 6655, nullptr});
MENU(kTransfers, "PRZELEW", {"Dopisz", 6610, nullptr}, {"Modyfikuj", 6620, nullptr},
     {"Drukuj", 6630, &kTransfersPrint}, {"Usuń"_cp, 6640, nullptr}, {"Szukaj", 6650, &kTransfersSearch},
     {"Filtry", 6690, nullptr}, {"Suma", 6680, nullptr}, {"Ustaw", 6660, nullptr}, {"Kasuj", 6670, nullptr},
     {"Opcje", 42, nullptr});
MENU(kTaxOffices, "URZĄD SKARBOWY"_cp, {"Dopisz", 6410, nullptr}, {"Modyfikuj", 6430, nullptr},
     {"Drukuj", 6420, nullptr});
MENU(kZusCodes, "KODY ZUS", {"Dopisz", 6710, nullptr}, {"Modyfikuj", 6720, nullptr}, {"Usuń"_cp, 6730, nullptr});
// The countries, the exchange rates of the NBP and the ECB, and the
// interest: its computation and the lists of rates and days off, whose
// Dopisz, Modyfikuj and Usuń share their rights.
MENU(kCountries, "KRAJE", {"Modyfikuj", 131, nullptr});
MENU(kRates, "KURSY", {"Dopisz", 136, nullptr}, {"Modyfikuj", 137, nullptr}, {"Usuń"_cp, 138, nullptr},
     {"Filtry", 139, nullptr}, {"Drukuj", 140, nullptr});
MENU(kEcbRates, "EBC", {"Dopisz", 142, nullptr}, {"Modyfikuj", 143, nullptr}, {"Usuń"_cp, 144, nullptr});
MENU(kInterestRates, "STAWKI, DNI", {"Dopisz", 15000, nullptr}, {"Modyfikuj", 15001, nullptr},
     {"Usuń"_cp, 15002, nullptr});
// Three items open the same kInterestRates, so 15000 to 15002 are one set of rights reached by
// three ways. An answer accepted under "Ustawowe" is seen under "Podatkowe" and "Dni wolne" as
// well. Its id 15002 is the highest in the tree, and the rights table has to be large enough to
// hold that bit.
MENU(kInterest, "ODSETKI", {"Oblicz", 951, nullptr}, {"Ustawowe", 952, &kInterestRates},
     {"Podatkowe", 953, &kInterestRates}, {"Dni wolne", 954, &kInterestRates});
MENU(kAuxCards, "KARTOTEKI POMOCN.", {"Konto", 6100, &kAccounts}, {"Kontrahent", 6200, &kContractors},
     {"Opis zdarzeń"_cp, 6300, &kEvents}, {"Urząd"_cp, 6400, &kTaxOffices}, {"Kody", 6700, &kZusCodes},
     {"Przelew", 6600, &kTransfers}, {"Kraje", 129, &kCountries}, {"Kursy", 135, &kRates},
     {"EBC", 141, &kEcbRates}, {"Odsetki", 950, &kInterest});

// The warehouse: the documents of goods issued and received (the same
// items, from 7100 and from 7300), their positions and their positions'
// registers (from 7240 and from 7440), the goods with the cash register's
// items, and the services.
MENU(kIssueSearch, "SZUKAJ", {"Data", 7151, nullptr}, {"Nabywca", 7152, nullptr}, {" Porządek"_cp, 7153, nullptr},
     {" Wzorzec", 7154, nullptr}, {"Numer", 7155, nullptr});
MENU(kIssuePositions, "POZYCJE", {"Dopisz", 7210, nullptr}, {"Modyfikuj", 7220, nullptr}, {"Usuń"_cp, 7230, nullptr});
MENU(kIssueRegister, "EWIDENCJA", {"Szukaj", 7240, nullptr}, {" Data", 7241, nullptr}, {" Nazwa", 7242, nullptr},
     {"  Porządek"_cp, 7243, nullptr}, {"  Wzorzec", 7244, nullptr}, {" Numer", 7245, nullptr},
     {"Drukuj", 7250, nullptr}, {" Towary", 7251, nullptr}, {" Obroty", 7252, nullptr}, {"Suma", 7260, nullptr},
     {"Usuń"_cp, 7270, nullptr}, {"Filtry", 7280, nullptr});
// Issues and receipts have parallel menus instead of a shared one because their rights differ: the
// search by date is 7151 for issues and 7351 for receipts. Pointing both at one menu would merge
// the two sets of bits.
MENU(kIssue, "WYDANIE", {"Dopisz", 7110, nullptr}, {"Drukuj", 7120, nullptr}, {"Dokument", 7121, nullptr},
     {"Tabulogram", 7122, nullptr}, {"Modyfikuj", 7130, nullptr}, {"Opis", 7131, nullptr},
     {"Numer", 7132, nullptr}, {"Pozycje", 7133, &kIssuePositions}, {"Skasuj", 7140, nullptr},
     {"Szukaj", 7150, &kIssueSearch}, {"Filtry", 7160, nullptr}, {"Suma", 7170, nullptr},
     {"Export", 7180, nullptr}, {"Ewidencje", 7200, &kIssueRegister});
MENU(kGoodsInSearch, "SZUKAJ", {"Data", 7351, nullptr}, {"Nabywca", 7352, nullptr}, {" Porządek"_cp, 7353, nullptr},
     {" Wzorzec", 7354, nullptr}, {"Numer", 7355, nullptr});
MENU(kGoodsInPositions, "POZYCJE", {"Dopisz", 7410, nullptr}, {"Modyfikuj", 7420, nullptr}, {"Usuń"_cp, 7430, nullptr});
MENU(kGoodsInRegister, "EWIDENCJA", {"Szukaj", 7440, nullptr}, {" Data", 7441, nullptr}, {" Nazwa", 7442, nullptr},
     {"  Porządek"_cp, 7443, nullptr}, {"  Wzorzec", 7444, nullptr}, {" Numer", 7445, nullptr},
     {"Drukuj", 7450, nullptr}, {" Towary", 7451, nullptr}, {" Obroty", 7452, nullptr}, {"Suma", 7460, nullptr},
     {"Usuń"_cp, 7470, nullptr}, {"Filtry", 7480, nullptr});
MENU(kGoodsIn, "PRZYJĘCIE"_cp, {"Dopisz", 7310, nullptr}, {"Drukuj", 7320, nullptr}, {"Dokument", 7321, nullptr},
     {"Tabulogram", 7322, nullptr}, {"Modyfikuj", 7330, nullptr}, {"Opis", 7331, nullptr},
     {"Numer", 7332, nullptr}, {"Pozycje", 7333, &kGoodsInPositions}, {"Skasuj", 7340, nullptr},
     {"Szukaj", 7350, &kGoodsInSearch}, {"Filtry", 7360, nullptr}, {"Suma", 7370, nullptr},
     {"Import", 7380, nullptr}, {"Ewidencja", 7400, &kGoodsInRegister});
MENU(kGoodsSearch, "SZUKAJ", {"Kod", 7541, nullptr}, {"Nazwa", 7542, nullptr});
MENU(kGoodsPrint, "DRUKUJ", {"Grupy", 7551, nullptr}, {"Spis", 7552, nullptr}, {"Tabulogram", 7553, nullptr});
MENU(kGoodsCollector, "KOLEKTOR", {"Zerowanie", 7581, nullptr}, {"Aktualizacja", 7582, nullptr});
MENU(kGoodsCash, "KASA", {"Cennik", 7591, nullptr}, {"Raport", 7592, nullptr}, {"Zerowanie", 7593, nullptr},
     {"Weryfikacja", 7594, nullptr}, {"Usuń"_cp, 7596, nullptr}, {"Opcje", 7595, nullptr},
     {"Rej.: Drukuj", 7533, nullptr}, {"Rejestr: Usuń"_cp, 7534, nullptr});
// " Pozycje" and " Znacznik" are indented under "Skasuj" but are answers of this same column,
// whereas "Szukaj", "Drukuj", "Kolektor" and "Kasa" open columns of their own.
MENU(kGoods, "TOWARY", {"Dopisz", 7510, nullptr}, {"Modyfikuj", 7520, nullptr}, {"Opis", 7521, nullptr},
     {"Skasuj", 7522, nullptr}, {" Pozycje", 7531, nullptr}, {" Znacznik", 7532, nullptr},
     {"Przecena", 7523, nullptr}, {"Przelicz", 7524, nullptr}, {"Szukaj", 7540, &kGoodsSearch},
     {"Drukuj", 7550, &kGoodsPrint}, {"Filtry", 7560, nullptr}, {"Suma", 7570, nullptr},
     {"Kolektor", 7580, &kGoodsCollector}, {"Kasa", 7590, &kGoodsCash});
MENU(kServicesSearch, "SZUKAJ", {"Kod", 7741, nullptr}, {"Nazwa", 7742, nullptr});
MENU(kServicesPrint, "DRUKUJ", {"Grupy", 7751, nullptr}, {"Tabulogram", 7752, nullptr});
MENU(kServices, "USŁUGI"_cp, {"Dopisz", 7710, nullptr}, {"Modyfikuj", 7720, nullptr}, {"Usuń"_cp, 7730, nullptr},
     {" Pozycja", 7731, nullptr}, {" Znacznik", 7732, nullptr}, {"Szukaj", 7740, &kServicesSearch},
     {"Drukuj", 7750, &kServicesPrint}, {"Filtry", 7760, nullptr}, {"Przelicz", 7761, nullptr},
     {"Przecena", 7770, nullptr});
MENU(kStock, "MAGAZYN", {"Wydanie", 7100, &kIssue}, {"Przyjęcie"_cp, 7300, &kGoodsIn},
     {"Spis towarów"_cp, 7500, &kGoods}, {"Usługi"_cp, 7700, &kServices}, {"Opcje", 7600, nullptr});

// Retail: the receipts with their submenus, their items, the register of
// receipt items and the fiscal printers.
MENU(kReceiptPositions, "POZYCJE", {"Dopisz", 11421, nullptr}, {"Modyfikuj", 11422, nullptr},
     {"Usuń"_cp, 11423, nullptr}, {"Rabat", 11424, nullptr});
MENU(kReceiptRegister, "EWIDENCJA", {"Szukaj", 12100, nullptr}, {"Drukuj", 12200, nullptr},
     {" Rejestr", 12210, nullptr}, {" Pozycje", 12220, nullptr}, {" Konta", 12230, nullptr},
     {" Obroty", 12240, nullptr}, {"Suma", 12300, nullptr}, {"Usuń"_cp, 12400, nullptr},
     {"Filtry", 12500, nullptr}, {"Wykres", 12600, nullptr});
MENU(kReceipt, "PARAGON", {"Dopisz", 11100, nullptr}, {"Drukuj", 11200, nullptr}, {"Dokument", 11210, nullptr},
     {"Tabulogram", 11220, nullptr}, {"Faktura", 11300, nullptr}, {"Modyfikuj", 11400, nullptr},
     {"Opis", 11410, nullptr}, {" Paragon", 11411, nullptr}, {" Faktura", 11412, nullptr},
     {"Pozycje", 11420, &kReceiptPositions}, {"Numer", 11430, nullptr}, {" Paragon", 11431, nullptr},
     {" Faktura", 11432, nullptr}, {"Skasuj", 11440, nullptr}, {" Paragon", 11441, nullptr},
     {" Faktura", 11442, nullptr}, {"Szukaj", 11500, nullptr}, {"Filtry", 11600, nullptr},
     {"Suma", 11700, nullptr}, {"Ewidencje", 12000, &kReceiptRegister});
MENU(kPrinters, "DRUKARKI", {"Opcje", 14100, nullptr}, {"Funkcje", 14200, nullptr});
MENU(kRetail, "DETAL", {"Paragon", 11000, &kReceipt}, {"Opcje", 13000, nullptr}, {"Drukarki", 14000, &kPrinters});

// Taxes.
// The lists of the annual returns (PIT-28, PIT-36, PIT-36L, PIT-37, PIT-38
// and their S forms share their items) with the attachments' list one below
// the other.
MENU(kReturnList, "ZEZNANIA", {"Dopisz", 160, nullptr}, {"Modyfikuj", 161, nullptr}, {"Usuń"_cp, 162, nullptr},
     {"Drukuj", 163, nullptr}, {" Zeznanie", 165, nullptr}, {" Archiwum", 166, nullptr},
     {"Export", 167, nullptr}, {"Załączniki"_cp, 164, nullptr}, {" Dopisz", 170, nullptr},
     {" Modyfikuj", 171, nullptr}, {" Usuń"_cp, 172, nullptr}, {" Drukuj", 173, nullptr},
     {"  Załącznik"_cp, 174, nullptr}, {"  Archiwum", 175, nullptr});
// The advances of the tax scale and of the linear tax.
MENU(kIncomeTax, "DOCHODOWY", {"Oblicz", 8120, nullptr}, {"Modyfikuj", 8110, nullptr}, {"Drukuj", 8140, nullptr},
     {" Rozliczenie", 8141, nullptr}, {" Archiwum", 8150, nullptr}, {"Przelew", 8130, nullptr},
     {"PIT-36", 8160, &kReturnList}, {"PIT-36S", 8161, &kReturnList}, {"PIT-37", 8170, &kReturnList},
     {"PIT-38", 8180, &kReturnList});
// Both annual returns open the kReturnList that kIncomeTax and kLumpSumTax use. The rights 160 to
// 175 are thus common to all those returns; only the openers, here 8942 and 8943, differ from form
// to form.
MENU(kLinearTax, "PIT-L", {"Oblicz", 8920, nullptr}, {"Modyfikuj", 8910, nullptr}, {"Drukuj", 8940, nullptr},
     {" Rozliczenie", 8941, nullptr}, {" Archiwum", 8950, nullptr}, {"Przelew", 8930, nullptr},
     {"PIT-36L", 8942, &kReturnList}, {"PIT-36LS", 8943, &kReturnList});
// The VAT returns: the VAT-7 list with its corrections, bad debts and
// sales structure, VAT-8 and VAT-12, the JPK_V7 and the VIU-DO.
MENU(kVatTax, "VAT-7", {"Dopisz", 8201, nullptr}, {"Modyfikuj", 8202, nullptr}, {"Export", 8203, nullptr},
     {"Usuń"_cp, 8205, nullptr}, {"JPK_VAT", 8204, nullptr}, {"Oblicz", 8210, nullptr},
     {"Modyf. dekl.", 8220, nullptr}, {"Export dekl.", 8260, nullptr}, {"Przelew", 8240, nullptr},
     {"Drukuj", 8230, nullptr}, {" Deklarację"_cp, 8233, nullptr}, {" Archiwum", 8232, nullptr},
     {" Tabulogram", 8231, nullptr}, {"Kor.rok", 8250, nullptr}, {"Korekty", 8270, nullptr},
     {" Oblicz", 8271, nullptr}, {" Modyfikuj", 8273, nullptr}, {" Usuń"_cp, 8274, nullptr},
     {" Filtry", 8275, nullptr}, {" Drukuj", 8276, nullptr}, {"Struktura dop.", 8251, nullptr},
     {"Struktura mod.", 8252, nullptr}, {"Struktura usuń"_cp, 8253, nullptr});
// These ids all occur in kVatTax too, some under another label: 8220 is "Modyf. dekl." there and
// "Modyfikuj" here. Renumbering one of them in a single menu would split a right that both columns
// now share.
MENU(kVatReturn, "VAT-8, VAT-12", {"Oblicz", 8210, nullptr}, {"Modyfikuj", 8220, nullptr}, {"Przelew", 8240, nullptr},
     {"Drukuj", 8230, nullptr}, {" Deklarację"_cp, 8233, nullptr}, {" Archiwum", 8232, nullptr},
     {" Tabulogram", 8231, nullptr}, {"Export", 8260, nullptr});
MENU(kJpkV7, "JPK VAT-7", {"Filtry", 8206, nullptr}, {"Drukuj", 8207, nullptr}, {"Sumuj", 8208, nullptr});
MENU(kViuDo, "VIU-DO", {"Dopisz", 8012, nullptr}, {"Drukuj", 8013, nullptr}, {" Deklarację"_cp, 8020, nullptr},
     {" Archiwum", 8021, nullptr}, {" Tabulogram", 8022, nullptr}, {"Usuń"_cp, 8016, nullptr},
     {"Filtry", 8014, nullptr}, {"Export", 8015, nullptr}, {"Szczegóły"_cp, 8017, nullptr},
     {" Filtry", 8018, nullptr}, {" Drukuj", 8019, nullptr});
// kVatReturn serves both VAT-8 and VAT-12, so what is accepted for one is shown for the other.
// Only the openers 8280 and 8291 tell them apart.
MENU(kTaxVat, "VAT", {"JPK VAT-7", 8010, &kJpkV7}, {"VAT-7", 8200, &kVatTax}, {"VAT-8", 8280, &kVatReturn},
     {"VAT-9M", 8290, nullptr}, {"VAT-12", 8291, &kVatReturn}, {"VIU-DO", 8011, &kViuDo});
MENU(kLumpSumTax, "ZRYCZAŁTOWANY"_cp, {"Oblicz", 8310, nullptr}, {"Modyfikuj", 8321, nullptr},
     {"Zaliczka", 8320, nullptr}, {"Drukuj", 8324, nullptr}, {" Rozliczenie", 8325, nullptr},
     {" Tabulogram", 8326, nullptr}, {"Przelew", 8330, nullptr}, {"Archiwum", 8335, nullptr},
     {" Kwartalny", 8336, nullptr}, {" Roczny", 8337, nullptr}, {"PIT-28", 8340, &kReturnList},
     {"PIT-28S", 8341, &kReturnList});
MENU(kZusTax, "ZUS", {"Dopisz", 8810, nullptr}, {"Modyfikuj", 8820, nullptr}, {"Usuń"_cp, 8830, nullptr},
     {"Drukuj", 8840, nullptr}, {"Export", 8850, nullptr}, {"Przelew", 8860, nullptr}, {"Przerwy", 8870, nullptr},
     {" Dopisz", 8871, nullptr}, {" Modyfikuj", 8872, nullptr}, {" Usuń"_cp, 8873, nullptr},
     {"Raport", 8880, nullptr}, {"Sumuj", 8890, nullptr});
MENU(kPartner, "WSPÓLNIK"_cp, {"Dopisz", 8610, nullptr}, {"Podgląd"_cp, 8620, nullptr}, {"Modyfikuj", 8621, nullptr},
     {"Usuń"_cp, 8630, nullptr}, {"Drukuj", 8631, nullptr}, {"Zdrowotne rok", 8602, nullptr});
MENU(kScale, "TABELA", {"Modyfikuj", 8410, nullptr});
MENU(kRemanent, "REMANENT", {"Modyfikuj", 8510, nullptr}, {"Drukuj", 8520, nullptr});
MENU(kTaxes, "PODATKI", {"Dochodowy", 8100, &kIncomeTax}, {"PIT-L", 8900, &kLinearTax}, {"VAT", 8101, &kTaxVat},
     {"Ryczałt"_cp, 8300, &kLumpSumTax}, {"ZUS", 8800, &kZusTax}, {"Tabela", 8400, &kScale},
     {"Remanent", 8500, &kRemanent}, {"Wspólnik"_cp, 8600, &kPartner}, {"Opcje", 8700, nullptr});

// Administration: the usage history, the archives and the e-filing
// register (one menu for declarations and JPK files).
MENU(kHistory, "HISTORIA", {"Usuń"_cp, 941, nullptr}, {"Drukuj", 942, nullptr});
MENU(kArchive, "ARCHIWUM", {"Zapis", 9210, nullptr}, {"Odczyt", 9220, nullptr});
MENU(kSend, "WYŚLIJ"_cp, {"Wyślij"_cp, 963, nullptr}, {"Wyślij zestaw"_cp, 964, nullptr});
MENU(kCertificate, "CERTYFIKAT", {"Pobierz", 967, nullptr}, {"Info", 968, nullptr},
     {"Dane autoryz.", 969, nullptr});
MENU(kReceipts, "UPO", {"Pobierz UPO", 971, nullptr}, {"Pobierz zestaw", 972, nullptr},
     {"Zapisz w PDF", 975, nullptr}, {"Czytaj UPO", 973, nullptr});
MENU(kJpkPreview, "PODGLĄD"_cp, {"Drukuj", 140, nullptr});
// Opened from two items of the administrator's column, 960 and 976. The openers are separate
// rights, but the answers inside are the same bits whichever way the column was reached.
MENU(kEFiling, "E-DEKLARACJE", {"Wyślij"_cp, 962, &kSend}, {"Usuń"_cp, 965, nullptr},
     {"Certyfikat", 966, &kCertificate}, {"UPO", 970, &kReceipts}, {"Filtry", 974, nullptr},
     {"Drukuj", 977, nullptr}, {"Podgląd"_cp, 978, &kJpkPreview});
MENU(kAdmin, "ADMINISTRATOR", {"Podatnik", 9300, nullptr}, {"Modyfikuj", 9301, nullptr}, {"Serwis", 9100, nullptr},
     {"Historia", 940, &kHistory}, {"Archiwum", 9200, &kArchive}, {"e-Deklaracje", 960, &kEFiling},
     {"JPK", 976, &kEFiling}, {"Eksport", 983, nullptr}, {"Import", 984, nullptr});

// The firm catalogue, and the users window with the users' firm lists.
MENU(kFirmCatalogue, "KATALOGI", {"Dopisz", 21, nullptr}, {"Modyfikuj", 22, nullptr}, {"Usuń"_cp, 23, nullptr},
     {"Filtry", 24, nullptr});
MENU(kFirmList, "KATALOGI", {"Dopisz", 35, nullptr}, {"Usuń"_cp, 36, nullptr});
MENU(kUsers, "HASŁA"_cp, {"Dopisz", 31, nullptr}, {"Modyf./Usuń"_cp, 32, nullptr}, {"Hasło/Dostęp"_cp, 33, nullptr},
     {"Katalogi", 34, &kFirmList});

// The root of the tree. The window, RightsTreeIds and RightsColumns all start here, so a menu that
// cannot be reached from this one is neither edited nor listed. Its 15 items fit one page: a
// window of 17 rows, from row 8 to row 24.
MENU(kTop, "MENU GŁÓWNE"_cp, {"Quillaner", 1, nullptr}, {"Ewidencja VAT", 1000, &kVat},
     {"Księga"_cp, 2000, &kLedger}, {"Ryczałt"_cp, 3000, &kRevenue}, {"Kart. główne"_cp, 4000, &kMainCards},
     {"Kart. pomocn", 6000, &kAuxCards}, {"Magazyn", 7000, &kStock}, {"Detal", 10000, &kRetail},
     {"Podatki", 8000, &kTaxes}, {"Administrator", 90, &kAdmin}, {"Katalogi", 2, &kFirmCatalogue},
     {"Hasła"_cp, 3, &kUsers}, {"Opcje główne"_cp, 41, nullptr}, {"Pomoc", 7, nullptr},
     {"Zakończ"_cp, 5, nullptr});

#undef MENU

// ---- the columns --------------------------------------------------------------------

constexpr unsigned kMsgChooseTN = 47;  // "Wybierz 'T'-Tak lub 'N'-Nie"
// Label and blank take columns 0 to 14, the answer stands in 15, and the mark of an open item in
// 17. That makes 18 columns; a narrower window would cut off the mark.
constexpr int kColumnWidth = 18;
// Both the answer's column and the width of the label text, which ShowPage fills to exactly this
// length.
constexpr int kEntryColumn = 15;
constexpr int kColumnAttr = 31;
constexpr int kEntryAttr = 112;
constexpr unsigned char kOpenMark = kScreenArrow;
// A column's last row: a terminal of 25 rows still shows it.  A column of
// more items than the rows above it hold is shown a page at a time (the
// title, the page line, then the page's items); it is never wrapped, so the
// answer under the cursor is always the one of the label beside it.
constexpr int kColumnBottom = 24;
// The rows 0 to 24 are 25 in number; the title and the page line take two of them, which leaves 23
// for items.
constexpr int kPageItems = kColumnBottom - 1;

// One open column: its menu, its copy of the rights, its window and the
// page shown.
struct Level {
  const RightsMenu* menu;
  // Points to the copy owned by the RunLevel call that made this level. It is also the parent
  // table for a column opened from here.
  unsigned char* table;
  // 0 for the top column. It sets the window's horizontal place and decides whether Left goes back
  // or just stays.
  int depth;
  // Stays -1 until RunLevel has defined the window.
  int window;
  // An index into the whole menu, not a page number. Screen rows are counted from it, so it has to
  // be set before a page is drawn or read.
  int first = 0;             // the first item of the page shown
  // A request to the key routine, which clears it at its first call on the page. The form starts
  // at its first answer, so the jump to the last one has to be made by returning a key.
  bool startAtLast = false;  // the page is entered at its last item
};
// The open columns from the top one to the deepest; the last is the one being read. The form calls
// the key routine with an item's id only, so this stack is how the routine learns which column it
// serves. The pointers lead to locals of RunLevel, and each must be removed before its call
// returns.
std::vector<Level*> g_levels;

// Finds an item by its right and gives its index in the whole menu, across pages. On null `index`
// is left untouched, so the caller sets it beforehand.
const RightsItem* ItemOf(const Level& l, long id, int* index) {
  for (std::size_t i = 0; i < l.menu->items.size(); ++i) {
    if (l.menu->items[i].id == id) {
      *index = static_cast<int>(i);
      return &l.menu->items[i];
    }
  }
  return nullptr;
}

// Draws or wipes the arrow beside the item whose deeper column is open, then selects the window
// that was selected before, so that the caller's output is not redirected.
void ShowMark(const Level& l, int index, bool on) {
  int previous = w4select(l.window);
  char mark = on ? static_cast<char>(kOpenMark) : ' ';
  // The index is turned into a row of the page shown: item 25 on a page starting at 23 stands on
  // row 2 + 25 - 23 = 4.
  w4num_att(2 + index - l.first, kEntryColumn + 2, &mark, 1, kColumnAttr);
  w4select(previous);
}

// Declared ahead because the calls form a circle: RunLevel reads a column through ReadColumn, the
// form calls RightsAnswerKey, and that opens the deeper column with RunLevel again.
int RunLevel(const RightsMenu& menu, int depth, unsigned char* parent);

// The key routine of every answer: the item is found by its id (the
// answer's bit) in the column being read.
int RightsAnswerKey(EntryField*, char* buffer, long id) {
  // Without an open column there is nothing to look up, so the key is passed on as read.
  if (g_levels.empty()) return g4char();
  // The reference is to the Level itself, not to the vector's element. It stays valid when a
  // deeper RunLevel pushes its own pointer and the vector moves its storage.
  Level& l = *g_levels.back();
  if (l.startAtLast) {
    // Up from the first item of the next page: on to this page's last.
    l.startAtLast = false;
    // No key is read here: the form is handed the key that takes it to its last answer, and the
    // flag is already cleared so that the next call reads the keyboard.
    return kKeyCtrlDown;
  }
  int index = 0;
  const RightsItem* item = ItemOf(l, id, &index);
  for (;;) {
    // Evaluated from the item alone. The answer is tested separately, because the item opens only
    // while it stands at 'T'.
    const bool deeper = item && item->menu;
    // The help line offers the deeper column only when Right would really open it; otherwise an
    // entry left by the previous answer is taken away.
    if (deeper && buffer[0] == 'T') set_fun_help("->", "Szczegóły"_cp, 3);
    else remove_fun_help("->");
    int key = g4char();
    if (key == 'T' || key == 't' || key == 'N' || key == 'n') {
      // Small letters become capitals by subtracting 32: 't' (116) gives 'T' (84) and 'n' (110)
      // gives 'N' (78). The tests for 'T' above and below rely on the buffer holding the capital.
      buffer[0] = static_cast<char>(key == 't' || key == 'n' ? key - 32 : key);
      return -1;  // shown again, the answer stays current
    }
    if (key == kKeyRight) {
      // With 'N' in the buffer the deeper column stays closed. The answer has to be changed to 'T'
      // first, after which Right works at the next call.
      if (deeper && buffer[0] == 'T') {
        ShowMark(l, index, true);
        // The deeper column gets this column's copy as its parent, not the user's rights, so Esc
        // here later drops what was accepted there. The result may be ignored: unless the deeper
        // column was accepted, this copy has not changed.
        RunLevel(*item->menu, l.depth + 1, l.table);
        ShowMark(l, index, false);
        // The form goes on in this column after the deeper one has closed, so its window must be
        // the selected one again.
        w4select(l.window);
      }
      // Right never leaves the answer, whether or not a column was opened. Home is given back to
      // the form in its place.
      return kKeyHome;
    }
    // In a deeper column Left means the same as F2: it accepts the column and returns to its
    // parent. The top column has no parent, so Left there must not end the form and is turned into
    // Home.
    if (key == kKeyLeft) return l.depth > 0 ? kKeyF2 : kKeyHome;
    // Home and the form's control keys go through unchanged. What is left is a wrong key, which
    // brings the message and another turn of the loop without reaching the form.
    if (key == kKeyHome || WigetCtrlKey(key)) return key;
    Uwaga(MSGID(kMsgChooseTN));
    // Selects the column again after the message, before the next key is read.
    w4select(l.window);
  }
}

// The labels of the page from `first` (and, for a column of several pages,
// the page line "strona n/m") on the column's window.
void ShowPage(const Level& l, int first, int pages) {
  const RightsMenu& menu = *l.menu;
  const int count = static_cast<int>(menu.items.size());
  // Clears from row 1 down, since RunLevel writes the title in row 0 once and it is not drawn
  // again here. Without the clearing, a shorter last page would keep labels of the page before
  // under its own.
  w4clear(1);
  // For a single page row 1 stays blank; the items begin on row 2 either way, so the row
  // arithmetic is the same for all columns.
  if (pages > 1) {
    char line[24];
    // Pages are counted from 1 for the user: `first` 0 gives "strona 1/2" and `first` 23 gives
    // "strona 2/2".
    std::snprintf(line, sizeof line, "strona %d/%d", first / kPageItems + 1, pages);
    w4num_att(1, 0, line, -1, kColumnAttr);
  }
  for (int i = first; i < count && i < first + kPageItems; ++i) {
    std::string line = menu.items[static_cast<std::size_t>(i)].label;
    // A longer label is cut to 14 characters so that it cannot run into the answer's column.
    if (line.size() > kEntryColumn - 1) line.resize(kEntryColumn - 1);
    // Dots lead from the label to the answer, and the last of the 15 characters is made a blank.
    // "Data" becomes "Data", ten dots and a blank, and the answer follows in column 15.
    line.resize(kEntryColumn, '.');
    line.back() = ' ';
    // The first item of a page is on row 2 and the 23rd on row 24, the last row of a full window.
    // ReadColumn places the answers by the same formula, and the two must be changed together.
    w4num_att(2 + i - first, 0, line.c_str(), static_cast<int>(line.size()), kColumnAttr);
  }
}

// Reads the answers of a column page by page.  Down or Enter past the last
// answer of a page, and PgDn, go to the next page; Up past its first answer
// and PgUp to the one before.  The column is accepted as a form is (F2,
// Enter on its very last answer; " Czy zapisać zmiany ?" when asked): 0;
// given up with Esc: 1.
int ReadColumn(Level& level, EditCtrlDefinition* edits) {
  const int count = static_cast<int>(level.menu->items.size());
  // Division rounded up: 23 items give 45 / 23 = 1 page, 24 items give 46 / 23 = 2.
  const int pages = (count + kPageItems - 1) / kPageItems;
  // The controls are given the address of this pointer, so it is declared outside the loop and
  // outlives the reading of a page.
  unsigned char* table = level.table;
  int page = 0;
  for (;;) {
    // Set before the page is drawn and read, because ShowMark works out its row from it while the
    // form is running.
    level.first = page * kPageItems;
    ShowPage(level, level.first, pages);
    const int last = std::min(count, level.first + kPageItems);
    // Only the controls of this page are reset. The last page may be shorter than the array, which
    // RunLevel made for a full page: 24 items need 23 controls and then 1.
    ResetEditCtrlDefinition(edits, static_cast<int>(sizeof(EditCtrlDefinition)) * (last - level.first));
    for (int i = level.first; i < last; ++i) {
      // All the answers of a column edit the same table. What sets one apart is the id put into
      // callValue below, so a control without it would not know its right.
      EditCtrlDefinition* e = DefineEditCtrl(2 + i - level.first, kEntryColumn, &table, kEditBit);
      // When no further control can be had, the rest of the page is left without answers and the
      // form runs with those already defined.
      if (!e) break;
      e->call = RightsAnswerKey;
      e->callValue = level.menu->items[static_cast<std::size_t>(i)].id;
    }
    // Runs the form for this page and returns the key that ended it. Answers go into the column's
    // copy of the table, which is what lets the user leave a page and find them again on
    // returning.
    const int key = build_get_struct(1, edits, kEntryAttr);
    // A failed form is treated like Esc: the caller throws the copy away, with the answers of all
    // pages and of the deeper columns accepted into it.
    if (key < 0) return 1;
    if (key == kKeyEsc) return 1;
    const bool more = page + 1 < pages;
    // Enter turns the page only while another follows; on the last page it falls through to the
    // acceptance below. Down and PgDn never accept, even there.
    if (key == kKeyPgDn || key == kKeyDown || (key == kKeyEnter && more)) {
      if (more) ++page;
      else level.startAtLast = key == kKeyDown;
      continue;
    }
    if (key == kKeyPgUp || key == kKeyUp) {
      if (page > 0) {
        --page;
        // Up continues at the bottom of the page before, as if the column were one long list; PgUp
        // starts that page at its top. On the first page neither moves, and the page is read again
        // from its first answer.
        level.startAtLast = key == kKeyUp;
      }
      continue;
    }
    // When the user does not confirm, the loop shows the same page again with the answers kept in
    // the copy.
    if (AskSaveForm(0)) return 0;
  }
}

// Opens the column of a menu over a copy of the parent's rights; accepted,
// the copy goes back into the parent's.  0 accepted, 1 cancelled, -1 out
// of memory (nothing changes).
int RunLevel(const RightsMenu& menu, int depth, unsigned char* parent) {
  // Both arrays are asked for without exceptions and tested together below, before anything is
  // shown, so running out of memory leaves the screen and the parent's rights untouched.
  std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[kRightsBytes]);
  const int count = static_cast<int>(menu.items.size());
  // The largest number of answers a single page of this menu can have, which is enough for the
  // controls since the pages reuse the array.
  const int perPage = std::min(count, kPageItems);
  std::unique_ptr<EditCtrlDefinition[]> edits(new (std::nothrow) EditCtrlDefinition[static_cast<std::size_t>(perPage)]);
  if (!copy || !edits) return -1;
  // The answers are made in this copy. Each open column therefore has its own, and Esc undoes one
  // column with all that was opened from it, without touching its parent.
  std::memcpy(copy.get(), parent, kRightsBytes);
  Level level{&menu, copy.get(), depth, -1};

  // One row for the title and one for the page line are added to the items.
  const int rows = perPage + 2;
  // The columns are aligned at the bottom: 4 items give 6 rows and top 19, while 23 items give 25
  // rows and top 0. In both cases the last row is 24.
  const int top = kColumnBottom + 1 - rows;
  // Each depth moves 20 columns to the right, leaving two free between windows 18 wide. The
  // deepest columns of this tree, at depth 3, take columns 60 to 77; one level more would begin at
  // 80.
  const int col = 20 * depth;
  int remembered = w4select(-1);
  level.window = w4define(top, col, top + rows - 1, col + kColumnWidth - 1);
  // Leaves before the help line, the confirmations and the stack are changed, so there is nothing
  // of them to put back.
  if (level.window < 0) return -1;
  w4popup();
  w4attribute(kColumnAttr);
  w4activate(level.window);
  // The title is written once for all pages; ShowPage redraws from row 1 only.
  w4num_att(0, 0, menu.title, static_cast<int>(std::strlen(menu.title)), kColumnAttr);

  // Gives this column its own help line, removed again by remove_help_line below. The pair must
  // stay balanced, since columns open inside one another.
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  if (depth > 0) set_fun_help("<-", "Powrót"_cp, 2);
  // Deeper columns are taken or dropped without questions.
  Environment* env = EnvCurrent();
  // Saved per call and restored straight after the reading. With nested columns the inner call
  // puts back the 'N' of its parent, and the column at depth 1 puts back the user's own setting,
  // so the top column still asks.
  const char confirmations = env->askConfirmations;
  if (depth > 0) env->askConfirmations = 'N';
  // From here until the pop the key routine works on this level. The push must come before the
  // form starts and the pop before the function returns, as `level` is a local.
  g_levels.push_back(&level);
  int rc = ReadColumn(level, edits.get());
  g_levels.pop_back();
  // Restored before the result is looked at, so that a cancelled column does not leave the
  // questions switched off.
  env->askConfirmations = confirmations;
  remove_help_line();
  w4deactivate(level.window);  // hidden first, so that the screen under it comes back
  w4close(level.window);
  w4select(remembered);
  // The copy is dropped here and the parent keeps its rights, including those it had taken from
  // other columns before.
  if (rc != 0) return 1;
  // The whole table is copied back, not just this column's bits, because it also carries what
  // deeper columns have put into it. Nothing else changes the parent meanwhile: it waits in its
  // key routine until this call returns.
  std::memcpy(parent, copy.get(), kRightsBytes);
  return 0;
}

// Adds one view for the menu and then, depth first, those of its submenus. `path` holds the item
// indices leading from the root and is empty for the root itself; the positions column of the
// sales has {1, 0, 12}. The vector is shared by the whole recursion, so each push is undone after
// the call.
void CollectColumns(const RightsMenu& menu, std::vector<int>& path, std::vector<RightsColumnView>* out) {
  RightsColumnView view;
  view.path = path;
  view.title = menu.title;
  for (const RightsItem& item : menu.items) {
    view.labels.push_back(item.label);
    view.ids.push_back(item.id);
  }
  // The column is stored before its submenus are walked, which puts a parent ahead of its children
  // in the list. The view is moved out and must not be used afterwards.
  out->push_back(std::move(view));
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    if (!menu.items[i].menu) continue;
    path.push_back(static_cast<int>(i));
    // A menu opened from several items is visited once for each of them, so the list holds it
    // repeatedly with the same ids but different paths.
    CollectColumns(*menu.items[i].menu, path, out);
    path.pop_back();
  }
}

// Collects the ids in tree order, an opener directly followed by the ids of its column: 1, 1000,
// 1100, 1110 and so on. Shared rights are not filtered out; 1292 comes twice, so a caller that
// needs unique ids has to remove the repeats.
void CollectIds(const RightsMenu& menu, std::vector<int>* out) {
  for (const RightsItem& item : menu.items) {
    out->push_back(item.id);
    if (item.menu) CollectIds(*item.menu, out);
  }
}

}  // namespace

// Edits the rights of the user on whose row the table stands: decodes them into a buffer, runs the
// column tree over it and, only when the top column was accepted, encodes and writes them back.
// Returns 0 when written, 1 when cancelled and -1 on a failure. No lock is taken while the window
// is open, so other work on the table is not held up by it.
int UserRightsWindow(UsersTableRecord* users) {
  if (!users || !users->table) return -1;
  DbfTable* t = users->table;
  // The record number is kept so that the write goes to this user's row after the window has
  // closed.
  const int32_t rec = d4recno(t);
  std::unique_ptr<unsigned char[]> rights(new (std::nothrow) unsigned char[kRightsBytes]);
  if (!rights) return -1;
  const char* block = f4ptr(users->fields[1]);
  // Read as unsigned, so that a factor of 128 or more does not turn negative where char is signed.
  int factor = static_cast<unsigned char>(block[kUserFactorAt]);
  // The decoding changes its buffer in place, so it is done on a copy; the row itself keeps the
  // encoded form all the time.
  std::memcpy(rights.get(), block + kUserRightsAt, kRightsBytes);
  deconver_pass(reinterpret_cast<char*>(rights.get()), kRightsBytes, factor);

  int rc = RunLevel(kTop, 0, rights.get());
  // On Esc or a failure the function ends without having locked or written anything.
  if (rc != 0) return rc < 0 ? -1 : 1;
  // The row as it is now under its lock (a password may have changed it);
  // only the rights are put in.
  if (go_and_lock(t, rec) != 0) return -1;
  // The pointer is fetched anew after the row was read under the lock; the block looked at before
  // the window opened is not used any more.
  char* stored = f4assign_ptr(users->fields[1]);
  // The factor is taken from the row again, because it may have changed with the password. Rights
  // encoded with the earlier factor would be decoded wrongly at login, which uses the factor
  // standing in the row.
  factor = static_cast<unsigned char>(stored[kUserFactorAt]);
  // Encodes in place: after this line the buffer no longer holds readable rights and is good only
  // for storing.
  conver_pass(reinterpret_cast<char*>(rights.get()), kRightsBytes, factor);
  // Only the rights' part of the block is replaced. Writing back the whole block from before the
  // window would undo a password change made in the meantime.
  std::memcpy(stored + kUserRightsAt, rights.get(), kRightsBytes);
  return write_and_unlock(t) == 0 ? 0 : -1;
}

// The ids of all items from kTop down, in tree order and with shared rights repeated.
std::vector<int> RightsTreeIds() {
  std::vector<int> ids;
  CollectIds(kTop, &ids);
  return ids;
}

// Describes the whole tree without opening a window, one entry per way of reaching a column. The
// full menus are given, not their pages, so a view may have more labels than the 23 shown at a
// time.
std::vector<RightsColumnView> RightsColumns() {
  std::vector<RightsColumnView> columns;
  std::vector<int> path;
  CollectColumns(kTop, path, &columns);
  return columns;
}
