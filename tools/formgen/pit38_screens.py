#!/usr/bin/env python3
"""Draws the six pages of the PIT-38 entry window (variant 16 for 2023, 17
from 2024: only page 5 differs) and writes their controls.

Each page is a list of labels and controls (row and column counted from 1,
the page text shown at row 1, column 1); from them this file writes
  - the page texts (resources/qtax/NNNN-pit38_pageK.txt, 78 columns),
  - modules/tax/pit38/pit38_pages.cpp: the controls of both variants in
    page order, which the window builds into its control table.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""

OUT = "resources/qtax"
CPP = "modules/tax/pit38/pit38_pages.cpp"
WIDTH = 78
PAGE_IDS = {16: [2430, 2431, 2432, 2433, 2434, 2435], 17: [2430, 2431, 2432, 2433, 2436, 2435]}
TITLE = "PIT-38 ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY)"

KINDS = {"edit": "kPit38Edit", "upper": "kPit38Upper", "date": "kPit38Date", "amt": "kPit38Amount",
         "plain": "kPit38Plain", "show": "kPit38Shown", "tn": "kPit38YesNo", "list": "kPit38List"}
RULES = {None: "nullptr", "nip": "Pit38NipRule", "purpose": "Pit38PurposeChanged", "office": "Pit38TaxOfficeKey",
         "opp": "Pit38OppAmountRule", "krs": "Pit38KrsRule", "upper": "Pit38UpperRule"}
LISTS = {None: "nullptr", "purpose": "kPit38Purposes", "correction": "kPit38Corrections"}


class Page:
    def __init__(self):
        self.rows = [[" "] * WIDTH for _ in range(25)]
        self.controls = []

    def put(self, row, col, text):
        for i, ch in enumerate(text):
            if 1 <= col + i <= WIDTH:
                self.rows[row - 1][col + i - 1] = ch

    def c(self, row, col, field, kind, rule=None, lst=None, width=0, label=None):
        if label:
            self.put(row, max(2, col - len(label) - 1), label)
        self.controls.append((row, col, field, kind, rule, lst, width))

    def text(self):
        return "\r\n".join("".join(r).rstrip() for r in self.rows).rstrip("\r\n") + "\r\n"


def pages(variant):
    ps = [Page() for _ in range(6)]
    for i, p in enumerate(ps):
        p.put(1, 2, TITLE[:70] if i == 0 else "PIT-38")
        p.put(1, WIDTH - 3, "%d/6" % (i + 1))

    p = ps[0]
    p.put(3, 2, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA")
    p.c(5, 46, "B01", "edit", "office", label="Urząd, do którego adresowane jest zeznanie:")
    p.c(6, 2, "H02", "show", width=54)
    p.c(7, 28, "A04", "list", "purpose", "purpose", label="Cel złożenia formularza")
    p.c(8, 28, "A05", "list", None, "correction", label="Rodzaj korekty")
    p.put(10, 2, "B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA")
    p.c(12, 14, "D01", "upper", "nip", label="NIP/PESEL")
    p.c(13, 14, "F01", "upper", "upper", label="Nazwisko")
    p.c(13, 52, "E01", "upper", "upper", width=20, label="Imię")
    p.c(14, 14, "DA1", "date", label="Data ur.")
    p.c(15, 14, "G01", "upper", "upper", width=25, label="Kraj")
    p.c(16, 14, "E02", "upper", "upper", label="Województwo")
    p.c(16, 52, "F02", "upper", "upper", label="Powiat")
    p.c(17, 14, "F03", "upper", "upper", label="Gmina")
    p.c(18, 14, "F04", "upper", "upper", label="Ulica")
    p.c(18, 52, "C01", "edit", label="Nr domu")
    p.c(18, 70, "C02", "edit", label="lok.")
    p.c(19, 14, "B02", "edit", label="Kod poczt.")
    p.c(19, 52, "F05", "upper", "upper", label="Miejsc.")

    p = ps[1]
    p.put(3, 2, "C. DOCHODY / STRATY - ART. 30B UST. 1")
    for col, head in ((27, "Przychód"), (40, "Koszty"), (53, "Dochód"), (66, "Strata")):
        p.put(6, col, head)
    p.put(8, 2, "1.Przychody PIT-8C cz.D")
    p.c(8, 27, "O01", "amt")
    p.c(8, 40, "O02", "amt")
    p.put(10, 2, "2.Inne przychody")
    p.c(10, 27, "O03", "amt")
    p.c(10, 40, "O04", "amt")
    p.put(11, 2, "  PIT/ZG C.3")
    p.c(11, 27, "O27", "show")
    p.put(13, 2, "3.Razem")
    for col, f in ((27, "O05"), (40, "O06"), (53, "O07"), (66, "O08")):
        p.c(13, col, f, "show")
    p.put(16, 2, "D. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO - ART. 30B UST. 1")
    p.c(18, 63, "O09", "amt", label="Straty z lat ubiegłych")
    p.c(19, 63, "N01", "show", label="Podstawa obliczenia podatku")
    p.c(20, 69, "M01", "amt", label="Stawka podatku (%)")
    p.c(21, 63, "O10", "show", label="Podatek od dochodu")
    p.c(22, 63, "O11", "show", label="Podatek zapłacony za granicą")
    p.c(23, 63, "O28", "show", label="Podatek zapłacony za granicą (PIT/ZG)")
    p.c(25, 63, "N02", "show", label="Podatek należny")

    p = ps[2]
    p.put(3, 2, "E. DOCHÓD / KOSZTY - ART. 30B UST. 1A  Odpłatne zbycie walut wirtualnych")
    for col, head in ((4, "Przychód"), (19, "Koszty roku"), (35, "Koszty z lat"), (50, "Dochód"),
                      (66, "Nieodliczone")):
        p.put(9, col, head)
    p.c(11, 4, "O12", "amt")
    p.c(12, 4, "O29", "show")
    p.put(12, 17, "(PIT/ZG)")
    p.c(11, 19, "O13", "amt")
    p.c(11, 35, "O14", "amt")
    p.c(11, 50, "O15", "show")
    p.c(11, 66, "O16", "show")
    p.put(16, 2, "F. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO - ART. 30B UST. 1A")
    p.c(18, 63, "N03", "show", label="Podstawa obliczenia podatku")
    p.c(19, 69, "M02", "amt", label="Stawka podatku (%)")
    p.c(20, 63, "O17", "show", label="Podatek od dochodu")
    p.c(21, 63, "O18", "show", label="Podatek zapłacony za granicą")
    p.c(22, 63, "O30", "show", label="Podatek zapłacony za granicą (PIT/ZG)")
    p.c(24, 63, "N04", "show", label="Podatek należny")

    p = ps[3]
    p.put(3, 2, "G. PODATEK DO ZAPŁATY / NADPŁATA")
    p.c(5, 65, "O19", "amt", label="Zryczałtowany podatek (art. 29, 30 i 30a)")
    p.c(7, 65, "O20", "amt", label="Podatek od przychodów z zagranicy (art. 30a ust. 1)")
    p.c(8, 65, "O21", "amt", label="Podatek zapłacony za granicą (art. 30a ust. 9)")
    p.c(9, 65, "O22", "show", label="Różnica")
    p.c(10, 65, "N05", "amt", label="Zaliczki przekazane przez płatnika")
    p.c(12, 65, "O23", "show", label="Podatek do zapłaty")
    p.c(13, 65, "O24", "show", label="Nadpłata")
    p.put(16, 2, "H. ZRYCZAŁTOWANY PODATEK DOCHODOWY, O KTÓRYM MOWA W ART. 44 UST. 1B")
    month = 1
    for col, fields in ((6, ("N06", "N07", "N08")), (26, ("N09", "N10", "N11")), (46, ("N12", "N13", "N14")),
                        (66, ("N15", "N16", "N17"))):
        for k, f in enumerate(fields):
            p.c(19 + k, col, f, "plain", label="%2d." % month)
            month += 1

    p = ps[4]
    p.put(3, 2, "I. DOCHODY (PRZYCHODY) WYKAZYWANE NA PODSTAWIE ART. 45 UST. 3C USTAWY")
    p.c(5, 15, "O25", "plain", label="Kwota")
    p.put(8, 2, "J. WNIOSEK O PRZEKAZANIE 1,5% PODATKU NALEŻNEGO NA RZECZ ORGANIZACJI OPP")
    p.c(10, 15, "O26", "plain", "opp", label="Kwota")
    p.c(11, 15, "F06", "edit", "krs", width=10, label="Numer KRS")
    if variant == 16:
        p.put(15, 2, "K. INFORMACJE UZUPEŁNIAJĄCE")
        p.put(16, 2, "Cel szczegółowy 1,5%")
        p.c(17, 2, "I01", "edit", width=70)
        p.c(18, 62, "A06", "tn", label="Zgoda na przekazanie danych organizacji")
        p.put(19, 2, "Informacje uzupełniające")
    else:
        p.put(12, 2, "Cel szczegółowy 1,5%")
        p.c(13, 2, "I01", "edit", width=70)
        p.c(14, 62, "A06", "tn", label="Zgoda na przekazanie danych organizacji")
        p.put(17, 2, "K. INFORMACJE UZUPEŁNIAJĄCE")
        p.put(19, 2, "Informacje uzupełniające")
    p.c(20, 2, "I02", "edit", width=70)
    p.put(22, 2, "L. INFORMACJE O ZAŁĄCZNIKACH")
    p.c(24, 13, "K01", "show", label="PIT/ZG")

    p = ps[5]
    p.put(3, 2, "M. RACHUNEK OSOBISTY WŁAŚCIWY DO ZWROTU NADPŁATY")
    p.put(5, 2, "Posiadacz rachunku")
    p.c(6, 2, "G02", "edit")
    p.c(8, 22, "B03", "upper", "upper", width=4, label="Waluta")
    p.c(10, 22, "H03", "edit", width=35, label="IBAN")
    p.c(12, 27, "F07", "upper", "upper", label="Kraj siedziby banku")
    p.c(13, 27, "C03", "upper", "upper", label="SWIFT")
    p.put(16, 2, "N. KARTA DUŻEJ RODZINY (KDR)")
    p.c(18, 34, "A07", "tn", label="Podatnik posiada KDR")
    p.put(22, 2, "O. PEŁNOMOCNIK")
    p.c(24, 3, "H04", "edit", width=54)
    return ps


def cstr(s):
    return '"%s"' % s if s else "nullptr"


def rows_of(k, p):
    return ["    {%d, %d, %d, %s, %s, %s, %s, %d}," % (k, row, col, cstr(field), KINDS[kind], RULES[rule], LISTS[lst],
                                                  width)
            for (row, col, field, kind, rule, lst, width) in p.controls]


def main():
    out = ["// Made by tools/formgen/pit38_screens.py; change the pages there.",
           '#include "modules/tax/pit38/pit38_window.h"', "", '#include "modules/tax/returns/tax_resources.h"', "",
           "namespace {", ""]
    # The pages both variants share, then each variant's page 5.
    shared = []
    own = {}
    for variant in (16, 17):
        ps = pages(variant)
        for k, p in enumerate(ps, start=1):
            pid = PAGE_IDS[variant][k - 1]
            name = "pit38_page%d" % k if variant == 16 or k != 5 else "pit38_v17_page5"
            with open("%s/%d-%s.txt" % (OUT, pid, name), "w", encoding="utf-8") as f:
                f.write(p.text())
            if k == 5:
                own[variant] = rows_of(k, p)
            elif variant == 16:
                shared += rows_of(k, p)
    out.append("const Pit38Control kShared[] = {")
    out += shared
    out += ["};", ""]
    for variant in (16, 17):
        out.append("const Pit38Control kPage5V%d[] = {" % variant)
        out += own[variant]
        out += ["};", ""]
        out.append("int (*const kPages%d[6])() = {%s};" % (
            variant, ", ".join("TaxResource<%d>" % i for i in PAGE_IDS[variant])))
        out.append("")
    out += ["constexpr int kSharedCount = sizeof kShared / sizeof kShared[0];", "", "}  // namespace", ""]
    for variant in (16, 17):
        out.append("const Pit38PageSet kPit38PagesV%d = {%d, kPages%d, kShared, kSharedCount, kPage5V%d,"
                   % (variant, variant, variant, variant))
        out.append("                                     sizeof kPage5V%d / sizeof kPage5V%d[0]};" % (variant, variant))
    out.append("")
    with open(CPP, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
