#!/usr/bin/env python3
"""Draws the print forms of the payer's annual returns of the records module.

It writes into resources/qrec (numbers 34-43, 90-99, 110-121, 270-294,
374-389 and 410-414):
  - PIT-8AR (4) of 2013-2014 and (6) of 2015-2017 (the yearly table's
    items), (7) of 2018, (8) of 2019, (10) of 2020 and (11) of 2021: four
    or five pages and the slot table each;
  - PIT-8AR (12) of 2022: five pages and the slot table (457 boxes);
  - PIT-8AR (13) of 2023 and (14) from 2024: six pages each and their one
    slot table (519 boxes);
  - PIT-4R (4) to (6) of 2013-2017: four pages and the slot table;
  - PIT-4R (8) of 2018, (9) of 2019, (11) of 2020, (12) of 2021-2022 and
    (13) from 2023: three pages and the slot table each, the slot rows
    counting on from page to page (row + 63 for each page before);
  - the month sheet of the advances "PIT zaliczki" (127 x 53) and its
    slot table (20 boxes).

The form pages are 129 x 63 line templates, one line of the form a line of
the file; every box is a number with a place for its value, which the
slot table gives (row from 1, column from 0).  Every value of the PIT-8AR
(12) form lies within 79 columns, so that the same slots serve the
pre-printed form.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os

OUT = "resources/qrec"
W, H = 129, 63
ROMAN = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]
MONTHS = ["styczeń", "luty", "marzec", "kwiecień", "maj", "czerwiec", "lipiec", "sierpień", "wrzesień",
          "październik", "listopad", "grudzień"]
CELL, FIRST_COL = 12, 3


class Page:
    def __init__(self, width=W, height=H):
        self.w, self.h = width, height
        self.lines = [[" "] * width for _ in range(height)]
        self.row = 1

    def put(self, row, col, text):
        for i, ch in enumerate(text):
            if 0 <= col + i < self.w and 0 <= row < self.h:
                self.lines[row][col + i] = ch

    def rule(self, row, title=""):
        self.put(row, 0, "+" + "-" * (self.w - 2) + "+")
        if title:
            self.put(row, 3, " " + title + " ")

    def text(self):
        return "\n".join("".join(l).rstrip() for l in self.lines) + "\n"


class Form:
    def __init__(self, name, pages, width=W, height=H):
        self.name = name
        self.pages = [Page(width, height) for _ in range(pages)]
        self.slots = {}

    def slot(self, box, page, row, col):
        self.slots[box] = (page, row + 1, col)

    def footer(self):
        n = len(self.pages)
        for i, p in enumerate(self.pages):
            p.rule(p.h - 2)
            p.put(p.h - 1, 1, "QuillanerWIN")
            p.put(p.h - 1, (p.w - len(self.name)) // 2, self.name)
            p.put(p.h - 1, p.w - 6, "%d/%d" % (i + 1, n))

    # A labelled box: "n. label" with its value below from column 4.
    def field(self, page, box, label, rows=1):
        p = self.pages[page]
        p.put(p.row, 1, "%d. %s" % (box, label))
        self.slot(box, page, p.row + 1, 4)
        p.row += 1 + rows

    # A mark "n. [ ] text": the "X" in the brackets.
    def mark(self, page, row, col, box, text):
        p = self.pages[page]
        p.put(row, col, "%d. [ ] %s" % (box, text))
        self.slot(box, page, row, col + len("%d. [" % box))

    # A row of the form by month: its label, then two lines of six months,
    # each month a box number with its place for nine characters.
    def months(self, page, label, first, count=12, start=0):
        p = self.pages[page]
        p.put(p.row, 1, label[: p.w - 2])
        p.row += 1
        for half in range(0, count, 6):
            for k in range(half, min(count, half + 6)):
                col = FIRST_COL + CELL * (k - half)
                p.put(p.row, col, "%d.%s" % (first + k, ROMAN[start + k]))
                self.slot(first + k, page, p.row + 1, col)
            p.row += 2
        p.row += 0

    def write(self, slot_number, page_numbers, stem, boxes):
        with open(os.path.join(OUT, "%d-%s_slots.slots" % (slot_number, stem)), "w") as f:
            f.write("# %s: slot row (from 1) and column (from 0) of every box\n" % self.name)
            f.write("slots %d\n" % boxes)
            for box in sorted(self.slots):
                page, row, col = self.slots[box]
                if getattr(self, "paged", False):
                    row += page * self.pages[page].h
                f.write("%d %d %d\n" % (box, row, col))
        self.write_pages(page_numbers, stem)

    def write_pages(self, page_numbers, stem):
        for i, number in enumerate(page_numbers):
            with open(os.path.join(OUT, "%d-%s_page%d.txt" % (number, stem, i + 1)), "w") as f:
                f.write(self.pages[i].text())


def header(form, title, marks):
    """Page 1's head: NIP, document number, year, office, purpose, payer."""
    p = form.pages[0]
    p.put(0, 1, title)
    p.rule(1)
    p.row = 2
    form.field(0, 1, "Identyfikator podatkowy NIP płatnika")
    form.field(0, 2, "Nr dokumentu")
    form.field(0, 4, "Rok")
    p.rule(p.row, "A. MIEJSCE I CEL SKŁADANIA")
    p.row += 1
    form.field(0, 5, "Urząd skarbowy, do którego adresowane jest zeznanie")
    filing, correction, ordinary, proceedings, firm, natural = marks
    p.put(p.row, 1, "Cel złożenia formularza:")
    form.mark(0, p.row, 30, filing, "złożenie zeznania")
    form.mark(0, p.row, 70, correction, "korekta zeznania")
    p.row += 1
    p.put(p.row, 1, "Rodzaj korekty:")
    form.mark(0, p.row, 30, ordinary, "zwykła")
    form.mark(0, p.row, 70, proceedings, "w toku postępowania")
    p.row += 1
    p.rule(p.row, "B. DANE IDENTYFIKACYJNE PŁATNIKA")
    p.row += 1
    p.put(p.row, 1, "Rodzaj płatnika:")
    form.mark(0, p.row, 30, firm, "płatnik niebędący osobą fizyczną")
    form.mark(0, p.row, 70, natural, "osoba fizyczna")
    p.row += 1
    form.field(0, 9, "Nazwa pełna / Nazwisko, pierwsze imię, data urodzenia", rows=2)


PIT8AR_2022 = [
    "Należności osób zagranicznych (art. 29)", "Wygrane w konkursach, grach i zakładach wzajemnych",
    "Świadczenia otrzymane przez emerytów lub rencistów byłych pracodawców",
    "Świadczenia pieniężne otrzymane przez funkcjonariuszy", "Należności z umów o dzieło i zlecenia do 200 zł",
    "Należności z art. 13 pkt 2 i 5-9 z umów z osobą niebędącą pracownikiem",
    "Należności członków zarządu i rad", "Jednorazowe odszkodowania za skrócenie okresu wypowiedzenia",
    "Wypłaty z indywidualnego konta zabezpieczenia emerytalnego", "Wypłaty z pracowniczego programu emerytalnego",
    "Przychody z tytułu udziału w funduszach inwestycyjnych",
    "Odsetki od pożyczek, odsetki i dyskonto od papierów wartościowych", "Odsetki od lokat",
    "Odsetki lub inne przychody od środków pieniężnych", "Dywidendy i inne przychody z udziału w zyskach",
    "Przychody z udziału w funduszach kapitałowych", "Przychody z tytułu umorzenia tytułów uczestnictwa",
    "Wypłaty z funduszy emerytalnych", "Przychody z przeniesienia udziałów", "Przychody z praw poboru",
    "Przychody z tytułu wykupu obligacji", "Przychody z tytułu zbycia tytułów uczestnictwa",
    "Inne przychody kapitałowe", "Należności z tytułu nieodpłatnych świadczeń",
    "Wypłaty z PPK - wypłata transferowa", "Wypłaty z PPK - zwrot", "Wypłaty z PPK - wypłata w ratach",
    "Wypłaty z PPK - wypłata jednorazowa", "Wypłaty z PPK - wypłata małżonkowi", "Wypłaty z PPK - inne",
    "Przychody z tytułu świadczeń z funduszy", "Przychody od podmiotów z rajów podatkowych",
    "Inne należności niewymienione w poprzednich wierszach", "Suma pobranego zryczałtowanego podatku",
    "Wynagrodzenie z tytułu terminowego wpłacenia podatku", "Kwota podatku do przekazania",
]
PIT8AR_2023 = [
    "Należności osób zagranicznych (art. 29)", "Wygrane w konkursach, grach i zakładach wzajemnych",
    "Świadczenia otrzymane przez emerytów lub rencistów byłych pracodawców",
    "Świadczenia pieniężne otrzymane przez funkcjonariuszy", "Należności z umów o dzieło i zlecenia do 200 zł",
    "Należności z art. 13 pkt 2 i 5-9 z umów z osobą niebędącą pracownikiem",
    "Jednorazowe odszkodowania za skrócenie okresu wypowiedzenia",
    "Wypłaty z indywidualnego konta zabezpieczenia emerytalnego", "Należności członków zarządu i rad",
    "Wypłaty z pracowniczego programu emerytalnego", "Przychody z tytułu udziału w funduszach inwestycyjnych",
    "Wypłaty z PPK - wypłata transferowa", "Przychody z tytułu umorzenia tytułów uczestnictwa",
    "Odsetki od pożyczek, odsetki i dyskonto od papierów wartościowych", "Odsetki od lokat",
    "Odsetki lub inne przychody od środków pieniężnych", "Dywidendy i inne przychody z udziału w zyskach",
    "Przychody z udziału w funduszach kapitałowych", "Przychody z tytułu zbycia tytułów uczestnictwa",
    "Wypłaty z funduszy emerytalnych", "Przychody z przeniesienia udziałów", "Przychody z praw poboru",
    "Przychody z tytułu wykupu obligacji", "Inne przychody kapitałowe", "Należności z tytułu nieodpłatnych świadczeń",
    "Przychody z odpłatnego zbycia udziałów w spółce", "Przychody z tytułu świadczeń z funduszy",
    "Wypłaty z PPK - zwrot", "Wypłaty z PPK - wypłata w ratach", "Wypłaty z PPK - wypłata jednorazowa",
    "Wypłaty z PPK - wypłata małżonkowi", "Wypłaty z PPK - inne", "Przychody od podmiotów z rajów podatkowych",
    "Przychody z tytułu świadczeń z funduszy zagranicznych", "Inne należności niewymienione w poprzednich wierszach",
    "Suma pobranego zryczałtowanego podatku", "Wynagrodzenie z tytułu terminowego wpłacenia podatku",
    "Kwota podatku do przekazania",
]
# The pages' form rows: (first row, last row) of the twelve-month rows.
PAGES_8AR = [(1, 4), (5, 14), (15, 24), (25, 33)]


def pit8ar(variant, labels, slot_number, page_numbers, stem, later):
    name = "PIT-8AR (%d)" % variant
    form = Form(name, 6 if later else 5)
    marks = (6, 516 if later else 455, 7, 517 if later else 456, 8, 518 if later else 457)
    header(form, "PIT-8AR   ZEZNANIE O ZRYCZAŁTOWANYM PODATKU DOCHODOWYM   " + name, marks)
    rows = PAGES_8AR + [(34, len(labels))]
    for page, (first, last) in enumerate(rows):
        p = form.pages[page]
        if page > 0:
            p.put(0, 1, name)
            p.rule(1, "C. ZESTAWIENIE PRZYCHODÓW I POBRANEGO PODATKU" if page == 1 else "")
            p.row = 2
        else:
            p.rule(p.row, "C. ZESTAWIENIE PRZYCHODÓW I POBRANEGO PODATKU")
            p.row += 1
        for r in range(first, last + 1):
            form.months(page, "%d. %s" % (r, labels[r - 1]), 10 + 12 * (r - 1))
    p = form.pages[4]
    if later:
        p.rule(p.row, "D. POMNIEJSZENIE PODATKU (art. 26eb)")
        p.row += 1
        p.put(p.row, 1, "Czy płatnik pomniejszył podatek?")
        form.mark(4, p.row, 40, 466, "tak")
        form.mark(4, p.row, 60, 519, "nie")
        p.row += 1
        form.months(4, "Kwota pomniejszenia", 467)
        p.rule(p.row, "E. PODATEK DO ZAPŁATY")
        p.row += 1
        form.months(4, "Kwota podatku do zapłaty", 479)
        p = form.pages[5]
        p.put(0, 1, name)
        p.rule(1, "F. ODSETKI")
        p.row = 2
        form.months(5, "Odsetki pomniejszające środki na rachunku mieszkaniowym", 491)
        deferral, signatory = 503, 515
    else:
        deferral, signatory = 442, 454
    p.rule(p.row, "PRZESUNIĘCIE TERMINU PRZEKAZANIA PODATKU")
    p.row += 1
    page = form.pages.index(p)
    for k in range(12):
        form.mark(page, p.row + k % 6, 2 + 36 * (k // 6), deferral + k, MONTHS[k])
    p.row += 7
    p.rule(p.row, "PODPIS PŁATNIKA")
    p.row += 1
    form.field(page, signatory, "Imię i nazwisko oraz stanowisko służbowe", rows=2)
    form.footer()
    if slot_number:
        form.write(slot_number, page_numbers, stem, 519 if later else 457)
    else:
        form.write_pages(page_numbers, stem)


def head(form, title, marks, regon):
    """Page 1's head of the forms to 2021 and of PIT-4R: NIP, document
    number, year, office, purpose (and kind of correction), payer."""
    filing, filing_alt, correction, correction_alt, firm, natural, payer = marks
    p = form.pages[0]
    p.put(0, 1, title)
    p.rule(1)
    p.row = 2
    form.field(0, 1, "Identyfikator podatkowy NIP płatnika")
    form.field(0, 2, "Nr dokumentu")
    form.field(0, 4, "Rok")
    p.rule(p.row, "A. MIEJSCE I CEL SKŁADANIA")
    p.row += 1
    form.field(0, 5, "Urząd skarbowy, do którego adresowana jest deklaracja")
    p.put(p.row, 1, "Cel złożenia formularza:")
    form.mark(0, p.row, 30, filing, "złożenie deklaracji")
    form.mark(0, p.row, 62, filing_alt, "korekta deklaracji")
    p.row += 1
    if correction:
        p.put(p.row, 1, "Rodzaj korekty:")
        form.mark(0, p.row, 30, correction, "zwykła")
        form.mark(0, p.row, 62, correction_alt, "w toku postępowania")
        p.row += 1
    p.rule(p.row, "B. DANE IDENTYFIKACYJNE PŁATNIKA")
    p.row += 1
    p.put(p.row, 1, "Rodzaj płatnika:")
    form.mark(0, p.row, 30, firm, "niebędący osobą fizyczną")
    form.mark(0, p.row, 62, natural, "osoba fizyczna")
    p.row += 1
    form.field(0, payer, "Nazwa pełna / Nazwisko, pierwsze imię, data urodzenia", rows=2)
    if regon:
        form.field(0, regon, "REGON")


def pit4r(year_name, c, group, marks, closing, slot_number, page_numbers, stem):
    """A PIT-4R form from 2018: group B (2018, 2019, offset c, with the
    overpayments) or C (from 2020); its rows encode the page (row + 63 for
    each page before it) so one printer places every box."""
    name = "PIT-4R (%s)" % year_name
    form = Form(name, 3)
    form.paged = True
    head(form, "PIT-4R   DEKLARACJA ROCZNA O POBRANYCH ZALICZKACH NA PODATEK DOCHODOWY   " + name, marks,
         closing.get("regon"))
    p = form.pages[0]
    p.rule(p.row, "C. DANE DOTYCZĄCE POBRANYCH ZALICZEK")
    p.row += 1
    base = c if group == "B" else 1
    form.months(0, "Liczba podatników (styczeń - czerwiec)", base + 9, 6)
    form.months(0, "Zaliczki od wynagrodzeń ze stosunku pracy (styczeń - czerwiec)", base + 15, 6)
    form.months(0, "Liczba podatników (lipiec - grudzień)", base + 21, 6, 6)
    form.months(0, "Zaliczki od wynagrodzeń ze stosunku pracy (lipiec - grudzień)", base + 27, 6, 6)
    form.months(0, "Zaliczki od dniówek obrachunkowych, emerytur, rent i świadczeń", base + 33)
    form.months(0, "Zaliczki od umów zlecenia i o dzieło (art. 13 pkt 2 i 4-9, art. 18)", base + 45)
    rows = [("Zaliczki od innych należności (umowa aktywizacyjna)", base + 57, 12),
            ("Razem zaliczki (1+2+3+4)", base + 69, 12), ("Zaliczki, których pobór został ograniczony", base + 81, 12),
            ("Zaliczki do pobrania w związku z ograniczeniem w poprzednich miesiącach", base + 93, 12),
            ("Dodatkowo pobrany podatek z rozliczenia za rok ubiegły (styczeń - kwiecień)", base + 105, 4)]
    if group == "B":
        rows += [("Nadpłaty z rozliczenia za rok ubiegły, zwroty w gotówce", c + 109, 12),
                 ("Podatek przekazany na PFRON oraz zakładowy fundusz rehabilitacji", c + 121, 12),
                 ("Kwota pobranego podatku do przekazania", c + 133, 12), ("Wynagrodzenie płatnika", c + 145, 12),
                 ("Kwota do wpłaty", c + 157, 12)]
    else:
        rows += [("Podatek przekazany na PFRON oraz zakładowy fundusz rehabilitacji", 110, 12),
                 ("Kwota pobranego podatku do przekazania", 122, 12), ("Wynagrodzenie płatnika", 134, 12),
                 ("Kwota do wpłaty po wynagrodzeniu", 146, 12)]
    # 2018 keeps D03 on page 1.
    if closing.get("d03_first"):
        form.months(0, rows[0][0], rows[0][1])
        rows = rows[1:]
    p = form.pages[1]
    p.put(0, 1, name)
    p.rule(1)
    p.row = 2
    for label, first, count in rows:
        form.months(1, label, first, count)
    if closing.get("reduction"):
        yes, no = closing["reduction"]
        p.put(p.row, 1, "Czy płatnik pomniejszył zaliczki (art. 26eb)?")
        form.mark(1, p.row, 50, yes, "tak")
        form.mark(1, p.row, 70, no, "nie")
        p.row += 1
    p = form.pages[2]
    p.put(0, 1, name)
    p.rule(1)
    p.row = 2
    for label, first in closing.get("after", []):
        form.months(2, label, first)
    p.rule(p.row, "D. WYJAŚNIENIE RÓŻNICY")
    p.row += 1
    form.field(2, closing["explanation"], "Wyjaśnienie różnicy pomiędzy kwotą podatku pobranego i wpłaconego",
               rows=5)
    flags = closing.get("flags")
    if flags:
        first, months = flags
        p.rule(p.row, "PRZESUNIĘCIE TERMINU PRZEKAZANIA ZALICZEK")
        p.row += 1
        for k, month in enumerate(months):
            form.mark(2, p.row + k % 6, 2 + 36 * (k // 6), first + k, MONTHS[month])
        p.row += 7
    p.rule(p.row, "PODPIS PŁATNIKA")
    p.row += 1
    form.field(2, closing["signatory"], "Imię i nazwisko oraz stanowisko służbowe", rows=2)
    form.footer()
    form.write(slot_number, page_numbers, stem, closing["boxes"])


def pit4r_group_a():
    """The PIT-4R form of 2013 to 2017 (group A): four pages, the stored
    total among the amounts, the explanation and the filler on page 4."""
    name = "PIT-4R (4)-(6)"
    form = Form(name, 4)
    form.paged = True
    head(form, "PIT-4R   DEKLARACJA ROCZNA O POBRANYCH ZALICZKACH NA PODATEK DOCHODOWY   2013-2017",
         (6, 190, None, None, 7, 191, 8), 193)
    p = form.pages[0]
    p.rule(p.row, "C. DANE DOTYCZĄCE POBRANYCH ZALICZEK")
    p.row += 1
    form.months(0, "Liczba podatników (styczeń - czerwiec)", 9, 6)
    form.months(0, "Zaliczki od wynagrodzeń (styczeń - czerwiec)", 15, 6)
    form.months(0, "Liczba podatników (lipiec - grudzień)", 21, 6, 6)
    form.months(0, "Zaliczki od wynagrodzeń (lipiec - grudzień)", 27, 6, 6)
    form.months(0, "Zaliczki od dniówek obrachunkowych, emerytur, rent i świadczeń", 33)
    pages = [[("Razem zaliczki", 45, 12), ("Zaliczki, których pobór został ograniczony", 57, 12),
              ("Zaliczki do pobrania w związku z ograniczeniem w poprzednich miesiącach", 69, 12),
              ("Dodatkowo pobrany podatek z rozliczenia za rok ubiegły (styczeń - kwiecień)", 81, 4),
              ("Nadpłaty z rozliczenia za rok ubiegły, zwroty w gotówce", 85, 12),
              ("Podatek przekazany na PFRON oraz zakładowy fundusz rehabilitacji", 97, 12)],
             [("Zaliczki od umów zlecenia i o dzieło", 109, 12),
              ("Zaliczki od innych należności (umowa aktywizacyjna)", 121, 12),
              ("Kwota pobranego podatku", 133, 12), ("Wynagrodzenie płatnika", 145, 12),
              ("Kwota do wpłaty", 157, 12)]]
    for page, rows in enumerate(pages, 1):
        p = form.pages[page]
        p.put(0, 1, name)
        p.rule(1)
        p.row = 2
        for label, first, count in rows:
            form.months(page, label, first, count)
    p = form.pages[3]
    p.put(0, 1, name)
    p.rule(1, "D. WYJAŚNIENIE RÓŻNICY")
    p.row = 2
    form.field(3, 169, "Wyjaśnienie różnicy pomiędzy kwotą podatku pobranego i wpłaconego", rows=5)
    p.rule(p.row, "OSOBA WYPEŁNIAJĄCA")
    p.row += 1
    form.field(3, 170, "Imię")
    form.field(3, 171, "Nazwisko")
    form.footer()
    form.write(410, [411, 412, 413, 414], "pit4r_v6", 193)


def month_sheet():
    form = Form("PIT zaliczki", 1, 127, 53)
    p = form.pages[0]
    p.put(1, 1, "OBLICZENIE ZALICZKI MIESIĘCZNEJ NA PODATEK DOCHODOWY OD ŁĄCZNEJ KWOTY DOKONANYCH WYPŁAT")
    p.rule(2)
    p.row = 3
    form.field(0, 15, "Płatnik", rows=2)
    form.field(0, 16, "NIP")
    p.put(p.row, 1, "17. Miesiąc")
    form.slot(17, 0, p.row, 20)
    p.put(p.row, 40, "18. Rok")
    form.slot(18, 0, p.row, 52)
    p.row += 1
    form.field(0, 19, "Urząd skarbowy")
    p.put(p.row, 1, "20. Liczba podatników")
    form.slot(20, 0, p.row, 60)
    p.row += 2
    p.rule(p.row)
    p.row += 1
    labels = ["Zaliczki od wynagrodzeń ze stosunku pracy", "Zaliczki od dniówek obrachunkowych, emerytur i rent",
              "Zaliczki od umów zlecenia i o dzieło", "Zaliczki od innych należności (umowa aktywizacyjna)",
              "Razem zaliczki (1+2+3+4)", "Zaliczki, których pobór został ograniczony",
              "Zaliczki do pobrania w związku z ograniczeniem w poprzednich miesiącach",
              "Dodatkowo pobrany podatek z rozliczenia za rok ubiegły",
              "Podatek przekazany na PFRON oraz zakładowy fundusz rehabilitacji", "Kwota pobranego podatku",
              "Wynagrodzenie płatnika", "Kwota do wpłaty", "Pomniejszenie zaliczek (art. 26eb)",
              "Kwota do wpłaty po pomniejszeniu"]
    for i, label in enumerate(labels):
        p.put(p.row, 1, "%2d. %s" % (i + 1, label))
        form.slot(i + 1, 0, p.row, 90)
        p.row += 2
    p.rule(p.h - 2)
    p.put(p.h - 1, 1, "QuillanerWIN")
    form.write(293, [294], "pit4r_month", 20)

OLD_TABLE_2015 = [
    "Wygrane w konkursach, grach i zakładach wzajemnych", "Świadczenia otrzymane przez emerytów lub rencistów",
    "Świadczenia pieniężne otrzymane przez funkcjonariuszy", "Jednorazowe odszkodowania za skrócenie wypowiedzenia",
    "Wypłaty z indywidualnego konta zabezpieczenia emerytalnego", "Należności osób zagranicznych",
    "Odsetki od pożyczek, odsetki i dyskonto od papierów wartościowych", "Odsetki lub inne przychody od środków pieniężnych",
    "Dywidendy i inne przychody z udziału w zyskach osób prawnych", "Przychody z udziału w funduszach kapitałowych",
    "Wypłaty z funduszy emerytalnych", "Przychody z przeniesienia udziałów", "Przychody z praw poboru",
    "Inne należności niewymienione w wierszach 1-13", "Suma pobranego zryczałtowanego podatku",
    "Wynagrodzenie z tytułu terminowego wpłacenia podatku", "Kwota do wpłaty"]
OLD_TABLE_2013 = OLD_TABLE_2015[:4] + OLD_TABLE_2015[5:]
ROWS_2018 = PIT8AR_2022[:24] + PIT8AR_2022[30:31] + PIT8AR_2022[32:]
ROWS_2020 = PIT8AR_2022[:31] + PIT8AR_2022[32:]


def pit8ar_old(name, labels, offset, pages, marks, closing, slot_number, page_numbers, stem):
    """A PIT-8AR form of 2013 to 2021: the items by month from box offset +
    9, page 1 with the head, the last page with the deferral marks and the
    signer (or the print options' filler)."""
    form = Form(name, len(pages))
    head(form, "PIT-8AR   DEKLARACJA ROCZNA O ZRYCZAŁTOWANYM PODATKU DOCHODOWYM   " + name, marks,
         closing.get("regon"))
    for page, (first, last) in enumerate(pages):
        p = form.pages[page]
        if page > 0:
            p.put(0, 1, name)
            p.rule(1, "C. ZESTAWIENIE PRZYCHODÓW I POBRANEGO PODATKU" if page == 1 else "")
            p.row = 2
        else:
            p.rule(p.row, "C. ZESTAWIENIE PRZYCHODÓW I POBRANEGO PODATKU")
            p.row += 1
        for r in range(first, last + 1):
            form.months(page, "%d. %s" % (r, labels[r - 1]), offset + 9 + 12 * (r - 1))
    last = len(pages) - 1
    p = form.pages[last]
    flags = closing.get("flags")
    if flags:
        first, months = flags
        p.rule(p.row, "PRZESUNIĘCIE TERMINU PRZEKAZANIA PODATKU")
        p.row += 1
        for k, month in enumerate(months):
            form.mark(last, p.row + k % 6, 2 + 36 * (k // 6), first + k, MONTHS[month])
        p.row += 7
    p.rule(p.row, "PODPIS")
    p.row += 1
    if closing.get("surname"):
        form.field(last, closing["signatory"], "Imię osoby wypełniającej")
        form.field(last, closing["surname"], "Nazwisko osoby wypełniającej")
    else:
        form.field(last, closing["signatory"], "Imię i nazwisko oraz stanowisko służbowe", rows=2)
    form.footer()
    form.write(slot_number, page_numbers, stem, closing["boxes"])


if __name__ == "__main__":
    pit8ar(12, PIT8AR_2022, 270, [271, 272, 273, 274, 275], "pit8ar_v12", False)
    pit8ar(13, PIT8AR_2023, 276, [277, 278, 279, 280, 281, 282], "pit8ar_v13", True)
    pit8ar(14, PIT8AR_2023, 0, [283, 284, 285, 286, 287, 288], "pit8ar_v14", True)
    twelve = list(range(12))
    old_pages = [(1, 3), (4, 8), (9, 13), (14, 17)]
    pit8ar_old("PIT-8AR (4)", OLD_TABLE_2013, 0, [(1, 3), (4, 8), (9, 13), (14, 16)], (6, 220, None, None, 7, 221, 8),
               {"regon": 223, "signatory": 201, "surname": 202, "boxes": 223}, 90, [91, 92, 93, 94], "pit8ar_v4")
    pit8ar_old("PIT-8AR (6)", OLD_TABLE_2015, 0, old_pages, (6, 220, None, None, 7, 221, 8),
               {"regon": 223, "signatory": 213, "surname": 214, "boxes": 223}, 95, [96, 97, 98, 99], "pit8ar_v6")
    rows18 = [(1, 4), (5, 14), (15, 24), (25, 29)]
    pit8ar_old("PIT-8AR (7)", ROWS_2018, 0, rows18, (6, 360, None, None, 7, 361, 8),
               {"regon": 363, "signatory": 357, "boxes": 363}, 34, [35, 36, 37, 38], "pit8ar_v7")
    pit8ar_old("PIT-8AR (8)", ROWS_2018, 1, rows18, (6, 360, 7, 361, 8, 362, 9),
               {"signatory": 358, "boxes": 362}, 39, [40, 41, 42, 43], "pit8ar_v8")
    rows20 = [(1, 4), (5, 14), (15, 24), (25, 34), (35, 35)]
    pit8ar_old("PIT-8AR (10)", ROWS_2020, 1, rows20, (6, 440, 7, 441, 8, 442, 9),
               {"flags": (430, [2, 3, 4, 9, 10, 11]), "signatory": 436, "boxes": 442}, 110, [111, 112, 113, 114, 115],
               "pit8ar_v10")
    pit8ar_old("PIT-8AR (11)", ROWS_2020, 1, rows20, (6, 443, 7, 444, 8, 445, 9),
               {"flags": (430, list(range(12))), "signatory": 442, "boxes": 445}, 116, [117, 118, 119, 120, 121],
               "pit8ar_v11")
    pit4r("13", 1, "C", (6, 197, 7, 198, 8, 199, 9),
          {"after": [("Pomniejszenie zaliczek", 159), ("Kwota do wpłaty po pomniejszeniu", 171)],
           "reduction": (158, 200), "explanation": 183, "flags": (184, twelve), "signatory": 196, "boxes": 200},
          289, [290, 291, 292], "pit4r_v13")
    pit4r("12", 1, "C", (6, 172, 7, 173, 8, 174, 9),
          {"explanation": 158, "flags": (159, twelve), "signatory": 171, "boxes": 174},
          374, [375, 376, 377], "pit4r_v12")
    pit4r("11", 1, "C", (6, 172, 7, 173, 8, 174, 9),
          {"explanation": 158, "flags": (159, [2, 3, 4, 9, 10, 11]), "signatory": 165, "boxes": 174},
          378, [379, 380, 381], "pit4r_v11")
    pit4r("9", 1, "B", (6, 172, 7, 173, 8, 174, 9),
          {"explanation": 170, "signatory": 171, "boxes": 174}, 382, [383, 384, 385], "pit4r_v9")
    pit4r("8", 0, "B", (6, 171, None, None, 7, 172, 8),
          {"explanation": 169, "signatory": 170, "regon": 174, "d03_first": True, "boxes": 174},
          386, [387, 388, 389], "pit4r_v8")
    pit4r_group_a()
    month_sheet()
