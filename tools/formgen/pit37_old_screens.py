#!/usr/bin/env python3
"""Draws the pages of the PIT-37 entry windows of the working years 2015 to
2021 and writes their controls.

Four page sets: the years 2015-2017 (variants 22-24, ten pages with the box
numbers), 2018 (variant 25, nine pages with the box numbers), 2019 and 2020
(variants 26 and 27, eight pages) and 2021 (variant 28, eight pages).  Each
page is a list of labels and controls (row and column counted from 1, the
page text shown at row 1, column 1); from them this file writes
  - the page texts (resources/qtax/NNNN-pit37_vNN_pageK.txt, 78 columns),
  - modules/tax/pit37/pit37_old_pages.cpp: the controls of each set in the
    cursor's order, which the window's builder makes into its table.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""

OUT = "resources/qtax"
CPP = "modules/tax/pit37/pit37_old_pages.cpp"
WIDTH = 78
FIRST_ID = {22: 2500, 25: 2510, 26: 2519, 28: 2527}
TITLE = "PIT-37  ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (STRATY)"

KINDS = {"edit": "kPit37Entry", "upper": "kPit37Upper", "date": "kPit37Date", "sdate": "kPit37ShortDate",
         "amt": "kPit37Amount", "num": "kPit37Number", "show": "kPit37Shown", "tn": "kPit37YesNo",
         "box": "kPit37CrossBox", "list": "kPit37List"}
RULES = {None: "nullptr", "date": "Pit37DateRule", "manner": "Pit37MannerRule", "nip": "Pit37NipRule",
         "office": "Pit37OfficeRule", "purpose": "Pit37PurposeRule", "upper": "Pit37UpperRule",
         "row": "Pit37RowRule", "recompute": "Pit37RecomputeRule", "costs": "EmployeeCostsListAssist",
         "half": "Pit37HalfCostsRule", "spouse_social": "Pit37SpouseSocialRule",
         "spouse_health": "Pit37SpouseHealthRule", "one_percent": "Pit37OnePercentRule",
         "krs": "ValidateKrsNumber", "count": "Pit37PitDCountRule", "pitd": "Pit37PitDRule",
         "account": "Pit37AccountRule"}
LISTS = {None: "nullptr", "manner_old": "kMannersOld", "manner_2021": "kPit37Manners", "purpose": "kPit37Purposes",
         "correction": "kPit37Corrections", "filer": "kPit37PitDFilers", "form": "kPit37PitDForms"}

# Income columns: revenue, costs, income, loss, advance.
COLS = (6, 21, 36, 51, 66)


class Page:
    def __init__(self, rows):
        self.height = rows
        self.rows = [[" "] * WIDTH for _ in range(rows)]
        self.controls = []

    def put(self, row, col, text):
        assert 1 <= row <= self.height, (row, text)
        for i, ch in enumerate(text):
            assert 1 <= col + i <= WIDTH, (row, col, text)
            self.rows[row - 1][col + i - 1] = ch

    def c(self, row, col, field, kind, rule=None, second=None, user=0, lst=None, width=0, spouse=False,
          req=False, label=None):
        assert 1 <= row <= self.height, (row, field)
        if label:
            self.put(row, 2, label)
        table, name = ("N", field[2:]) if field.startswith("N.") else ("R", field)
        self.controls.append((row, col, table, name, kind, spouse, req, rule, second, user, lst, width))

    def text(self):
        return "\n".join("".join(r).rstrip() for r in self.rows).rstrip("\n") + "\n"


def head(p, k, count, title):
    p.put(1, 2, title)
    p.put(1, WIDTH - 1 - len("str. %d/%d" % (k, count)), "str. %d/%d" % (k, count))


def person(p, top, spouse, fields, numbers=None, date="date", upper=True, post=None):
    """The personal data of the taxpayer or the spouse from row `top`:
    surname, first name, birth date, country, voivodeship, district,
    commune, street, house, flat, then the postcode and the town in the
    order given (fields[10], fields[11]), then the post office."""
    n = list(numbers) if numbers else [None] * 13

    def lab(i, text):
        return ("%d.%s" % (n[i], text)) if n[i] else text

    kind = "upper" if upper else "edit"
    rule = "upper" if upper else None
    (surname, name, born, country, voivodeship, district, commune, street, house, flat, a, b) = fields[:12]
    p.c(top, 14, surname, kind, rule, spouse=spouse, label=lab(0, "Nazwisko"))
    p.put(top, 40, lab(1, "Imię"))
    p.c(top, 52, name, kind, rule, spouse=spouse)
    p.c(top + 1, 14, born, date, spouse=spouse, label=lab(2, "Data ur."))
    p.c(top + 2, 14, country, kind, rule, spouse=spouse, label=lab(3, "Kraj"))
    p.c(top + 3, 14, voivodeship, kind, rule, spouse=spouse, label=lab(4, "Wojew."))
    p.put(top + 3, 40, lab(5, "Powiat"))
    p.c(top + 3, 52, district, kind, rule, spouse=spouse)
    p.c(top + 4, 14, commune, kind, rule, spouse=spouse, label=lab(6, "Gmina"))
    p.c(top + 5, 14, street, kind, rule, spouse=spouse, label=lab(7, "Ulica"))
    p.put(top + 5, 40, lab(8, "Nr domu"))
    p.c(top + 5, 52, house, "edit", spouse=spouse)
    p.put(top + 5, 63, lab(9, "lok." if n[9] else "Nr lok."))
    p.c(top + 5, 70, flat, "edit", spouse=spouse)
    # The postcode and the town, in the form's order of their boxes.
    for i, f in enumerate((a, b)):
        is_code = f.startswith("B")
        text = lab(10 + i, ("Kod pocz." if n[10 + i] else "Kod poczt.") if is_code else "Miejsc.")
        if i == 0:
            p.c(top + 6, 14, f, "edit" if is_code else kind, None if is_code else rule, spouse=spouse, label=text)
        else:
            p.put(top + 6, 40, text)
            p.c(top + 6, 52, f, "edit" if is_code else kind, None if is_code else rule, spouse=spouse)
    if post:
        p.c(top + 7, 14, post, kind, rule, spouse=spouse, label=lab(12, "Poczta"))


TAXPAYER = ["F01", "E01", "DA1", "G01", "E02", "F02", "F03", "F10", "C01", "C02"]
SPOUSE = ["F05", "E05", "DA2", "G02", "E06", "F06", "F07", "F11", "C03", "C04"]


def columns(p, row):
    for col, t in zip(COLS, ("PRZYCHÓD", "KOSZTY", "DOCHÓD", "STRATA", "ZALICZKA")):
        p.put(row, col, t)


def cells(p, row, fields, spouse, group, costs_second=None):
    """One line of an income row: revenue and costs with the row's rule,
    income and loss shown, the advance recomputing."""
    revenue, costs, income, loss, advance = fields
    if revenue:
        p.c(row, COLS[0], revenue, "amt", "row", user=group, spouse=spouse)
    if costs:
        p.c(row, COLS[1], costs, "amt", "row", costs_second, user=group, spouse=spouse)
    if income:
        p.c(row, COLS[2], income, "show", spouse=spouse)
    if loss:
        p.c(row, COLS[3], loss, "show", spouse=spouse)
    if advance:
        p.c(row, COLS[4], advance, "amt", "recompute", spouse=spouse)


# The rows of each person: revenue, costs, income, loss, advance, the
# second line's revenue and costs, the group of the row rule.
def rows_of(spouse, activity_line, internship):
    if not spouse:
        return [
            ("Stosunek służbowy, stosunek pracy, praca nakładcza i in.",
             ("N.O01", "N.O02", "N.O03", "N.O04", "N06"), ("Przychody z kosztami 50%", "N.O89", "N.O90"), 0),
            ("Emerytury - renty oraz inne krajowe świadczenia",
             ("N.O06", None, "N.O07", None, "N07"), None, 8),
            ("Działalność wykonywana osobiście (art. 13 ustawy)",
             ("N.O20", "N.O21", "N.O22", "N.O23", "N08"),
             ("Umowy zlecenia art.13 pkt 8", "O05", "O06") if activity_line else None, 1 if activity_line else 10),
            ("Prawa autorskie i inne prawa",
             ("N.O30", "N.O31", "N.O32", "N.O33", "N09"), ("Przychody z kosztami 50%", "N.O91", "N.O92"), 2),
            ("Inne źródła",
             ("N.O35", "N.O36", "N.O37", "N.O38", "N10"),
             ("Praktyki absolwenckie oraz staże uczniowskie", "O21", None) if internship else None,
             14 if internship else 12),
        ]
    return [
        ("Stosunek służbowy, stosunek pracy, praca nakładcza i in.",
         ("N.O44", "N.O45", "N.O46", "N.O47", "N12"), ("Przychody z kosztami 50%", "N.O93", "N.O94"), 3),
        ("Emerytury - renty oraz inne krajowe świadczenia",
         ("N.O49", None, "N.O50", None, "N13"), None, 9),
        ("Działalność wykonywana osobiście (art. 13 ustawy)",
         ("N.O63", "N.O64", "N.O65", "N.O66", "N14"),
         ("Umowy zlecenia art.13 pkt 8", "O07", "O08") if activity_line else None, 4 if activity_line else 11),
        ("Prawa autorskie i inne prawa",
         ("N.O73", "N.O74", "N.O75", "N.O76", "N15"), ("Przychody z kosztami 50%", "N.O95", "N.O96"), 5),
        ("Inne źródła",
         ("N.O78", "N.O79", "N.O80", "N.O81", "N16"),
         ("Praktyki absolwenckie oraz staże uczniowskie", "O22", None) if internship else None,
         15 if internship else 13),
    ]


def income_row(p, row, number, item, spouse, boxes=None):
    """Row `number` (1 to 5) at `row`: its label, its cells and its second
    line; the rows it took."""
    label, fields, second, group = item
    text = "%d.%s" % (number, label)
    if boxes:
        text += " (%s)" % boxes
    p.put(row, 2, text[:76])
    costs_second = "costs" if number == 1 else None
    cells(p, row + 1, fields, spouse, group, costs_second)
    if not second:
        return 3
    p.put(row + 2, 5, second[0])
    half = "half" if number in (1, 4) else None
    cells(p, row + 3, (second[1], second[2], None, None, None), spouse, group, half)
    return 5


def total_row(p, row, spouse, boxes=None):
    p.put(row, 2, "6.RAZEM" + (" (%s)" % boxes if boxes else ""))
    f = ("N.O83", "N.O84", "N.O85", "N17") if spouse else ("N.O40", "N.O41", "N.O42", "N11")
    for col, name in zip((COLS[0], COLS[1], COLS[2], COLS[4]), f):
        p.c(row + 1, col, name, "show", spouse=spouse)
    return 3


def pair(p, row, label, taxpayer, spouse, kind_p="show", kind_s="show", rule_p=None, rule_s=None, col=(53, 67)):
    p.c(row, col[0], taxpayer, kind_p, rule_p, label=label)
    if spouse:
        p.c(row, col[1], spouse, kind_s, rule_s, spouse=True)


def one(p, row, label, field, kind="show", rule=None, col=60):
    p.c(row, col, field, kind, rule, label=label)


# ---- the windows of 2019 to 2021 -------------------------------------------------------------


def set_2019(year2021):
    """The eight pages of the windows of 2019 and 2020, or of 2021."""
    count = 8
    ps = [Page(25) for _ in range(count)]
    titles = [TITLE, "B.2 DANE MAŁŻONKA", "D.1 DOCHODY I STRATY PODATNIKA c.d.", "D.1 DOCHODY I STRATY PODATNIKA c.d.",
              "D.2 DOCHODY I STRATY MAŁŻONKA c.d.", "F. OBLICZENIE PODATKU", "J. - M. INFORMACJE",
              "N. RACHUNEK OSOBISTY WŁAŚCIWY DO ZWROTU NADPŁATY"]
    for k, p in enumerate(ps, start=1):
        head(p, k, count, titles[k - 1])
    p = ps[0]
    p.c(2, 26, "DAT", "date", "date", label="data wypełnienia")
    p.c(4, 32, "A01", "list", "manner", lst="manner_2021" if year2021 else "manner_old",
        label="Sposób opodatkowania")
    p.put(5, 36, "podatnik")
    p.put(5, 56, "małżonek")
    p.c(6, 36, "D01", "upper", "nip", "upper", label="NIP/PESEL")
    p.c(6, 56, "D02", "upper", "nip", "upper", spouse=True)
    p.c(7, 40, "A13", "tn", label="Opodatkowanie - art.29 ust.4")
    p.c(7, 60, "A14", "tn", spouse=True)
    p.put(9, 2, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA")
    p.c(11, 46, "B03", "edit", "office", req=True, label="Urząd, do którego adresowane jest zeznanie:")
    p.c(12, 2, "H01", "show")
    p.c(13, 28, "A02", "list", "purpose", lst="purpose", label="Cel złożenia formularza")
    p.c(14, 28, "A07", "list", lst="correction", label="Rodzaj korekty")
    p.put(16, 2, "B.1 DANE PODATNIKA")
    person(p, 18, False, TAXPAYER + ["B01", "F04"])

    p = ps[1]
    person(p, 3, True, SPOUSE + ["B02", "F08"])
    p.put(11, 2, "C. PRZYCHODY ZWOLNIONE OD PODATKU NA PODSTAWIE ART.21 UST.1 PKT 148")
    p.put(12, 53, "podatnik")
    p.put(12, 67, "małżonek")
    exempt = [("Przychody ze stosunku: służbowego, pracy, i.in.", "O01", "O02"),
              ("Przychody z umów zlecenia (art.13 pkt 8)", "O03", "O04")]
    if year2021:
        exempt.append(("Przychody z praktyk absolwenckich i staży uczn.", "O53", "O54"))
    for i, (label, a, b) in enumerate(exempt):
        pair(p, 13 + i, label, a, b, "num", "num")
    p.put(17, 2, "D.1 DOCHODY I STRATY PODATNIKA")
    columns(p, 18)
    taxpayer = rows_of(False, True, year2021)
    spouse = rows_of(True, True, year2021)
    income_row(p, 19, 1, taxpayer[0], False)

    p = ps[2]
    columns(p, 2)
    row = 4
    for n in range(1, 5):
        row += income_row(p, row, n + 1, taxpayer[n], False)

    p = ps[3]
    columns(p, 2)
    total_row(p, 4, False)
    p.put(8, 2, "D.2 DOCHODY I STRATY MAŁŻONKA")
    row = 10
    for n in range(3):
        row += income_row(p, row, n + 1, spouse[n], True)

    p = ps[4]
    columns(p, 2)
    row = 4
    for n in range(3, 5):
        row += income_row(p, row, n + 1, spouse[n], True)
    row += total_row(p, row, True)
    p.put(row, 2, "E. ODLICZENIA OD DOCHODU")
    p.put(row + 1, 53, "podatnik")
    p.put(row + 1, 67, "małżonek")
    pair(p, row + 2, "Składki na ubezpieczenia społeczne", "O09", "O10", "amt", "amt", "recompute",
         "spouse_social")
    pair(p, row + 3, "Odliczenia od dochodu - PIT/O część B", "O13", "O14")
    one(p, row + 4, "Ulga odsetkowa - PIT/D część B.1", "O15")
    one(p, row + 5, "Dochód po odliczeniach", "N.O05")
    one(p, row + 6, "Odliczenia mieszkaniowe - PIT/D część B.3", "O18")

    p = ps[5]
    one(p, 3, "Podstawa obliczenia podatku", "N01")
    one(p, 4, "Obliczony podatek", "O38")
    one(p, 5, "Doliczenia do podatku", "O39", "amt", "recompute")
    p.put(7, 2, "G. ODLICZENIA OD PODATKU")
    p.put(8, 53, "podatnik")
    p.put(8, 67, "małżonek")
    pair(p, 9, "Składki na ubezpieczenie zdrowotne", "O43", "O44", "amt", "amt", "recompute", "spouse_health")
    pair(p, 10, "Odliczenia od podatku - PIT/O część C", "O45", "O46")
    one(p, 11, "Podatek po odliczeniach", "O50")
    one(p, 12, "Odliczenia mieszkaniowe - PIT/D część C.2", "O47")
    p.put(14, 2, "H. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO")
    one(p, 15, "Podatek należny", "N02", col=66)
    one(p, 16, "Różnica między podatkiem należnym a sumą zaliczek DO ZAPŁATY", "N04", col=66)
    one(p, 17, "Różnica między sumą zaliczek a podatkiem należnym NADPŁATA", "N05", col=66)
    p.put(19, 2, "I. DODATKOWY ZWROT Z TYTUŁU ULGI NA DZIECI")
    p.put(20, 53, "podatnik")
    p.put(20, 67, "małżonek")
    pair(p, 21, "Składki na ubezpieczenia społeczne i zdrowotne", "N.O107", "N.O108", "amt", "amt", "recompute",
         "recompute")
    pair(p, 22, "Różnica między kwotą odliczenia a kwotą odliczoną", "N.O109", "N.O110")
    one(p, 23, "Przysługująca różnica", "N.O111")
    one(p, 24, "Łączny zwrot", "N.O106")

    p = ps[6]
    p.c(3, 66, "N.O112", "amt", label="Dochody (przychody) wykazywane na podst. art.45 ust.3c")
    p.put(5, 2, "K. PRZEKAZANIE 1% PODATKU NA RZECZ ORGANIZACJI POŻYTKU PUBLICZNEGO")
    p.c(6, 24, "O62", "amt", "one_percent", label="Kwota")
    p.c(7, 24, "F09", "edit", "krs", width=10, label="Numer KRS")
    p.put(9, 2, "L. INFORMACJE UZUPEŁNIAJĄCE")
    p.put(10, 2, "Cel szczegółowy 1%")
    p.c(11, 2, "I04", "edit")
    p.c(12, 61, "A15", "tn", label="Zgoda na przekazanie danych do OPP")
    p.put(13, 2, "Informacje dodatkowe (nr telefonu, nr faksu, adres e-mail itd.)")
    p.c(14, 2, "I02", "edit")
    p.put(16, 2, "M. INFORMACJE O ZAŁĄCZNIKACH")
    if year2021:
        # The count row names PIT/O, the certificates and PIT/D; the PIT-2K
        # count stands between the PIT/D label and the PIT/D count.
        p.put(17, 2, "PIT/O")
        p.c(17, 9, "K05", "amt")
        p.put(17, 15, "Certyfikat rezydencji")
        p.c(17, 38, "K12", "amt")
        p.put(17, 44, "PIT/D")
        p.c(17, 52, "K03", "amt")
        p.c(17, 68, "K02", "amt", "count")
    else:
        p.put(17, 2, "PIT/O")
        p.c(17, 9, "K05", "amt")
        p.put(17, 15, "Certyfikat rezydencji")
        p.c(17, 38, "K12", "amt")
        p.put(17, 44, "PIT-2K")
        p.c(17, 52, "K03", "amt")
        p.put(17, 60, "PIT/D")
        p.c(17, 68, "K02", "amt", "count")
    p.c(19, 62, "A11", "list", "pitd", lst="filer", label="Załącznik PIT/D dołącza do swojego zeznania")
    p.c(20, 62, "A12", "list", "pitd", lst="form", label="Kod formularza, do którego dołączono PIT/D")
    p.put(21, 2, "NIP/PESEL, nazwisko, imię małżonka:")
    p.c(22, 3, "H03", "edit")
    p.put(23, 2, "Urząd, do którego złożono PIT/D:")
    p.c(24, 3, "H02", "edit")

    p = ps[7]
    p.put(3, 45, "1.podatnik")
    p.put(3, 66, "2.małżonek")
    p.put(4, 2, "Osoba zgłaszająca rachunek")
    p.c(4, 47, "A03", "tn", "account")
    p.c(4, 68, "A04", "tn", "account")
    p.put(6, 2, "Posiadacz rachunku:")
    p.c(7, 2, "G03", "edit")
    row = 9
    if year2021:
        p.c(9, 21, "B04", "upper", "upper", width=4, label="Waluta")
        row = 10
    p.put(row, 2, "Numer rachunku np.: PL99 0000 0000 0000 0000 0000 0000")
    p.c(row + 1, 21, "H05", "upper", "upper", width=35, label="IBAN")
    p.c(row + 3, 26, "F12", "upper", "upper", label="Kraj siedziby banku")
    p.c(row + 4, 26, "D03", "upper", "upper", label="SWIFT")
    p.put(17, 2, "O. KARTA DUŻEJ RODZINY (KDR)")
    p.put(18, 45, "1.podatnik")
    p.put(18, 66, "2.małżonek")
    p.put(19, 2, "Osoba posiadająca ważną KDR:")
    p.c(19, 49, "A05", "tn")
    p.c(19, 73, "A06", "tn")
    p.put(21, 2, "P. OŚWIADCZENIE I PODPIS")
    p.put(22, 2, "Imię i nazwisko pełnomocnika")
    p.c(23, 3, "H04", "edit")
    return ps


# ---- the window of 2018 ----------------------------------------------------------------------


def income_pages(ps, first_page, spouse, first_box, activity_line, title, count):
    """Two pages of a person's income rows (rows 1 to 3, rows 4 to 6) with
    the box numbers; the box after the last."""
    rows = rows_of(spouse, activity_line, False)
    box = first_box
    for half, numbers in ((0, (0, 1, 2)), (1, (3, 4))):
        p = ps[first_page + half]
        head(p, first_page + half + 1, count, title + (" c.d." if half else ""))
        columns(p, 3)
        row = 5
        for n in numbers:
            item = rows[n]
            width = sum(1 for f in item[1] if f) + (sum(1 for f in item[2][1:] if f) if item[2] else 0)
            row += income_row(p, row, n + 1, item, spouse, "%d-%d" % (box, box + width - 1)) + 1
            box += width
        if half:
            total_row(p, row, spouse, "%d-%d" % (box, box + 3))
            box += 4
    return box


def set_2018():
    count = 9
    ps = [Page(25) for _ in range(count)]
    p = ps[0]
    head(p, 1, count, TITLE)
    p.c(2, 26, "DAT", "date", "date", label="data wypełnienia")
    p.c(4, 32, "A01", "list", "manner", lst="manner_old", label="6.Sposób opodatkowania")
    p.put(5, 36, "podatnik")
    p.put(5, 56, "małżonek")
    p.c(6, 36, "D01", "upper", "nip", "upper", label="1./2. NIP/PESEL")
    p.c(6, 56, "D02", "upper", "nip", "upper", spouse=True)
    p.c(7, 40, "A13", "box", label="7./8. Opodatkowanie - art.29 ust.4")
    p.c(7, 60, "A14", "box", spouse=True)
    p.put(9, 2, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA")
    p.c(11, 49, "B03", "edit", "office", req=True, label="9.Urząd, do którego adresowane jest zeznanie:")
    p.c(12, 2, "H01", "show")
    p.c(13, 28, "A02", "list", lst="purpose", label="10.Cel złożenia")
    p.put(15, 2, "B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA")
    p.put(16, 2, "B.1 DANE PODATNIKA")
    person(p, 17, False, TAXPAYER + ["F04", "B01"], range(11, 23))
    p = ps[1]
    head(p, 2, count, "B.2 DANE MAŁŻONKA")
    person(p, 3, True, SPOUSE + ["F08", "B02"], range(23, 35))
    box = income_pages(ps, 2, False, 35, False, "C.1 DOCHODY I STRATY PODATNIKA", count)
    box = income_pages(ps, 4, True, box, False, "C.2 DOCHODY I STRATY MAŁŻONKA", count)
    assert box == 97, box

    p = ps[6]
    head(p, 7, count, "D. ODLICZENIA OD DOCHODU")
    p.put(2, 53, "podatnik")
    p.put(2, 67, "małżonek")
    pair(p, 3, "97./98. Składki na ubezpieczenia społeczne", "O09", "O10", "amt", "amt", "recompute",
         "spouse_social")
    pair(p, 4, "99./100. Odliczenia - PIT/O część B", "O13", "O14")
    one(p, 5, "101. Ulga odsetkowa - PIT/D część B.1", "O15")
    one(p, 6, "102. Dochód po odliczeniach", "N.O05")
    one(p, 7, "103. Odliczenia mieszkaniowe - PIT/D część B.3", "O18")
    p.put(9, 2, "E. OBLICZENIE PODATKU")
    one(p, 10, "104. Podstawa obliczenia podatku", "N01")
    one(p, 11, "105. Obliczony podatek", "O38")
    one(p, 12, "106. Doliczenia do podatku", "O39", "amt", "recompute")
    p.put(14, 2, "F. ODLICZENIA OD PODATKU")
    p.put(15, 53, "podatnik")
    p.put(15, 67, "małżonek")
    pair(p, 16, "107./108. Składki na ubezpieczenie zdrowotne", "O43", "O44", "amt", "amt", "recompute",
         "spouse_health")
    pair(p, 17, "109./110. Odliczenia - PIT/O część C", "O45", "O46")
    one(p, 18, "111. Podatek po odliczeniach", "O50")
    one(p, 19, "112. Odliczenia mieszkaniowe - PIT/D część C.2", "O47")
    p.put(21, 2, "G. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO")
    one(p, 22, "113. Podatek należny", "N02", col=66)
    one(p, 23, "114. Do zapłaty", "N04", col=66)
    one(p, 24, "115. Nadpłata", "N05", col=66)

    p = ps[7]
    head(p, 8, count, "H. DODATKOWY ZWROT Z TYTUŁU ULGI NA DZIECI")
    p.put(2, 53, "podatnik")
    p.put(2, 67, "małżonek")
    pair(p, 3, "116./117. Składki społeczne i zdrowotne", "N.O107", "N.O108", "amt", "amt", "recompute",
         "recompute")
    pair(p, 4, "118./119. Różnica odliczenia", "N.O109", "N.O110")
    one(p, 5, "120. Przysługująca różnica", "N.O111")
    one(p, 6, "121. Łączny zwrot", "N.O106")
    p.put(8, 2, "I. DOCHODY (PRZYCHODY) WYKAZYWANE NA PODST. ART.45 UST.3c")
    p.c(9, 66, "N.O112", "amt", label="122. Kwota")
    p.put(11, 2, "J. PRZEKAZANIE 1% PODATKU NA RZECZ ORGANIZACJI POŻYTKU PUBLICZNEGO")
    p.c(12, 24, "O62", "amt", "one_percent", label="124. Kwota")
    p.c(13, 24, "F09", "edit", "krs", width=10, label="123. Numer KRS")
    p.put(15, 2, "K. INFORMACJE UZUPEŁNIAJĄCE")
    p.put(16, 2, "125. Cel szczegółowy 1%")
    p.c(17, 2, "I04", "edit")
    p.c(18, 61, "A15", "tn", label="126. Zgoda na przekazanie danych do OPP")
    p.put(19, 2, "127. Informacje dodatkowe (telefon, e-mail)")
    p.c(20, 2, "I02", "edit")

    p = ps[8]
    head(p, 9, count, "L. INFORMACJE O ZAŁĄCZNIKACH")
    p.put(2, 2, "128.PIT/O")
    p.c(2, 12, "K05", "amt")
    p.put(2, 17, "129.Cert. rezydencji")
    p.c(2, 38, "K12", "amt")
    p.put(2, 43, "130.PIT-2K")
    p.c(2, 54, "K03", "amt")
    p.put(2, 59, "131.PIT/D")
    p.c(2, 69, "K02", "amt", "count")
    p.c(3, 62, "A11", "list", "pitd", lst="filer", label="132. PIT/D dołącza do swojego zeznania")
    p.c(4, 62, "A12", "list", "pitd", lst="form", label="133. Kod formularza z PIT/D")
    p.put(5, 2, "134. NIP/PESEL, nazwisko, imię małżonka, urząd PIT/D:")
    p.c(6, 3, "H03", "edit")
    p.c(7, 3, "H02", "edit")
    p.put(9, 2, "M. RACHUNEK OSOBISTY WŁAŚCIWY DO ZWROTU NADPŁATY")
    p.put(10, 45, "1.podatnik")
    p.put(10, 66, "2.małżonek")
    p.put(11, 2, "135. Osoba zgłaszająca rachunek")
    p.c(11, 47, "A03", "tn", "account")
    p.c(11, 68, "A04", "tn", "account")
    p.put(12, 2, "136. Posiadacz rachunku:")
    p.c(13, 2, "G03", "edit")
    p.c(14, 26, "F12", "edit", label="137. Kraj siedziby banku")
    p.c(15, 21, "H05", "edit", width=35, label="138. Numer")
    p.c(16, 21, "D03", "edit", label="SWIFT")
    p.put(18, 2, "N. KARTA DUŻEJ RODZINY (KDR)")
    p.put(19, 45, "1.podatnik")
    p.put(19, 66, "2.małżonek")
    p.put(20, 2, "139. Osoba posiadająca ważną KDR:")
    p.c(20, 49, "A05", "tn")
    p.c(20, 73, "A06", "tn")
    p.put(22, 2, "O. OŚWIADCZENIE I PODPIS")
    p.put(23, 2, "142. Imię i nazwisko pełnomocnika")
    p.c(24, 3, "H04", "edit")
    return ps


# ---- the window of 2015 to 2017 ----------------------------------------------------------------


def set_before_2018():
    count = 10
    ps = [Page(24) for _ in range(count)]
    p = ps[0]
    head(p, 1, count, TITLE)
    p.c(2, 26, "DAT", "sdate", "date", label="data wypełnienia")
    p.c(3, 32, "A01", "list", "manner", lst="manner_old", label="6.Sposób opodatkowania")
    p.put(4, 36, "podatnik")
    p.put(4, 56, "małżonek")
    p.c(5, 40, "A13", "box", label="7./8. Opodatkowanie - art.29 ust.4")
    p.c(5, 60, "A14", "box", spouse=True)
    p.c(6, 36, "D01", "upper", "nip", "upper", label="1./2. NIP/PESEL")
    p.c(6, 56, "D02", "upper", "nip", "upper", spouse=True)
    p.put(7, 2, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA")
    p.c(8, 49, "B03", "edit", "office", req=True, label="9.Urząd, do którego adresowane jest zeznanie:")
    p.c(9, 2, "H01", "show")
    p.c(10, 28, "A02", "list", lst="purpose", label="10.Cel złożenia")
    p.put(12, 2, "B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA")
    p.put(13, 2, "B.1 DANE PODATNIKA")
    person(p, 15, False, TAXPAYER + ["F04", "B01"], range(11, 24), "sdate", False, "E04")
    p = ps[1]
    head(p, 2, count, "B.2 DANE MAŁŻONKA")
    person(p, 3, True, SPOUSE + ["F08", "B02"], range(24, 37), "sdate", False, "E08")
    box = income_pages(ps, 2, False, 37, False, "C.1 DOCHODY I STRATY PODATNIKA", count)
    assert box == 68, box
    box = income_pages(ps, 4, True, box, False, "C.2 DOCHODY I STRATY MAŁŻONKA", count)
    assert box == 99, box

    p = ps[6]
    head(p, 7, count, "D. ODLICZENIA OD DOCHODU")
    p.put(2, 53, "podatnik")
    p.put(2, 67, "małżonek")
    pair(p, 3, "99./100. Składki na ubezpieczenia społeczne", "O09", "O10", "amt", "amt", "recompute",
         "spouse_social")
    pair(p, 4, "101./102. Składki zapłacone za granicą", "O65", "O66", "amt", "amt", "recompute", "recompute")
    pair(p, 5, "103./104. Dochód po odliczeniu składek", "O11", "O12")
    pair(p, 6, "105./106. Odliczenia - PIT/O część B", "O13", "O14")
    one(p, 7, "107. Razem odliczenia", "O15")
    one(p, 8, "108. Ulga odsetkowa - PIT/D część B.1", "O18")
    one(p, 9, "109. Dochód po odliczeniach", "O19")
    one(p, 10, "110. Odliczenia mieszkaniowe - PIT/D część B.3", "O20")
    one(p, 11, "111. Dochód po odliczeniach razem", "O35")
    p.put(13, 2, "E. OBLICZENIE PODATKU")
    one(p, 14, "112. Podstawa obliczenia podatku", "N01")
    one(p, 15, "113. Obliczony podatek", "O38")
    one(p, 16, "114. Doliczenia do podatku", "O39", "amt", "recompute")
    one(p, 17, "115. Podatek", "O42")

    p = ps[7]
    head(p, 8, count, "F. ODLICZENIA OD PODATKU")
    p.put(2, 53, "podatnik")
    p.put(2, 67, "małżonek")
    pair(p, 3, "116./117. Składki na ubezpieczenie zdrowotne", "O43", "O44", "amt", "amt", "recompute",
         "spouse_health")
    pair(p, 4, "118./119. Składki zdrowotne za granicą", "O63", "O64", "amt", "amt", "recompute", "recompute")
    pair(p, 5, "120./121. Odliczenia - PIT/O część C", "O45", "O46")
    one(p, 6, "122. Razem odliczenia", "O50")
    one(p, 7, "123. Odliczenia mieszkaniowe - PIT/D część C.2", "O47")
    one(p, 8, "124. Podatek po odliczeniach", "O48")
    one(p, 9, "125. Kwota do odliczenia", "O49")
    p.put(11, 2, "G. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO")
    one(p, 12, "126. Podatek należny", "N02", col=66)
    one(p, 13, "127. Suma zaliczek pobranych przez płatników", "N03", "amt", col=66)
    one(p, 14, "128. Do zapłaty", "N04", col=66)
    one(p, 15, "129. Nadpłata", "N05", col=66)

    p = ps[8]
    head(p, 9, count, "H. DODATKOWY ZWROT Z TYTUŁU ULGI NA DZIECI")
    p.put(2, 53, "podatnik")
    p.put(2, 67, "małżonek")
    pair(p, 3, "130./131. Składki społeczne i zdrowotne", "N.O107", "N.O108", "amt", "amt", "recompute",
         "recompute")
    pair(p, 4, "132./133. Różnica odliczenia", "N.O109", "N.O110")
    one(p, 5, "134. Przysługująca różnica", "N.O111")
    one(p, 6, "135. Łączny zwrot", "N.O106")
    p.put(8, 2, "I. DOCHODY (PRZYCHODY) WYKAZYWANE NA PODST. ART.45 UST.3c")
    p.c(9, 66, "N.O112", "amt", label="136. Kwota")
    p.put(11, 2, "J. PRZEKAZANIE 1% PODATKU NA RZECZ ORGANIZACJI POŻYTKU PUBLICZNEGO")
    p.c(12, 24, "O62", "amt", "one_percent", label="138. Kwota")
    p.c(13, 24, "F09", "edit", "krs", width=10, label="137. Numer KRS")
    p.put(15, 2, "K. INFORMACJE UZUPEŁNIAJĄCE")
    p.put(16, 2, "139. Cel szczegółowy 1%")
    p.c(17, 2, "I04", "edit")
    p.c(18, 61, "A15", "tn", label="140. Zgoda na przekazanie danych do OPP")
    p.put(19, 2, "141. Informacje dodatkowe (telefon, e-mail)")
    p.c(20, 2, "I02", "edit")

    p = ps[9]
    head(p, 10, count, "L. INFORMACJE O ZAŁĄCZNIKACH")
    p.put(3, 2, "142.PIT/O")
    p.c(3, 12, "K05", "amt")
    p.put(3, 17, "143.PIT/D")
    p.c(3, 27, "K02", "amt", "count")
    p.put(3, 32, "144.PIT-2K")
    p.c(3, 43, "K03", "amt")
    p.put(3, 48, "145.Cert. rezydencji")
    p.c(3, 69, "K12", "amt")
    p.c(5, 62, "A11", "list", "pitd", lst="filer", label="146. PIT/D dołącza do swojego zeznania")
    p.c(6, 62, "A12", "list", "pitd", lst="form", label="147. Kod formularza z PIT/D")
    p.put(7, 2, "148. NIP/PESEL, nazwisko, imię małżonka, urząd PIT/D:")
    p.c(8, 3, "H03", "edit")
    p.c(9, 3, "H02", "edit")
    p.put(11, 2, "M. OŚWIADCZENIE I PODPIS")
    p.put(12, 2, "151. Imię i nazwisko pełnomocnika")
    p.c(13, 3, "H04", "edit")
    return ps


def cstr(s):
    return '"%s"' % s if s else "nullptr"


def control_rows(k, p):
    out = []
    for (row, col, table, name, kind, spouse, req, rule, second, user, lst, width) in p.controls:
        flags = " | ".join(f for f, on in (("kPit37Spouse", spouse), ("kPit37Required", req)) if on) or "0"
        out.append("    {%d, %d, %d, '%s', %s, -1, %s, %s, %s, %s, %d, %s, %d}," % (
            k, row, col, table, cstr(name), KINDS[kind], flags, RULES[rule], RULES[second], user, LISTS[lst],
            width))
    return out


def main():
    sets = {22: set_before_2018(), 25: set_2018(), 26: set_2019(False), 28: set_2019(True)}
    out = ["// Made by tools/formgen/pit37_old_screens.py; change the pages there.",
           "// The controls of the PIT-37 entry windows of 2015 to 2021 in the cursor's",
           "// order, and the pages they stand on.",
           '#include "modules/tax/pit37/pit37_pages.h"', "",
           '#include "env/text/cp_literal.h"', '#include "env/screen/dialog/dialog_controls.h"', '#include "env/screen/dialog/validators.h"',
           '#include "modules/tax/pit36/pit36_field_logic.h"', '#include "modules/tax/returns/tax_resources.h"', "",
           "namespace {", "",
           "using enum Pit37ControlKind;", "",
           'const CodeListEntry kMannersOld[] = {{"1. indywidualnie                     ", \'1\'},',
           '                                     {"2. wspólnie z małżonkiem art.6 ust.2 "_cp, \'2\'},',
           '                                     {"3. wspólnie z małżonkiem art.6a ust.1"_cp, \'3\'},',
           '                                     {"4. samotnie wychowujący dzieci       "_cp, \'4\'},',
           "                                     {nullptr, 0}};",
           ""]
    for key, ps in sets.items():
        first = FIRST_ID[key]
        for k, p in enumerate(ps, start=1):
            with open("%s/%d-pit37_v%d_page%d.txt" % (OUT, first + k - 1, key, k), "w", encoding="utf-8") as f:
                f.write(p.text())
        out.append("const Pit37Control kControls%d[] = {" % key)
        for k, p in enumerate(ps, start=1):
            out += control_rows(k, p)
        out += ["};", ""]
        out.append("int (*const kTexts%d[])() = {%s};" % (
            key, ", ".join("TaxResource<%d>" % (first + i) for i in range(len(ps)))))
        out.append("")
    out += ["template <int N>", "std::vector<Pit37Control> Of(const Pit37Control (&a)[N]) {",
            "  return std::vector<Pit37Control>(a, a + N);", "}", "", "}  // namespace", ""]
    out += ["std::vector<Pit37Control> Pit37OldControls(int set) {", "  switch (set) {"]
    for key in sets:
        out.append("    case %d: return Of(kControls%d);" % (key, key))
    out += ["    default: return {};", "  }", "}", ""]
    out += ["int (*const* Pit37OldPageTexts(int set))() {", "  switch (set) {"]
    for key in sets:
        out.append("    case %d: return kTexts%d;" % (key, key))
    out += ["    default: return nullptr;", "  }", "}", ""]
    with open(CPP, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
