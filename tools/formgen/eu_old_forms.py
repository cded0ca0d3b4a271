#!/usr/bin/env python3
"""Draws the older printed forms of the VAT module's EU returns (125 columns).

It writes into resources/qvat (numbers 3030-3049): for each sheet of two
pages one template (page 1 on lines 1-72, page 2 on lines 73-144) and one
slot table (the same slot numbers on every sheet, see SLOTS below):
  - VAT-UE before 2010 and its attachment VAT-UE/A, /B;
  - VAT-UE from 2010 to June 2013 and from July 2013 to 2016, their
    attachments VAT-UE/A, /B, /C;
  - VAT-UEK from 2010 to June 2013 and from July 2013 to 2016;
  - VAT-27 of 2015-2016.
The sheets with one period box (before 2010) have two lines more (145,
146): the box's label line for a quarter and for a month.

It prints the row blocks of every sheet (page, kind, first line, rows): the
prints' descriptor tables (modules/vat/eu/vat_ue_print_old.cpp,
vat27_print_v1.cpp) hold them.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from eu_forms import OUT, write_slots  # noqa: E402

W = 125
H = 72

# Slot numbers shared by the older sheets.
SLOTS = dict(nip=1, doc=2, quarter=3, month=4, year=5, office=6, legal=7, person=8, name=9, ident=10,
             country=11, province=12, county=13, commune=14, street=15, house=16, flat=17, town=18,
             postcode=19, post=20, copy=21, copies=22, copies_a=23, copies_b=24, copies_c=25,
             first_name=26, surname=27, phone=28, date=29, purpose1=30, purpose2=31, goods_total=32,
             services_total=33, period_word=34, page=35, nip2=36)
SLOT_COUNT = 36


def put(s, col, text):
    s = list(s)
    for i, ch in enumerate(text):
        if 0 <= col - 1 + i < len(s):
            s[col - 1 + i] = ch
    return "".join(s)


def line(cells=(), cuts=()):
    s = "|" + " " * (W - 2) + "|"
    for c in cuts:
        s = put(s, c, "|")
    for col, text in cells:
        s = put(s, col, text)
    return s


def rule(cuts=()):
    s = "+" + "-" * (W - 2) + "+"
    for c in cuts:
        s = put(s, c, "+")
    return s


class Sheet:
    def __init__(self, name, form):
        self.name = name
        self.form = form
        self.pages = [[], []]
        self.slots = {}
        self.blocks = []
        self.page = 1
        self.extra = []  # lines after both pages: the period labels

    def add(self, text):
        self.pages[self.page - 1].append(text)
        return len(self.pages[self.page - 1])

    def slot(self, key, col, row=None):
        self.slots[SLOTS[key]] = (row or len(self.pages[self.page - 1]), col)

    def block(self, kind, rows, row_lines):
        first = len(self.pages[self.page - 1]) + 1
        for _ in range(rows):
            for l in row_lines:
                self.add(l)
        self.blocks.append((self.page, kind, first, rows))

    def write(self, number, tname, sname):
        lines = []
        for p in self.pages:
            assert len(p) <= H, (self.name, len(p))
            lines += [l.rstrip() for l in p] + [""] * (H - len(p))
        lines += [l.rstrip() for l in self.extra]
        for n, l in enumerate(lines):
            assert len(l) <= W and "\t" not in l, (self.name, n)
        with open(os.path.join(OUT, tname), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        write_slots(sname, self.name, SLOT_COUNT, self.slots)
        print(self.name)
        for b in self.blocks:
            print("   page %d kind %s line %d rows %d" % b)


UE_CUTS = (8, 18, 62, 80)
UE_HEAD = [(3, "Lp."), (10, "a. Kod"), (20, "b. Numer identyfikacyjny VAT kontrahenta"),
           (64, "c. Kwota w zł"), (82, "d. Transakcje trójstronne (zaznaczyć X)")]
UES_HEAD = UE_HEAD[:4]
UEK_CUTS = (8, 24, 34, 62, 80)
UEK_HEAD = [(3, "Lp."), (10, "Korekta"), (26, "a. Kod"), (36, "b. Numer VAT kontrahenta"),
            (64, "c. Kwota w zł"), (82, "d. Transakcje trójstronne (zaznaczyć X)")]
UEKS_HEAD = UEK_HEAD[:5]
V27_CUTS = (8, 14, 84, 100)
V27_HEAD = [(3, "Lp."), (9, "Zm."), (16, "a. Nazwa nabywcy"), (86, "b. NIP nabywcy"), (102, "c. Łączna wartość")]


def part(s, title, kind, rows, family, mark=True):
    if not s.pages[s.page - 1][-1].startswith("+"):
        s.add(rule())
    s.add(line([(3, title)]))
    if family == "ue":
        cuts = UE_CUTS if mark else UE_CUTS[:3]
        s.add(rule(cuts))
        s.add(line(UE_HEAD if mark else UES_HEAD, cuts))
        s.add(rule(cuts))
        s.block(kind, rows, [line((), cuts)])
    elif family == "uek":
        cuts = UEK_CUTS if mark else UEK_CUTS[:4]
        s.add(rule(cuts))
        s.add(line(UEK_HEAD if mark else UEKS_HEAD, cuts))
        s.add(rule(cuts))
        s.block(kind, rows, [line([(10, "przed korektą")], cuts), line([(10, "po korekcie")], cuts)])
    else:
        s.add(rule(V27_CUTS))
        s.add(line(V27_HEAD, V27_CUTS))
        s.add(rule(V27_CUTS))
        s.block(kind, rows, [line((), V27_CUTS), line((), V27_CUTS)])
    s.add(rule())


def heading(s, title, subtitle, one_period_box=False, copy=False, copies=False, ident=False, address=False,
            purpose=False, reg_on_name=False):
    s.add(rule((60, 100)))
    s.add(line([(3, "1. Identyfikator podatkowy NIP podatnika"), (62, "2. Nr dokumentu"), (102, "3. Status")],
               (60, 100)))
    s.add(line((), (60, 100)))
    s.slot("nip", 5)
    s.slot("doc", 63)
    s.add(rule((60, 100)))
    s.add(line([(3, s.form), (22, title)]))
    s.add(line([(22, subtitle)]))
    if one_period_box:
        s.add(line([(40, "4. Kwartał / Miesiąc"), (70, "5. Rok")]))
        assert len(s.pages[0]) == 7  # the label line the text print replaces
        s.extra = [line([(40, "4. Kwartał"), (70, "5. Rok")]), line([(40, "4. Miesiąc"), (70, "5. Rok")])]
        s.add(line([(40, "[    ]"), (70, "[      ]")]))
        s.slot("month", 42)
        s.slot("year", 72)
    else:
        s.add(line([(30, "4. Kwartał"), (50, "5. Miesiąc"), (70, "6. Rok")]))
        s.add(line([(30, "[    ]"), (50, "[    ]"), (70, "[      ]")]))
        s.slot("quarter", 32)
        s.slot("month", 52)
        s.slot("year", 72)
    if copy or copies:
        cells = [(3, "Nr kolejny egzemplarza:")]
        if copies:
            cells.append((40, "Liczba egzemplarzy:"))
        s.add(line(cells))
        s.slot("copy", 28)
        if copies:
            s.slot("copies", 61)
    s.add(rule())
    if not copy or copies:
        s.add(line([(3, "A. MIEJSCE I CEL SKŁADANIA INFORMACJI" if purpose else "A. MIEJSCE SKŁADANIA INFORMACJI")]))
        s.add(line([(3, "Urząd skarbowy, do którego adresowana jest informacja")]))
        s.add(line())
        s.slot("office", 5)
        if purpose:
            s.add(line([(3, "Cel złożenia formularza:"), (30, "[ ] 1. złożenie informacji"),
                        (60, "[ ] 2. korekta informacji")]))
            s.slot("purpose1", 31)
            s.slot("purpose2", 61)
        s.add(rule())
    s.add(line([(3, "B. DANE IDENTYFIKACYJNE PODATNIKA")]))
    if not copy or copies:
        s.add(line([(3, "Rodzaj podatnika:"), (22, "[ ] 1. podatnik niebędący osobą fizyczną"),
                    (70, "[ ] 2. osoba fizyczna")]))
        s.slot("legal", 23)
        s.slot("person", 71)
    s.add(line([(3, "Nazwa pełna" + (", REGON" if reg_on_name else "")
                 + " / Nazwisko, pierwsze imię, data urodzenia")]))
    s.add(line())
    s.slot("name", 5)
    s.add(line())
    s.add(line())
    if ident:
        s.add(line([(3, "Identyfikator REGON / numer PESEL")]))
        s.add(line())
        s.slot("ident", 5)
    if address:
        s.add(rule())
        s.add(line([(3, "ADRES SIEDZIBY / ADRES ZAMIESZKANIA")]))
        c1, c2, c3, c4 = (3, 33, 63, 93)
        s.add(line([(c1, "Kraj"), (c2, "Województwo"), (c3, "Powiat")], (31, 61)))
        s.add(line((), (31, 61)))
        s.slot("country", c1 + 1)
        s.slot("province", c2 + 1)
        s.slot("county", c3 + 1)
        s.add(line([(c1, "Gmina"), (c2, "Ulica"), (c3, "Nr domu"), (c4, "Nr lokalu")], (31, 61, 91)))
        s.add(line((), (31, 61, 91)))
        s.slot("commune", c1 + 1)
        s.slot("street", c2 + 1)
        s.slot("house", c3 + 1)
        s.slot("flat", c4 + 1)
        s.add(line([(c1, "Miejscowość"), (c2, "Kod pocztowy"), (c3, "Poczta")], (31, 61)))
        s.add(line((), (31, 61)))
        s.slot("town", c1 + 1)
        s.slot("postcode", c2 + 1)
        s.slot("post", c3 + 1)


def to_line(s, n):
    """Blank bordered lines up to line n of the current page."""
    while len(s.pages[s.page - 1]) < n:
        s.add(line())


def signature(s, at, counts=(), totals=False):
    """From line `at`: the attachment counts, the totals and the filer."""
    to_line(s, at - 1)
    s.add(rule())
    if counts:
        cells = [(3, "Liczba dołączonych załączników:")]
        col = 40
        for name in counts:
            cells.append((col, name))
            col += 28
        s.add(line(cells))
        col = 40
        for key in ("copies_a", "copies_b", "copies_c")[:len(counts)]:
            s.slot(key, col + len(counts[0]) + 2)
            col += 28
        s.add(rule())
    if totals:
        s.add(line([(3, "Razem dostawa towarów:"), (64, "Razem świadczenie usług:")]))
        s.slot("goods_total", 30)
        s.slot("services_total", 91)
        s.add(rule())
    s.add(line([(3, "PODPIS PODATNIKA LUB OSOBY REPREZENTUJĄCEJ PODATNIKA")]))
    s.add(line([(3, "Imię"), (64, "Nazwisko")], (62,)))
    s.add(line((), (62,)))
    s.slot("first_name", 5)
    s.slot("surname", 66)
    s.add(line([(3, "Telefon"), (44, "Data wypełnienia"), (86, "Podpis")], (42, 84)))
    s.add(line((), (42, 84)))
    s.slot("phone", 5)
    s.slot("date", 46)
    s.add(rule())
    s.add("POUCZENIE")
    s.add("Za podanie nieprawdy lub zatajenie prawdy grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym.")
    s.add("QUILLANER  %s  str." % s.form)
    s.slot("page", 28)


UE_TITLE = "INFORMACJA PODSUMOWUJĄCA O DOKONANYCH WEWNĄTRZWSPÓLNOTOWYCH DOSTAWACH"
UE_SUB = "I NABYCIACH TOWARÓW ORAZ ŚWIADCZENIU USŁUG"
C_TITLE = "C. INFORMACJA O WEWNĄTRZWSPÓLNOTOWYCH DOSTAWACH TOWARÓW"
D_TITLE = "D. INFORMACJA O WEWNĄTRZWSPÓLNOTOWYCH NABYCIACH TOWARÓW"
E_TITLE = "E. INFORMACJA O WEWNĄTRZWSPÓLNOTOWYM ŚWIADCZENIU USŁUG"
ATT = {"A": ("WEWNĄTRZWSPÓLNOTOWE DOSTAWY TOWARÓW", C_TITLE, "S"),
       "B": ("WEWNĄTRZWSPÓLNOTOWE NABYCIA TOWARÓW", D_TITLE, "Z"),
       "C": ("WEWNĄTRZWSPÓLNOTOWE ŚWIADCZENIE USŁUG", E_TITLE, "U")}


def page2(s):
    s.page = 2
    s.add(rule())
    s.add(line([(3, s.form), (40, "Identyfikator podatkowy NIP podatnika:")]))
    s.slot("nip2", 80)


def ue2004():
    s = Sheet("VAT-UE before 2010", "VAT-UE(1)")
    heading(s, "INFORMACJA PODSUMOWUJĄCA O DOKONANYCH WEWNĄTRZWSPÓLNOTOWYCH", "DOSTAWACH I NABYCIACH TOWARÓW",
            one_period_box=True, address=True)
    part(s, C_TITLE, "S", 10, "ue")
    to_line(s, 58)
    page2(s)
    part(s, C_TITLE + " (c.d.)", "S", 2, "ue")
    part(s, D_TITLE, "Z", 9, "ue")
    signature(s, 40, counts=("VAT-UE/A:", "VAT-UE/B:"))
    return s


def att2004(letter):
    name, title, kind = ATT[letter]
    s = Sheet("VAT-UE/%s before 2010" % letter, "VAT-UE/%s(1)" % letter)
    heading(s, name, "Załącznik do informacji VAT-UE", one_period_box=True, copy=True)
    part(s, title, kind, 21, "ue")
    page2(s)
    part(s, title + " (c.d.)", kind, 30, "ue")
    to_line(s, 45)
    s.add("QUILLANER  %s  str." % s.form)
    s.slot("page", 28)
    return s


def ue2010(late):
    s = Sheet("VAT-UE %s" % ("from July 2013" if late else "2010 to June 2013"), "VAT-UE(3)" if late else "VAT-UE(2)")
    heading(s, UE_TITLE, UE_SUB, ident=not late, address=not late, reg_on_name=late)
    part(s, C_TITLE, "S", 12 if late else 6, "ue")
    part(s, D_TITLE, "Z", 5 if late else 2, "ue")
    page2(s)
    part(s, D_TITLE + " (c.d.)", "Z", 7 if late else 4, "ue")
    part(s, E_TITLE, "U", 12 if late else 5, "ue", mark=False)
    signature(s, 58, counts=("VAT-UE/A:", "VAT-UE/B:", "VAT-UE/C:"))
    return s


def att2010(letter, late):
    name, title, kind = ATT[letter]
    s = Sheet("VAT-UE/%s %s" % (letter, "from July 2013" if late else "2010 to June 2013"),
              "VAT-UE/%s(%s)" % (letter, 3 if late else 2))
    heading(s, name, "Załącznik do informacji VAT-UE", copy=True, ident=not late, reg_on_name=late)
    part(s, title, kind, 21, "ue", mark=kind != "U")
    page2(s)
    part(s, title + " (c.d.)", kind, 31, "ue", mark=kind != "U")
    to_line(s, 45)
    s.add("QUILLANER  %s  str." % s.form)
    s.slot("page", 28)
    return s


def uek2010(late):
    s = Sheet("VAT-UEK %s" % ("from July 2013" if late else "2010 to June 2013"),
              "VAT-UEK(3)" if late else "VAT-UEK(2)")
    heading(s, "KOREKTA INFORMACJI PODSUMOWUJĄCEJ", UE_SUB, copies=True, ident=not late, address=not late,
            reg_on_name=late)
    rows = 6 if late else 4
    part(s, C_TITLE, "S", rows, "uek")
    if late:
        part(s, D_TITLE, "Z", 1, "uek")
    page2(s)
    part(s, D_TITLE + (" (c.d.)" if late else ""), "Z", 5 if late else 4, "uek")
    part(s, E_TITLE, "U", rows, "uek", mark=False)
    signature(s, 60)
    return s


def vat27():
    s = Sheet("VAT-27 of 2015-2016", "VAT-27(1)")
    heading(s, "INFORMACJA PODSUMOWUJĄCA W OBROCIE KRAJOWYM",
            "dla podatników dokonujących dostaw towarów lub świadczących usługi, dla których podatnikiem jest nabywca",
            copies=True, purpose=True, reg_on_name=True)
    part(s, "C. DOSTAWA TOWARÓW, DLA KTÓREJ PODATNIKIEM JEST NABYWCA (art. 17 ust. 1 pkt 7 ustawy)", "T", 16, "v27")
    page2(s)
    part(s, "C. DOSTAWA TOWARÓW, DLA KTÓREJ PODATNIKIEM JEST NABYWCA (c.d.)", "T", 12, "v27")
    part(s, "D. ŚWIADCZENIE USŁUG, DLA KTÓRYCH PODATNIKIEM JEST NABYWCA (art. 17 ust. 1 pkt 8 ustawy)", "8", 5,
         "v27")
    signature(s, 60, totals=True)
    return s


if __name__ == "__main__":
    n = 3030
    sheets = [("vat_ue_2004", ue2004()), ("vat_ue_a_2004", att2004("A")), ("vat_ue_b_2004", att2004("B")),
              ("vat_ue_2010", ue2010(False)), ("vat_ue_2013", ue2010(True))]
    for late in (False, True):
        for letter in "ABC":
            sheets.append(("vat_ue_%s_%s" % (letter.lower(), 2013 if late else 2010), att2010(letter, late)))
    sheets += [("vat_uek_2010", uek2010(False)), ("vat_uek_2013", uek2010(True)), ("vat27_2015", vat27())]
    for name, s in sheets:
        s.write(n, "%d-%s_form.txt" % (n, name), "%d-%s_slots.slots" % (n + 1, name))
        n += 2
