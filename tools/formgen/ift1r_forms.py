#!/usr/bin/env python3
"""Draws the IFT-1R print forms for the records module's resources.

Writes, for each print layout of the IFT-1R variants, the page templates
(text of 129 x 63: a frame, the section titles and, at the place of each slot, the
number of its box with a short caption; a Polish set and an English one),
the slot table of the drawn pages and, for the two-page forms up to 2023,
the slot table of the pre-printed form (79 wide, no template):

  layout   years       slots  pre-printed  Polish pages  English pages
  L2018    2018        219    220          221-222       223-224
  L2019    2019        251    252          253-254       255-256
  L2020    2020-2023   295    296          297-298       299-300
  L2024    from 2024   225    -            226-232       233-239

Slot n holds box n of the form (the printer, modules/records/declarations/
ift1r/ift1r_print.cpp, writes its values at the slots).

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vat7_forms import Page  # noqa: E402

OUT = "resources/qrec"
W, H, PW = 129, 63, 79

# Items of a page:
#   ("T", polish, english)          a section title on a row of its own
#   ("a", box, polish, english)     an amount in a cell (four cells a row)
#   ("x", box, polish, english)     a mark "[ ]" in a cell
#   ("t", box, polish, english)     a text on a row of its own
#   ("s", box, polish, english)     a text on two rows of its own
#   ("n",)                          the next cells start a new row


class Layout:
    def __init__(self, page, slots, width, english, first_row):
        self.page, self.slots, self.english = page, slots, english
        self.cells = 4 if width == W else 2
        self.cw = 31 if width == W else 39
        self.text_col = 54 if width == W else 30
        self.row, self.cell = first_row, 0
        self.last = H - 2 if width == W else H

    def slot(self, n, row, col):
        assert n not in self.slots, n
        assert row <= self.last, (n, row)
        self.slots[n] = (row, col)

    def newline(self):
        if self.cell:
            self.row += 1
            self.cell = 0

    def caption(self, it):
        return it[3] if self.english else it[2]

    def item(self, it):
        kind, p = it[0], self.page
        if kind == "n":
            self.newline()
        elif kind == "T":
            self.newline()
            if p:
                p.put(self.row, 2, it[2] if self.english else it[1])
            self.row += 1
        elif kind in "ts":
            self.newline()
            if p:
                p.put(self.row, 2, "%d. %s:" % (it[1], self.caption(it)))
            self.slot(it[1], self.row, self.text_col)
            self.row += 2 if kind == "s" else 1
        else:
            x = 1 + self.cell * self.cw
            if p:
                p.put(self.row, x + 1, "%d." % it[1])
                if kind == "x":
                    p.put(self.row, x + 6, "[ ] " + self.caption(it)[:2 * self.cw - 11])
                else:
                    p.put(self.row, x + 6, self.caption(it)[:11])
            self.slot(it[1], self.row, x + 7 if kind == "x" else x + self.cw - 13)
            # A mark takes two cells: its caption is long.
            self.cell += 2 if kind == "x" else 1
            if self.cell >= self.cells:
                self.newline()


def draw(pages, width, english, footer):
    """The pages drawn (or only placed, for the pre-printed form) and the slots."""
    slots, drawn = {}, []
    for n, items in enumerate(pages, 1):
        page = Page(W, H) if width == W else None
        lay = Layout(page, slots, width, english, 2)
        for it in items:
            lay.item(it)
        if page:
            page.frame(H - 1)
            page.put(H, 90, footer % n)
            drawn.append(page)
    return slots, drawn


def slots_text(slots, count, title):
    lines = ["# %s" % title, "slots %d" % count]
    for n in sorted(slots):
        assert n <= count, n
        lines.append("%d %d %d" % (n, slots[n][0], slots[n][1]))
    return "\n".join(lines) + "\n"


def template(page):
    """A page template: the page's lines (the first, "page W H", left out)."""
    return page.text().split("\n", 1)[1]


def write(name, text):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(text)


TITLE = ("IFT-1R  INFORMACJA O WYSOKOŚCI PRZYCHODU (DOCHODU) UZYSKANEGO PRZEZ OSOBY FIZYCZNE "
         "NIEMAJĄCE MIEJSCA ZAMIESZKANIA W POLSCE",
         "IFT-1R  INFORMATION ON THE INCOME OF INDIVIDUALS NOT RESIDENT IN POLAND")


def heading(periods=True):
    out = [("T",) + TITLE,
           ("t", 1, "Identyfikator podatkowy NIP płatnika", "Payer's tax identification number NIP"),
           ("t", 2, "Nr dokumentu", "Document number")]
    if periods:
        out += [("t", 4, "Okres od", "Period from"), ("t", 5, "Okres do", "Period to")]
    return out


def payer(marks, payer_marks, related, post_office):
    out = [("T", "A. MIEJSCE I CEL SKŁADANIA INFORMACJI", "A. PLACE AND PURPOSE OF FILING"),
           ("t", 6, "Urząd skarbowy", "Tax office"),
           ("x", marks[0], "złożenie informacji", "information"),
           ("x", marks[1], "korekta informacji", "correction"), ("n",),
           ("T", "B. DANE PŁATNIKA", "B. PAYER"),
           ("x", payer_marks[0], "niebędący osobą fizyczną", "not a natural person"),
           ("x", payer_marks[1], "osoba fizyczna", "natural person"), ("n",),
           ("s", 9, "Nazwa pełna / nazwisko, imię, data urodzenia", "Full name / surname, first name, birth date")]
    first = 10
    if related:
        out += [("x", related[0], "podmioty powiązane", "related parties"),
                ("x", related[1], "podmioty niepowiązane", "not related parties"), ("n",)]
        first = 11
    names = [("Kraj", "Country"), ("Województwo", "Province"), ("Powiat", "County"), ("Gmina", "Commune"),
             ("Ulica", "Street"), ("Nr domu", "House number"), ("Nr lokalu", "Flat number"),
             ("Miejscowość", "Town"), ("Kod pocztowy", "Postal code")]
    if post_office:
        names.append(("Poczta", "Post office"))
    out.append(("T", "B.1 ADRES SIEDZIBY / ZAMIESZKANIA", "B.1 ADDRESS OF THE SEAT / RESIDENCE"))
    out += [("t", first + i, pl, en) for i, (pl, en) in enumerate(names)]
    return out


def person(c):
    names = [("Nazwisko", "Surname"), ("Imię", "First name"), ("Imię ojca", "Father's name"),
             ("Imię matki", "Mother's name"), ("Data urodzenia", "Date of birth"),
             ("Miejsce urodzenia", "Place of birth"), ("Numer identyfikacyjny", "Identification number"),
             ("Rodzaj numeru identyfikacyjnego", "Kind of identification number"),
             ("Kraj wydania numeru", "Country of issue")]
    address = [("Kraj", "Country"), ("Miejscowość", "Town"), ("Kod pocztowy", "Postal code"), ("Ulica", "Street"),
               ("Nr domu", "House number"), ("Nr lokalu", "Flat number")]
    out = [("T", "C. DANE IDENTYFIKACYJNE PODATNIKA", "C. TAXPAYER'S IDENTIFICATION")]
    out += [("t", c + 20 + i, pl, en) for i, (pl, en) in enumerate(names)]
    out.append(("T", "C.1 ADRES ZAMIESZKANIA", "C.1 ADDRESS OF RESIDENCE"))
    out += [("t", c + 29 + i, pl, en) for i, (pl, en) in enumerate(address)]
    return out


LINE = [("stawka %", "rate %"), ("zwolniony", "exempt"), ("do opodatk.", "taxable"), ("podatek", "tax"),
        ("art. 41", "art. 41")]
D_ORDER = [1, 2, 0, 3]   # section D: exempt, taxable, rate, tax


def d_line(first, title, english_title, order=D_ORDER):
    out = [("T", title, english_title)]
    for i, k in enumerate(order):
        out.append(("a", first + i, LINE[k][0], LINE[k][1]))
    return out + [("n",)]


D_TITLES = [("D.1 Dochody z żeglugi morskiej, śródlądowej i transportu lotniczego", "D.1 Sea, inland and air transport"),
            ("D.2 Dywidendy", "D.2 Dividends"), ("D.3 Odsetki", "D.3 Interest"),
            ("D.4 Należności licencyjne", "D.4 Royalties"),
            ("D.5 Dochód z wykonywania wolnych zawodów", "D.5 Independent personal services"),
            ("D.6 Wynagrodzenie dyrektorów", "D.6 Directors' fees"),
            ("D.7 Dochód z działalności artystycznej lub sportowej", "D.7 Artistes and sportsmen"),
            ("D.8 Emerytury, renty i inne podobne świadczenia", "D.8 Pensions and similar payments"),
            ("D.9 Inne dochody", "D.9 Other income"),
            ("D.10 Przychód określony zgodnie z art. 29-30a ustawy", "D.10 Income under art. 29-30a")]


def closing(first, contact):
    out = [("T", "E. DATY", "E. DATES"),
           ("t", first, "Data złożenia wniosku przez podatnika", "Date of the taxpayer's request"),
           ("t", first + 1, "Data przekazania informacji podatnikowi", "Date the information was handed over"),
           ("T", "F. DANE OSOBY SPORZĄDZAJĄCEJ INFORMACJĘ", "F. PERSON WHO PREPARED THE INFORMATION"),
           ("t", first + 2, "Imię", "First name"), ("t", first + 3, "Nazwisko", "Surname"),
           ("t", first + 4, "Data wypełnienia", "Date of filling"),
           ("s", first + 5, "Osoba odpowiedzialna za informację", "Person responsible for the information"),
           ("t", first + 6, "Osoba reprezentująca płatnika", "Person representing the payer")]
    if contact:
        out += [("t", first + 7, "Telefon kontaktowy", "Contact phone"), ("t", first + 8, "E-mail", "E-mail")]
    return out


def two_pages(c, post_office, three_rates):
    page1 = heading() + payer((7, 82), (8, 83), None, post_office) + person(c)
    page2 = [("T", "D. DOCHODY (PRZYCHODY) I ZRYCZAŁTOWANY PODATEK", "D. INCOME AND LUMP-SUM TAX")]
    for k, (pl, en) in enumerate(D_TITLES):
        page2 += d_line(c + 35 + 4 * k, pl, en)
    if three_rates:
        page2 += d_line(100, "D.10 druga stawka", "D.10 second rate")
        page2 += d_line(104, "D.10 trzecia stawka", "D.10 third rate")
    return [page1, page2 + closing(c + 75, False)]


SECTIONS = [("E", "Dochody z żeglugi morskiej i transportu lotniczego", "Sea and air transport", False),
            ("F", "Dywidendy", "Dividends", False), ("G", "Odsetki", "Interest", False),
            ("H", "Należności licencyjne", "Royalties", False),
            ("I", "Dochód z wykonywania wolnych zawodów", "Independent personal services", False),
            ("J", "Wynagrodzenie dyrektorów", "Directors' fees", False),
            ("K", "Dochód z działalności artystycznej lub sportowej", "Artistes and sportsmen", False),
            ("L", "Emerytury, renty i inne podobne świadczenia", "Pensions and similar payments", False),
            ("M", "Inne dochody", "Other income", False),
            ("N", "Przychody z umów powyżej 200 zł (art. 29 ust. 1)", "Contracts above PLN 200 (art. 29 sec. 1)", True),
            ("O", "Przychody z umów do 200 zł", "Contracts up to PLN 200", False),
            ("P", "Przychody z art. 30a", "Income under art. 30a", True)]


def seven_pages():
    sums = [("T", "D. ZESTAWIENIE DOCHODÓW I PODATKU", "D. SUMMARY OF INCOME AND TAX")]
    box = 35
    for letter, pl, en, art41 in SECTIONS:
        sums.append(("T", "%s. %s" % (letter, pl), "%s. %s" % (letter, en)))
        for k in [1, 2, 3] + ([4] if art41 else []):
            sums.append(("a", box, LINE[k][0], LINE[k][1]))
            box += 1
        sums.append(("n",))
    assert box == 73
    lines, box = [], 100
    for letter, pl, en, art41 in SECTIONS:
        for n in (1, 2):
            title = ("%s. %s - wiersz %d" % (letter, pl, n), "%s. %s - line %d" % (letter, en, n))
            order = [0, 1, 2, 3] + ([4] if art41 else [])
            lines.append(d_line(box, title[0], title[1], order))
            box += len(order)
    assert box == 200
    # The lines by page: E on page 2; F, G and H's first on 3; H's second,
    # I and J on 4; K, L and M's first on 5; M's second, N and O on 6; P on 7.
    cut = [0, 2, 7, 12, 17, 22, 24]
    page = [sum(lines[cut[i]:cut[i + 1]], []) for i in range(6)]
    p1 = heading() + payer((7, 200), (8, 201), (10, 202), False) + person(0)
    p2 = sums + page[0]
    return [p1, p2, page[1], page[2], page[3], page[4], page[5] + closing(73, True)]


LAYOUTS = [
    # name, first id, slot count, pages, footer, pre-printed
    ("ift1r_v14", 219, 83, two_pages(0, True, False), "QuillanerWIN   IFT-1R (14)   %d/2", True),
    ("ift1r_v15", 251, 83, two_pages(-1, False, False), "QuillanerWIN   IFT-1R (15)   %d/2", True),
    ("ift1r_v16", 295, 107, two_pages(-1, False, True), "QuillanerWIN   IFT-1R (16)   %d/2", True),
]


def main():
    for name, first, count, pages, footer, _ in LAYOUTS:
        slots, drawn = draw(pages, W, False, footer)
        write("%d-%s_slots.slots" % (first, name), slots_text(slots, count, "%s, drawn form: slot row (from 1) "
                                                                        "and column (from 0)" % name))
        blank, _ = draw(pages, PW, False, footer)
        write("%d-%s_preprinted_slots.slots" % (first + 1, name),
              slots_text(blank, count, "%s, pre-printed form: slot row (from 1) and column (from 0)" % name))
        for i, page in enumerate(drawn):
            write("%d-%s_page%d.txt" % (first + 2 + i, name, i + 1), template(page))
        english_slots, english = draw(pages, W, True, footer)
        assert english_slots == slots
        for i, page in enumerate(english):
            write("%d-%s_page%d_en.txt" % (first + 4 + i, name, i + 1), template(page))
    pages = seven_pages()
    footer = "QuillanerWIN   IFT-1R (17)   %d/7"
    slots, drawn = draw(pages, W, False, footer)
    write("225-ift1r_v17_slots.slots", slots_text(slots, 202, "ift1r_v17: slot row (from 1) and column (from 0)"))
    for i, page in enumerate(drawn):
        write("%d-ift1r_v17_page%d.txt" % (226 + i, i + 1), template(page))
    english_slots, english = draw(pages, W, True, footer)
    assert english_slots == slots
    for i, page in enumerate(english):
        write("%d-ift1r_v17_page%d_en.txt" % (233 + i, i + 1), template(page))


if __name__ == "__main__":
    main()
