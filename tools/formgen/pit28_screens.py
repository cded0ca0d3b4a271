#!/usr/bin/env python3
"""Draws the eleven pages of the PIT-28 entry window of variants 26 (2023),
25 (2022) and 24 (2021) and writes their controls.

Each page is a list of labels and controls (row and column counted from 1,
the page text shown at row 1, column 1); from them this file writes
  - the page texts (resources/qtax/NNNN-pit28_vNN_pageK.txt, 78 columns),
  - modules/tax/pit28/pit28_pages.cpp: the controls of each variant in
    page order, which the window builds into its control table.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""

OUT = "resources/qtax"
CPP = "modules/tax/pit28/pit28_pages.cpp"
WIDTH = 78
PAGE_IDS = {26: [2106, 2107, 2108, 2109, 2110, 2111, 2112, 2113, 2114, 2115, 2119],
            25: [2120, 2121, 2122, 2123, 2124, 2125, 2126, 2127, 2128, 2129, 2145],
            24: [971, 972, 973, 974, 975, 976, 977, 978, 979, 980, 981]}
TITLE = "PIT-28  ZEZNANIE O WYSOKOŚCI UZYSKANEGO PRZYCHODU"

KINDS = {"edit": "kPit28Edit", "upper": "kPit28Upper", "date": "kPit28Date", "amt": "kPit28Amount",
         "plain": "kPit28Plain", "show": "kPit28Shown", "tn": "kPit28YesNo", "list": "kPit28List",
         "rev": "kPit28RevenueShown"}
RULES = {None: "nullptr", "nip": "Pit28NipRule", "purpose": "Pit28PurposeRule", "pitd": "Pit28PitDRule",
         "months": "Pit28MonthsRule", "opp": "Pit28OppAmountRule", "krs": "Pit28KrsRule",
         "office": "Pit28SpouseOfficeRule", "upper": "Pit28UpperRule", "year": "Pit28ExemptYearRule"}
LISTS = {None: "nullptr", "purpose": "kPit28Purposes", "correction": "kPit28Corrections",
         "exemption": "kPit28Exemptions", "pitd26": "kPit28PitDFilers26", "pitd25": "kPit28PitDFilers25",
         "pitdform": "kPit28PitDForms"}

RATES12 = ["2 %", "3 %", "5,5 %", "najem 8,5 %", "8,5 %", "10 %", "12 %", "najem 12,5 %", "12,5 %", "14 %", "15 %",
           "17 %"]
RATES10 = ["2 %", "3 %", "5,5 %", "8,5 %", "10 %", "12 %", "12,5 %", "14 %", "15 %", "17 %"]


class Page:
    def __init__(self):
        self.rows = [[" "] * WIDTH for _ in range(25)]
        self.controls = []

    def put(self, row, col, text):
        for i, ch in enumerate(text):
            if 1 <= col + i <= WIDTH:
                self.rows[row - 1][col + i - 1] = ch

    def c(self, row, col, field, kind, rule=None, lst=None, width=0, label=None, n=-1):
        if label:
            self.put(row, max(2, col - len(label) - 1), label)
        self.controls.append((row, col, field, kind, rule, lst, width, n))

    def text(self):
        return "\r\n".join("".join(r).rstrip() for r in self.rows).rstrip("\r\n") + "\r\n"


RATES11 = ["2 %", "3 %", "5,5 %", "najem 8,5 %", "8,5 %", "10 %", "najem 12,5 %", "12,5 %", "15 %", "17 %",
           "Art. 17"]
RATES8 = ["2 %", "3 %", "5,5 %", "8,5 %", "10 %", "12,5 %", "15 %", "17 %"]


def new_pages(variant):
    """Eleven pages, each with its title and its number."""
    ps = [Page() for _ in range(11)]
    for i, p in enumerate(ps):
        p.put(1, 2, TITLE[:66] if i == 0 else "PIT-28(%d)" % variant)
        p.put(1, WIDTH - 5, "%d/11" % (i + 1))
    return ps


def page1_head(p, office_label, purpose_label):
    """The date, the identifier, the office and the purpose of page 1."""
    p.put(2, 2, "data wypełnienia")
    p.c(2, 18, "DAT", "date")
    p.put(3, 2, "NIP/PESEL.......")
    p.c(3, 18, "D01", "upper", "nip")
    p.put(5, 2, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA")
    p.put(6, 2, office_label)
    p.c(7, 2, "H01", "edit")
    p.c(8, 28, "A01", "list", "purpose", "purpose", label=purpose_label)
    p.c(9, 28, "A02", "list", None, "correction", label="Rodzaj korekty")


MONTHS = [(4, 12, "N17", "1"), (5, 12, "N18", "2"), (6, 12, "N19", "3/I kw"), (7, 12, "N20", "4"),
          (4, 38, "N21", "5"), (5, 38, "N22", "6/II kw"), (6, 38, "N23", "7"), (7, 38, "N24", "8"),
          (4, 66, "N25", "9/III kw"), (5, 66, "N26", "10"), (6, 66, "N27", "11"), (7, 66, "N29", "12/IV kw")]


def pages24():
    """The pages of 2021: no 12 % and 14 % lines, no PIT-0 reliefs, the
    e-Toll relief in section D and the health contribution in section L."""
    ps = new_pages(24)
    # Page 1: date, identification and purpose.
    p = ps[0]
    page1_head(p, "Urząd, do którego adresowane jest zeznanie:", "Cel złożenia formularza")
    p.put(11, 2, "B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA")
    for row, col, field, label in ((12, 14, "F01", "Nazwisko"), (12, 52, "E03", "Imię"),
                                   (13, 14, "DA1", "Data urodz."), (14, 14, "G01", "Kraj"),
                                   (15, 14, "F02", "Województwo"), (15, 52, "F03", "Powiat"), (16, 14, "F04", "Gmina"),
                                   (17, 14, "F05", "Ulica"), (17, 52, "C01", "Nr domu"), (17, 70, "C02", "Nr lok."),
                                   (18, 14, "B01", "Kod poczt."), (18, 52, "F06", "Miejscowość")):
        kind = "date" if field == "DA1" else "edit"
        width = 20 if col == 14 and field not in ("DA1", "B01") else (14 if field in ("E03", "F03", "F06") else 0)
        p.c(row, col, field, kind, width=width, label=label)
    # Page 2: section C by kind of revenue.
    p = ps[1]
    p.put(2, 2, "C. PRZYCHODY PODATNIKA OBJĘTE RYCZAŁTEM")
    p.put(4, 16, "1. Na własne")
    p.put(4, 32, "2. W formie")
    p.put(4, 48, "3. Najem")
    p.put(4, 64, "4. Produkty")
    p.put(5, 16, "nazwisko")
    p.put(5, 32, "spółki")
    p.put(5, 48, "prywatny")
    p.put(5, 64, "rolne")
    for i, r in enumerate(RATES8):
        p.put(7 + 2 * i, 2, r)
    p.put(23, 2, "RAZEM")
    own = ["O01", "O02", "O03", "O04", "O05", "O06", "O07"]
    part = ["O09", "O10", "O11", "O12", "O13", "O14", "O15"]
    for i in range(7):
        p.c(9 + 2 * i, 16, own[i], "show")
        p.c(9 + 2 * i, 32, part[i], "show")
    p.c(7, 64, "O20", "show")
    p.c(13, 48, "O17", "amt")
    p.c(17, 48, "O18", "amt")
    for col, field in ((16, "O08"), (32, "O16"), (48, "O19"), (64, "O21")):
        p.c(23, col, field, "show")
    # Page 3: columns 5 and 6 and the shares.
    p = ps[2]
    p.put(2, 2, "C. PRZYCHODY PODATNIKA OBJĘTE RYCZAŁTEM c.d.")
    p.put(3, 17, "5. RAZEM")
    p.put(3, 33, "6. Art. 17")
    p.put(3, 54, "Udział 5")
    p.put(3, 70, "Udział 6")
    p.put(4, 2, "RAZEM")
    p.c(4, 17, "O32", "show")
    p.c(4, 33, "O41", "show")
    line5 = ["O22", "O23", "O24", "O25", "O26", "O27", "O28", "O29", "O30", "O31"]
    share5 = ["M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10"]
    line6 = ["O33", "O34", "O35", None, "O36", "O37", None, "O38", "O39", "O40"]
    share6 = ["M11", "M12", "M13", None, "M14", "O42", None, "O43", "O44", "O45"]
    for i in range(10):
        row = 6 + 2 * i
        p.put(row, 2, RATES11[i])
        p.c(row, 17, line5[i], "show")
        p.c(row, 54, share5[i], "show")
        if line6[i]:
            p.c(row, 33, line6[i], "amt")
            # The shares of 10 % to 17 % are 12-wide amounts: their column ends at the window's edge.
            p.c(row, 66 if share6[i].startswith("O") else 72, share6[i], "show")
    # Page 4: section D.
    p = ps[3]
    p.put(2, 2, "D. ODLICZENIA OD PRZYCHODÓW")
    for row, field, kind, label in ((4, "O46", "amt", "Straty z lat ubiegłych"),
                                    (5, "O47", "amt", "Składki na ubezpieczenia społeczne"),
                                    (6, "O48", "show", "Odliczenia od przychodów z części B PIT/O"),
                                    (7, "O49", "show", "Przychód po odliczeniach"),
                                    (10, "O50", "show", "Ulga odsetkowa - z części B.1 PIT/D"),
                                    (11, "O51", "show", "Przychód po odliczeniu odsetek"),
                                    (12, "O52", "show", "Wydatki mieszkaniowe - z części B.3 PIT/D"),
                                    (15, "O53", "show", "Odliczenia ogółem"),
                                    (20, "O54", "amt", "Odliczenia (art. 57aa, tzw. ulga e-Toll)")):
        p.put(row, 2, label)
        p.c(row, 66, field, kind)
    # Page 5: sections E and F.
    p = ps[4]
    p.put(2, 2, "E. ODLICZENIA PRZYPADAJĄCE NA STAWKI  F. PRZYCHODY PO ODLICZENIACH")
    p.put(3, 23, "E.1 odliczenia")
    p.put(3, 39, "E.2 e-Toll")
    p.put(3, 58, "F. po odliczeniach")
    e1 = ["O55", "O56", "O57", "O58", "O59", "O60", "O61", "O62", "O63", "O64", "O65"]
    e2 = [None, "N.O01", "N.O02", None, "N.O03", "N.O04", None, "N.O05", "N.O06", "N.O07", "N.O08"]
    f = ["N.O09", "N.O10", "N.O11", "N.O12", "N.O13", "N.O14", "N.O15", "N.O16", "N.O17", "N.O18", "N.O19"]
    for i in range(11):
        row = 4 + 2 * i
        p.put(row, 2, RATES11[i])
        p.c(row, 23, e1[i], "show")
        if e2[i]:
            p.c(row, 39, e2[i], "show")
        p.c(row, 58, f[i], "show")
    # Page 6: sections G and H.
    p = ps[5]
    p.put(2, 2, "G. ZWIĘKSZENIA I ZMNIEJSZENIA (PIT/WZR)  H. PRZYCHODY PO ZMIANACH")
    p.put(3, 22, "G.1 zwiększenia")
    p.put(3, 39, "G.2 zmniejszenia")
    p.put(3, 59, "H.")
    p.put(4, 2, "z PIT/WZR")
    p.c(4, 22, "N.O22", "show")
    p.c(4, 39, "N.O34", "show")
    g1 = ["N.O23", "N.O24", "N.O25", "N.O26", "N.O27", "N.O28", "N.O29", "N.O30", "N.O31"]
    g2 = ["N.O35", "N.O36", "N.O37", "N.O38", "N.O39", "N.O40", "N.O41", "N.O42", "N.O43"]
    h = ["N.O46", "N.O47", "N.O48", "N.O49", "N.O50", "N.O51", "N.O52", "N.O53", "N.O54"]
    for i, r in enumerate(RATES8 + ["Art. 17"]):
        row = 6 + 2 * i
        p.put(row, 2, r)
        p.c(row, 22, g1[i], "show")
        p.c(row, 39, g2[i], "show")
        p.c(row, 59, h[i], "show")
    p.put(24, 2, "Łącznie")
    p.c(24, 22, "N.O32", "show")
    p.c(24, 39, "N.O44", "show")
    # Page 7: the carry-over, section I and the foreign revenue.
    p = ps[6]
    p.put(2, 2, "Do odliczenia w kolejnych latach")
    p.c(2, 66, "N.O45", "show")
    p.put(4, 2, "I. PRZYCHODY PO ZWIĘKSZENIACH I ZMNIEJSZENIACH")
    p.put(5, 2, "Łączne przychody po zwiększeniach i zmniejszeniach")
    p.c(5, 66, "N.O55", "show")
    p.put(6, 2, "Nieodliczone w poprzednich latach")
    p.c(6, 66, "N.O56", "amt")
    p.put(8, 2, "I.2 Odliczenia przypadające na stawki")
    i2 = ["N.O57", "N.O58", "N.O59", "N.O60", "N.O61", "N.O62", "N.O63", "N.O64", "N.O65"]
    for i, r in enumerate(RATES8 + ["Art.17"]):
        row, col = 10 + 2 * (i // 3), (15, 40, 65)[i % 3]
        p.put(row, col - len(r) - 1, r)
        p.c(row, col, i2[i], "show")
    p.put(18, 2, "K. PRZYCHODY ZAGRANICZNE PODWYŻSZAJĄCE PODSTAWĘ")
    p.put(20, 2, "Przychody z art. 12 ust. 1 pkt 4 lit. a osiągnięte za granicą")
    p.c(20, 66, "N.O66", "amt")
    p.put(23, 2, "Przychody z art. 12 ust. 1 pkt 4 lit. b-g osiągnięte za granicą")
    p.c(23, 66, "N.O67", "amt")
    # Page 8: sections J and K.
    p = ps[7]
    p.put(2, 2, "J. PODSTAWA OBLICZENIA RYCZAŁTU  K. RYCZAŁT OD PRZYCHODÓW")
    p.put(3, 31, "J. podstawa")
    p.put(3, 55, "K. ryczałt")
    j = ["N01", "N02", "N03", "N04", "N05", "N06", "N07", "N08", "N09", "N10", "N11"]
    k = ["N.O68", "N.O69", "N.O70", "N.O71", "N.O72", "N.O73", "N.O74", "N.O75", "N.O76", "N.O77", "N.O78"]
    for i in range(11):
        row = 4 + 2 * i
        p.put(row, 2, RATES11[i])
        p.c(row, 31, j[i], "show")
        p.c(row, 55, k[i], "show")
    # Page 9: the lump sum, its deductions, what is due and paid.
    p = ps[8]
    for row, field, kind, label in ((2, "N.O79", "show", "Razem ryczałt"),
                                    (3, "N.O80", "amt", "Doliczenia do ryczałtu"),
                                    (4, "N.O81", "amt", "w tym wynikające z zastosowania art. 27 ust. 8"),
                                    (5, "N.O82", "amt", "Podatek zapłacony za granicą - z art.27 ust.9 i 9a"),
                                    (6, "N.O83", "show", "Ryczałt"),
                                    (9, "N.O84", "amt", "Składka na ubezpieczenie zdrowotne"),
                                    (10, "N.O85", "show", "Odliczenia z części C załącznika PIT/O"),
                                    (11, "N.O86", "show", "Ryczałt po odliczeniach"),
                                    (12, "N.O87", "show", "Odliczenia mieszkaniowe - z części C.2 PIT/D"),
                                    (15, "N12", "show", "Należny ryczałt"),
                                    (16, "L02", "plain", "20% należnego ryczałtu za rok"),
                                    (17, "N13", "amt", "20% należnego ryczałtu objęty zwolnieniem"),
                                    (23, "N14", "amt", "Wpłacony ryczałt od stycznia do listopada"),
                                    (24, "N15", "show", "Ryczałt do zapłaty"),
                                    (25, "N16", "show", "NADPŁATA")):
        p.put(row, 2, label)
        p.c(row, 66, field, kind, "year" if field == "L02" else None)
    p.put(8, 2, "L. ODLICZENIA OD RYCZAŁTU")
    p.put(14, 2, "M. OBLICZENIE NALEŻNEGO RYCZAŁTU")
    p.put(19, 2, "N. INFORMACJE O ZWOLNIENIU (ART.21 UST.6-13)")
    p.c(20, 48, "A03", "list", "months", "exemption", label="Podatnik korzysta ze zwolnienia")
    p.put(22, 2, "O. RYCZAŁT DO ZAPŁATY / NADPŁATA")
    # Page 10: the months, the 1 % and the attachments.
    p = ps[9]
    p.put(2, 2, "P. RYCZAŁT W POSZCZEGÓLNYCH MIESIĄCACH (KWARTAŁACH)")
    for row, col, field, label in MONTHS[:11]:
        p.c(row, col, field, "amt", label=label)
    p.put(8, 2, "Łączna kwota ryczałtu od stycznia do listopada")
    p.c(8, 66, "N28", "show")
    p.put(9, 2, "P.2 ZA GRUDZIEŃ (albo za IV KWARTAŁ)")
    p.c(9, 66, "N29", "amt")
    p.put(11, 2, "Q. WNIOSEK O PRZEKAZANIE 1% PODATKU NA RZECZ OPP")
    p.c(12, 17, "N.O88", "plain", "opp", label="Kwota")
    p.c(12, 51, "F07", "edit", "krs", width=10, label="Numer KRS")
    p.put(15, 2, "Cel szczegółowy 1%")
    p.c(16, 2, "I10", "edit", width=70)
    p.c(17, 62, "A04", "tn", label="Zgadzam się na przekazanie danych do OPP")
    p.put(18, 2, "R. INFORMACJE UZUPEŁNIAJĄCE (telefon, faks, e-mail)")
    p.c(19, 2, "I02", "edit", width=70)
    p.put(21, 2, "S. INFORMACJE O ZAŁĄCZNIKACH")
    p.c(22, 15, "K01", "edit", label="PIT/O")
    p.c(22, 30, "K02", "edit", "pitd", label="PIT/D")
    p.c(22, 48, "K07", "edit", label="PIT-28/B")
    p.c(22, 65, "K08", "edit", label="PIT/WZR")
    p.c(23, 63, "A05", "list", "pitd", "pitd25", label="Załącznik PIT/D dołącza do swojego zeznania")
    p.c(24, 63, "A06", "list", "pitd", "pitdform", label="Kod formularza z PIT/D")
    # Page 11.
    p = ps[10]
    p.put(2, 2, "NIP, nazwisko i imię małżonka oraz urząd, do którego złożył PIT/D")
    p.c(3, 2, "H02", "edit", width=54)
    p.c(4, 2, "H03", "edit", width=54)
    p.c(6, 73, "A07", "tn", label="T. KARTA DUŻEJ RODZINY (KDR)")
    p.put(8, 2, "U. INFORMACJE DODATKOWE")
    p.c(10, 73, "A08", "tn", label="Kwartalny sposób opłacania ryczałtu")
    p.c(12, 73, "A09", "tn", label="Metoda ustalania daty przychodów (art. 14 ust. 1j)")
    p.put(14, 2, "V. RACHUNEK DO ZWROTU NADPŁATY")
    p.put(15, 2, "Posiadacz rachunku")
    p.c(16, 2, "I09", "edit", width=70)
    p.c(18, 27, "H05", "upper", "upper", width=35, label="Numer rachunku IBAN")
    p.c(18, 75, "B02", "upper", "upper", width=3, label="Waluta")
    p.c(20, 27, "G02", "upper", "upper", label="Kraj siedziby banku")
    p.c(21, 27, "C03", "upper", "upper", label="SWIFT")
    p.put(23, 2, "W. IMIĘ I NAZWISKO PEŁNOMOCNIKA")
    p.c(24, 2, "H04", "edit", width=54)
    return ps


def pages(variant):
    if variant == 24:
        return pages24()
    v26 = variant == 26
    ps = new_pages(variant)
    # Page 1.
    p = ps[0]
    page1_head(p, "Urząd skarbowy, do którego adresowane jest zeznanie:", "Cel złożenia")
    p.put(11, 2, "B.1 DANE PODATNIKA")
    for row, col, field, label in ((12, 14, "F01", "Nazwisko"), (12, 52, "E03", "Imię"), (13, 14, "DA1", "Data ur."),
                                   (14, 14, "G01", "Kraj"), (15, 14, "F02", "Województwo"), (15, 52, "F03", "Powiat"),
                                   (16, 14, "F04", "Gmina"), (17, 14, "F05", "Ulica"), (17, 52, "C01", "Nr domu"),
                                   (17, 70, "C02", "lok."), (18, 14, "B01", "Kod"), (18, 52, "F06", "Miejsc.")):
        kind = "date" if field == "DA1" else ("edit" if field in ("C01", "C02", "B01") else ("upper" if v26 else "edit"))
        p.c(row, col, field, kind, "upper" if kind == "upper" else None, width=20 if col == 14 and field != "DA1" and field != "B01" else (
            14 if field in ("E03", "F03", "F06") else 0), label=label)
    p.put(20, 2, "C. PRZYCHODY ZWOLNIONE OD PODATKU NA PODSTAWIE ART.21 UST.1 PKT 152, 153")
    p.put(21, 5, "I 154")
    p.put(21, 46, "przychód zwolniony")
    for row, flag, amount, label in ((22, "A10", "O66", "Ulga na powrót"), (23, "A11", "O67", "Ulga dla rodzin 4+"),
                                     (24, "A12", "O68", "Ulga dla pracujących seniorów")):
        p.put(row, 2, label)
        p.c(row, 35, flag, "tn")
        p.c(row, 64, amount, "amt")
    # Page 2.
    p = ps[1]
    p.put(2, 2, "D. PRZYCHODY PODATNIKA OBJĘTE RYCZAŁTEM")
    if v26:
        p.put(3, 2, "Doliczenia do przychodu (art. 21 ust. 2a)")
        p.c(3, 49, "N.O116", "amt")
    p.put(5, 17, "1. Na własne")
    p.put(5, 33, "2. W formie")
    p.put(5, 49, "3. Najem")
    p.put(5, 65, "4. Produkty")
    p.put(6, 17, "nazwisko")
    p.put(6, 33, "spółki")
    p.put(6, 49, "prywatny")
    p.put(6, 65, "rolne")
    for i, r in enumerate(RATES12):
        p.put(8 + i, 2, r)
    p.put(21, 2, "RAZEM")
    p.put(23, 2, "zwolniony")
    rate_rows = [9, 10, 12, 13, 14, 16, 17, 18, 19, 21]
    own = ["O01", "O02", "O03", "O04", "N.O89", "O05", "N.O90", "O06", "O07", "O08"]
    part = ["O09", "O10", "O11", "O12", "N.O91", "O13", "N.O92", "O14", "O15", "O16"]
    for i, row in enumerate(rate_rows):
        if v26:
            p.c(row, 17, None, "rev", n=i)
            p.c(row, 33, None, "rev", n=10 + i)
        else:
            p.c(row, 17, own[i], "amt" if i < 9 else "show")
            p.c(row, 33, part[i], "show")
    p.c(23, 17, "N.O119", "show")
    p.c(23, 33, "N.O120", "show")
    p.c(11, 49, "O17", "amt")
    p.c(15, 49, "O18", "amt")
    p.c(21, 49, "O19", "show")
    p.c(8, 65, "O20", "amt")
    p.c(21, 65, "O21", "show")
    # Page 3.
    p = ps[2]
    p.put(2, 2, "D. PRZYCHODY PODATNIKA OBJĘTE RYCZAŁTEM c.d.")
    p.put(4, 17, "5. Razem")
    p.put(4, 33, "6. Art. 17")
    p.put(4, 54, "7.Udział cz.5")
    p.put(4, 69, "8.Udział cz.6")
    p.put(6, 2, "RAZEM")
    for i, r in enumerate(RATES12):
        p.put(8 + i, 2, r)
    line5 = ["O22", "O23", "O24", "O25", "O26", "O27", "N.O93", "O28", "O29", "N.O94", "O30", "O31"]
    share5 = ["M01", "M02", "M03", "M04", "M05", "M06", "N.O97", "M07", "M08", "N.O98", "M09", "M10"]
    for i in range(12):
        p.c(8 + i, 17, line5[i], "show")
        p.c(8 + i, 54, share5[i], "show")
    p.c(6, 17, "O32", "show")
    p.c(6, 33, "O41", "show")
    line6 = ["O33", "O34", "O35", "O36", "O37", "N.O95", "O38", "N.O96", "O39", "O40"]
    share6 = ["M11", "M12", "M13", "M14", "O42", "N.O99", "O43", "N.O100", "O44", "O45"]
    for i, row in enumerate([8, 9, 10, 12, 13, 14, 16, 17, 18, 19]):
        p.c(row, 33, line6[i], "amt")
        p.c(row, 69, share6[i], "show")
    # Page 4.
    p = ps[3]
    p.put(2, 2, "E. ODLICZENIA OD PRZYCHODÓW")
    rows4 = ((3, "O46", "amt", " E.1 Straty z lat ubiegłych"), (4, "O47", "amt", "     Składki na ubezpieczenia społeczne"),
             (5, "O48", "show", "     Odliczenia z części B PIT/O"), (6, "O49", "show", "     Przychód po odliczeniach"),
             (9, "O50", "show", " E.2 Odsetki (PIT/D część B.1)"), (10, "O51", "show", "     Przychód po odliczeniu odsetek"),
             (11, "O52", "show", "     Wydatki mieszkaniowe (PIT/D część B.3)"),
             (14, "O53", "show", " E.3 Odliczenia z części E.1 i E.2"),
             (17, "N.O84", "amt", " E.4 Składki na ubezpieczenie zdrowotne"),
             (19, "O54", "amt", "     Wydatki na terminal płatniczy"), (22, "O69", "show", " E.5 Odliczenia z części E.4"))
    for row, field, kind, label in rows4:
        p.put(row, 2, label)
        p.c(row, 66, field, kind)
    # Page 5.
    p = ps[4]
    p.put(2, 2, "F. OBLICZENIE PRZYSŁUGUJĄCYCH ODLICZEŃ OD PRZYCHODÓW")
    p.put(5, 23, "F1. Odliczenia z")
    p.put(5, 41, "F2. Odliczenia z")
    p.put(5, 59, "G. Przychody po")
    p.put(6, 23, "części E.1 i E.2")
    p.put(6, 41, "części E.4")
    p.put(6, 59, "odliczeniach")
    for i, r in enumerate(RATES12 + ["Art.17"]):
        p.put(8 + i, 2, r)
    p.put(22, 2, "Łącznie przychody po odliczeniach")
    f1 = ["O55", "O56", "O57", "O58", "O59", "O60", "N.O101", "O61", "O62", "N.O102", "O63", "O64", "O65"]
    g = ["N.O09", "N.O10", "N.O11", "N.O12", "N.O13", "N.O14", "N.O105", "N.O15", "N.O16", "N.O106", "N.O17", "N.O18",
         "N.O19"]
    for i in range(13):
        p.c(8 + i, 23, f1[i], "show")
        p.c(8 + i, 59, g[i], "show")
    f2 = ["N.O01", "N.O02", "N.O03", "N.O04", "N.O103", "N.O05", "N.O104", "N.O06", "N.O07", "N.O08"]
    for i, row in enumerate([9, 10, 12, 13, 14, 16, 17, 18, 19, 20]):
        p.c(row, 41, f2[i], "show")
    p.c(22, 59, "N.O20", "show")
    # Page 6.
    p = ps[5]
    p.put(2, 2, "H. ZWIĘKSZENIA I ZMNIEJSZENIA PRZYCHODÓW O WARTOŚĆ WIERZYTELNOŚCI")
    p.put(3, 2, "I ZOBOWIĄZAŃ WYNIKAJĄCYCH Z TRANSAKCJI HANDLOWYCH")
    p.put(5, 25, "H.1 Zwiększenia")
    p.put(5, 43, "H.2 Zmniejszenia")
    p.put(5, 61, "I.Przychody po")
    top = 10 if v26 else 9
    p.put(7, 2, "wprowadzone" if v26 else "z PIT/WZR")
    if v26:
        p.put(8, 2, "ograniczone")
    for i, r in enumerate(RATES10 + ["Art.17"]):
        p.put(top + i, 2, r)
    total_row, carry_row = (22, 24) if v26 else (21, 23)
    p.put(total_row, 2, "Łącznie")
    p.put(carry_row, 2, "Do odliczenia w kolejnych latach")
    p.c(7, 25, "N.O22", "amt" if v26 else "show")
    p.c(7, 43, "N.O33", "amt" if v26 else "show")
    p.c(8 if v26 else 7, 61 if not v26 else 43, "N.O34", "show") if v26 else p.c(7, 61, "N.O34", "show")
    h1 = ["N.O23", "N.O24", "N.O25", "N.O26", "N.O27", "N.O107", "N.O28", "N.O108", "N.O29", "N.O30", "N.O31"]
    h2 = ["N.O35", "N.O36", "N.O37", "N.O38", "N.O39", "N.O109", "N.O40", "N.O110", "N.O41", "N.O42", "N.O43"]
    ii = ["N.O46", "N.O47", "N.O48", "N.O49", "N.O50", "N.O111", "N.O51", "N.O112", "N.O52", "N.O53", "N.O54"]
    for i in range(11):
        p.c(top + i, 25, h1[i], "show")
        p.c(top + i, 43, h2[i], "show")
        p.c(top + i, 61, ii[i], "show")
    p.c(total_row, 25, "N.O32", "show")
    p.c(total_row, 43, "N.O44", "show")
    p.c(carry_row, 43, "N.O45", "show")
    # Page 7.
    p = ps[6]
    p.put(2, 2, " J.1 WIERZYTELNOŚCI I ZOBOWIĄZANIA NIEODLICZONE W LATACH POPRZEDNICH")
    p.put(4, 2, "Łączna kwota przychodów po zwiększeniach i zmniejszeniach")
    p.c(4, 66, "N.O55", "show")
    p.put(6, 2, "Zmniejszenia nieodliczone w latach poprzednich")
    p.c(6, 66, "N.O56", "amt")
    p.put(9, 33, "J2. Odliczenia nieodliczone")
    p.put(9, 62, "K. Podstawa obliczenia")
    for i, r in enumerate(RATES12 + ["Art.17"]):
        p.put(12 + i, 2, r)
    j2 = ["N.O57", "N.O58", "N.O59", "N.O60", "N.O61", "N.O113", "N.O62", "N.O114", "N.O63", "N.O64", "N.O65"]
    for i, row in enumerate([12, 13, 14, 16, 17, 18, 20, 21, 22, 23, 24]):
        p.c(row, 33, j2[i], "show")
    k = ["N01", "N02", "N03", "N04", "N05", "N06", "N30", "N07", "N08", "N31", "N09", "N10", "N11"]
    for i in range(13):
        p.c(12 + i, 62, k[i], "show")
    # Page 8.
    p = ps[7]
    p.put(2, 2, "L. OBLICZENIE RYCZAŁTU PO ODLICZENIACH OD PRZYCHODÓW")
    p.put(4, 2, "Przychody z zagranicy (art. 12 ust. 1 pkt 4 lit. a)")
    p.c(5, 65, "N.O66", "amt")
    p.put(7, 2, "Przychody z zagranicy (art. 12 ust. 1 pkt 4 lit. b-g)")
    p.c(8, 65, "N.O67", "amt")
    p.put(10, 2, "RYCZAŁT:")
    grid = [("N.O68", "2%"), ("N.O69", "3%"), ("N.O70", "5,5%"), ("N.O71", "np   8,5%"), ("N.O72", "8,5%"),
            ("N.O73", "10%"), ("N.O117", "12%"), ("N.O74", "np  12,5%"), ("N.O75", "12,5%"), ("N.O118", "14%"),
            ("N.O76", "15%"), ("N.O77", "17%")]
    for i, (field, label) in enumerate(grid):
        row, col = 12 + 2 * (i // 3), (14, 39, 64)[i % 3]
        p.put(row, col - len(label) - 1, label)
        p.c(row, col, field, "show")
    for row, field, kind, label in ((20, "N.O78", "show", "Ryczałt od przychodów z art. 17"),
                                    (21, "N.O79", "show", "Ryczałt razem"), (22, "N.O80", "amt", "Doliczenia do ryczałtu"),
                                    (23, "N.O81", "amt", "w tym z art. 27 ust. 8"),
                                    (24, "N.O82", "amt", "Podatek zapłacony za granicą"),
                                    (25, "N.O83", "show", "Ryczałt")):
        p.put(row, 2, label)
        p.c(row, 64, field, kind)
    # Page 9.
    p = ps[8]
    p.put(2, 2, "M. ODLICZENIA OD RYCZAŁTU")
    for row, field, kind, label in ((3, "N.O85", "show", "Odliczenia z części C PIT/O"),
                                    (4, "N.O86", "show", "Ryczałt po odliczeniach"),
                                    (5, "N.O87", "show", "Odliczenia z części C.2 PIT/D")):
        p.put(row, 2, label)
        p.c(row, 66, field, kind)
    p.put(7, 2, "N. OBLICZENIE NALEŻNEGO RYCZAŁTU")
    p.put(8, 2, "Ryczałt należny")
    p.c(8, 66, "N12", "show")
    p.put(9, 2, "20% należnego ryczałtu wykazanego w zeznaniu składanym za rok")
    p.c(9, 66, "L02", "edit")
    p.put(10, 2, "Kwota 20% ryczałtu")
    p.c(10, 66, "N13", "amt")
    p.put(12, 2, "O. INFORMACJE O ZWOLNIENIU, O KTÓRYM MOWA W ART.21 UST.6-13 USTAWY")
    p.c(13, 51, "A03", "list", "months", "exemption", label="Zwolnienie")
    p.put(15, 2, "P. RYCZAŁT DO ZAPŁATY / NADPŁATA")
    for row, field, kind, label in ((16, "N14", "amt", "Ryczałt zapłacony"), (17, "N15", "show", "Do zapłaty"),
                                    (19, "N16", "show", "Nadpłata")):
        p.put(row, 2, label)
        p.c(row, 66, field, kind)
    # Page 10.
    p = ps[9]
    p.put(2, 2, "Q. RYCZAŁT W POSZCZEGÓLNYCH MIESIĄCACH (KWARTAŁACH)")
    for row, col, field, label in MONTHS:
        p.c(row, col, field, "amt", label=label)
    p.put(9, 2, "R. PRZYCHODY OSIĄGNIĘTE W OKRESIE ZAWIESZENIA")
    p.c(10, 66, "O70", "plain")
    p.put(12, 2, "S. PRZEKAZANIE 1,5% PODATKU NA RZECZ ORGANIZACJI POŻYTKU PUBLICZNEGO")
    p.c(13, 8, "N.O88", "plain", "opp", label="Kwota")
    p.c(13, 33, "F07", "edit", "krs", width=10, label="KRS")
    p.put(14, 2, "Cel szczegółowy")
    p.c(15, 2, "I10", "edit", width=70)
    p.c(16, 62, "A04", "tn", label="Zgoda na przekazanie danych")
    p.put(19, 2, "T. INFORMACJE UZUPEŁNIAJĄCE")
    p.c(20, 2, "I02", "edit", width=70)
    p.put(22, 2, "U. INFORMACJE O ZAŁĄCZNIKACH")
    counts = "edit" if not v26 else "show"
    p.c(23, 10, "K01", counts, label="PIT/O")
    p.c(23, 26, "K02", counts, "pitd" if not v26 else None, label="PIT/D")
    p.c(23, 45, "K07", counts, label="PIT-28/B")
    if not v26:
        p.c(23, 63, "K08", counts, label="PIT/WZR")
    p.c(24, 63, "A05", "list", "pitd", "pitd26" if v26 else "pitd25", label="PIT/D dołączony do zeznania")
    p.c(25, 63, "A06", "list", None if v26 else "pitd", "pitdform", label="Formularz małżonka z PIT/D")
    # Page 11.
    p = ps[10]
    p.put(2, 2, "U. INFORMACJE O ZAŁĄCZNIKACH c.d.")
    p.put(3, 2, "Małżonek, który złożył PIT/D, i jego urząd skarbowy:")
    p.c(4, 2, "H02", "edit", width=54)
    p.c(5, 2, "H03", "edit", "office" if v26 else None, width=54)
    p.put(6, 2, "V. KARTA DUŻEJ RODZINY (KDR)")
    p.c(7, 73, "A07", "tn", label="Podatnik posiada Kartę Dużej Rodziny")
    p.put(9, 2, "W. INFORMACJE DODATKOWE")
    p.c(11, 73, "A08", "tn", label="Wpłata ryczałtu kwartalnie (art. 21 ust. 1a)")
    p.c(13, 73, "A09", "tn", label="Przychody według art. 14 ust. 1j ustawy")
    p.put(15, 2, "X. RACHUNEK OSOBISTY WŁAŚCIWY DO ZWROTU NADPŁATY")
    p.put(16, 2, "Posiadacz rachunku")
    p.c(17, 2, "I09", "edit", width=70)
    p.c(18, 27, "G02", "edit", label="Kraj siedziby banku")
    p.c(20, 27, "H05", "edit", width=35, label="IBAN")
    p.c(20, 73, "B02", "edit", width=3, label="Waluta")
    p.c(21, 27, "C03", "edit", label="SWIFT")
    p.put(23, 2, "Y. IMIĘ I NAZWISKO PEŁNOMOCNIKA")
    p.c(24, 2, "H04", "edit", width=54)
    return ps


def cstr(s):
    return '"%s"' % s if s else "nullptr"


def main():
    out = ["// Made by tools/formgen/pit28_screens.py; change the pages there.",
           '#include "modules/tax/pit28/pit28_window.h"', "", '#include "modules/tax/returns/tax_resources.h"', "",
           "namespace {", ""]
    for variant in (26, 25, 24):
        ps = pages(variant)
        rows = []
        for k, p in enumerate(ps, start=1):
            pid = PAGE_IDS[variant][k - 1]
            with open("%s/%d-pit28_v%d_page%d.txt" % (OUT, pid, variant, k), "w", encoding="utf-8") as f:
                f.write(p.text())
            for (row, col, field, kind, rule, lst, width, n) in p.controls:
                table = "'N'" if field and field.startswith("N.") else "'R'"
                name = field[2:] if field and field.startswith("N.") else field
                rows.append("    {%d, %d, %d, %s, %s, %s, %s, %s, %d, %d}," % (
                    k, row, col, table, cstr(name), KINDS[kind], RULES[rule], LISTS[lst], width, n))
        out.append("const Pit28Control kControls%d[] = {" % variant)
        out += rows
        out.append("};")
        out.append("")
        out.append("int (*const kPages%d[11])() = {%s};" % (
            variant, ", ".join("TaxResource<%d>" % i for i in PAGE_IDS[variant])))
        out.append("")
    out += ["}  // namespace", "",
            "const Pit28PageSet kPit28PagesV26 = {26, kPages26, kControls26, sizeof kControls26 / sizeof kControls26[0], 1};",
            "const Pit28PageSet kPit28PagesV25 = {25, kPages25, kControls25, sizeof kControls25 / sizeof kControls25[0], 0};",
            "const Pit28PageSet kPit28PagesV24 = {24, kPages24, kControls24, sizeof kControls24 / sizeof kControls24[0], 0};",
            ""]
    with open(CPP, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
