#!/usr/bin/env python3
"""Draws the PIT-36 (29) print form for the tax module's resources.

Writes the ten page templates of the drawn form ("911-...page" to
"920-...page", 129 x 63: a frame, the section titles and, at the place of
each slot, the number of its box with a short caption) and the two slot
tables: 921 for the drawn pages, 922 for the pre-printed form's blank pages
(79 wide).  Slots 1-531 are the boxes of the form, 532-546 the extra places
of the print (second and later choices of a box, values beside a box).  The
print (modules/tax/pit36/pit36_print_v29.cpp) writes the values at the slots.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vat7_forms import Page  # noqa: E402

OUT = "resources/qtax"
W, H, PW = 129, 63, 79
SLOTS = 546
FOOTER = "QUILLANER   PIT-36 (29)  %d/10"

# Items of a page:
#   ("T", text)                 a section title on a row of its own
#   ("a", box, caption)          an amount, mark or count in a cell
#   ("t", box, caption)          a text on a row of its own
#   ("s", box, caption)          a text on two rows of its own
#   ("n",)                       the next cells start a new row
#   ("J", drawn, blank)          the next item starts on that row (from 1) of
#                                the drawn form, of the pre-printed one
# Pins: {box: (row, column)} of the drawn form (921) and of the pre-printed
# one (922) that the layout must give a box (the sample places).


def amounts(first, captions):
    return [("a", first + i, c) for i, c in enumerate(captions)]


INCOME = ["przychód", "koszty", "dochód", "strata", "zaliczka"]
PAIR = ["podatnik", "małżonek"]


def pairs(first, captions):
    out = []
    for i, c in enumerate(captions):
        out.append(("a", first + 2 * i, c[:8] + " pod."))
        out.append(("a", first + 2 * i + 1, c[:8] + " małż."))
    return out


def months(first, count, caption):
    return [("a", first + i, "%s %d" % (caption, i + 1)) for i in range(count)]


PAGES = {}
PAGES[1] = [
    ("T", "PIT-36  ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU PODATKOWYM 2021"),
    ("a", 4, "Status"), ("a", 5, "Rok"),
    ("T", "Sposób opodatkowania (zaznaczyć jeden kwadrat)"),
    ("a", 6, "indywidualnie"), ("a", 535, "z małżonkiem"), ("a", 536, "wdowa/wdowiec"), ("a", 537, "dziecko"),
    ("n",), ("a", 7, "art. 29 ust.4 p."), ("a", 8, "art. 29 ust.4 m."),
    ("T", "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"),
    ("t", 9, "Urząd skarbowy"),
    ("a", 10, "złożenie"), ("a", 538, "korekta"), ("a", 11, "korekta art.81"), ("a", 539, "korekta inna"),
    ("T", "B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA"),
    ("T", "B.1. DANE PODATNIKA"),
    ("t", 12, "Nazwisko"), ("t", 13, "Pierwsze imię"), ("t", 14, "Data urodzenia"), ("t", 15, "Kraj"),
    ("t", 16, "Województwo"), ("t", 17, "Powiat"), ("t", 18, "Gmina"), ("t", 19, "Ulica"),
    ("t", 20, "Nr domu"), ("t", 21, "Nr lokalu"), ("t", 22, "Miejscowość"), ("t", 23, "Kod pocztowy"),
    ("T", "B.2. DANE MAŁŻONKA"),
    ("t", 24, "Nazwisko"), ("t", 25, "Pierwsze imię"), ("t", 26, "Data urodzenia"), ("t", 27, "Kraj"),
    ("t", 28, "Województwo"), ("t", 29, "Powiat"), ("t", 30, "Gmina"), ("t", 31, "Ulica"),
    ("t", 32, "Nr domu"), ("t", 33, "Nr lokalu"), ("t", 34, "Miejscowość"), ("t", 35, "Kod pocztowy"),
]
C_FLAGS = []
for k in range(10):
    C_FLAGS += [("a", 36 + 2 * k, "inf. %d pod." % (k + 1)), ("a", 37 + 2 * k, "inf. %d małż." % (k + 1))]
PAGES[2] = ([("T", "C. INFORMACJE DODATKOWE")] + C_FLAGS +
            [("a", 56, "inf. 11 pod."), ("a", 57, "inf. 11 małż."),
             ("a", 58, "inf. 12 pod."), ("a", 59, "inf. 12 małż."),
             ("t", 60, "Rok (podatnik)"), ("t", 540, "Rok (małżonek)"),
             ("T", "D. DOCHÓD ZWOLNIONY NA PODSTAWIE ART. 21 UST. 1 PKT 148 USTAWY")] +
            pairs(61, ["przychód", "dochód", "staż abs."]) +
            [("T", "E. DOCHODY / STRATY ZE ŹRÓDEŁ PRZYCHODÓW"), ("T", "E.1. DOCHODY / STRATY PODATNIKA")] +
            amounts(67, INCOME[:4]) + [("a", 71, "zaliczka")] + amounts(72, ["koszty 50%", "w tym 50%"]) +
            amounts(74, ["koszty", "dochód", "zaliczka"]) + amounts(77, INCOME) +
            amounts(82, ["przychód", "koszty", "dochód", "strata", "dochód zw."]) + [("a", 87, "zaliczka")] +
            amounts(88, INCOME) + amounts(93, ["przychód zw.", "dochód zw."]) + amounts(95, INCOME))
PAGES[3] = ([("T", "E.1. DOCHODY / STRATY PODATNIKA (ciąg dalszy)")] +
            amounts(100, INCOME) + amounts(105, ["przychód", "koszty"]) + amounts(107, INCOME[:4]) +
            amounts(111, ["przychód", "koszty"]) + amounts(113, ["dochód", "strata"]) +
            amounts(115, ["przychód", "koszty", "dochód", "strata"]) + amounts(119, INCOME) +
            [("a", 124, "zaliczka zagr.")] + amounts(125, ["przychód", "koszty", "dochód", "zaliczka"]) +
            [("T", "E.2. DOCHODY / STRATY MAŁŻONKA")] +
            amounts(129, INCOME) + amounts(134, ["koszty 50%", "w tym 50%"]) + amounts(136, ["koszty", "dochód"]) +
            [("a", 138, "zaliczka")] + amounts(139, INCOME) +
            amounts(144, ["przychód", "koszty", "dochód", "strata", "dochód zw.", "zaliczka"]) +
            amounts(150, INCOME) + amounts(155, ["przychód zw.", "dochód zw."]) + amounts(157, INCOME) +
            amounts(162, INCOME) + amounts(167, ["przychód", "koszty"]) + amounts(169, INCOME[:4]) +
            amounts(173, INCOME[:4]) + amounts(177, INCOME[:4]) + amounts(181, INCOME) +
            [("a", 186, "zaliczka zagr.")] + amounts(187, ["przychód", "koszty", "dochód", "zaliczka"]) +
            [("T", "E.3. DOCHODY MAŁOLETNICH DZIECI")] + pairs(191, ["przychód", "dochód"]))
PAGES[4] = ([("T", "F. ODLICZENIE DOCHODÓW ZWOLNIONYCH, STRAT I SKŁADEK NA UBEZPIECZENIA SPOŁECZNE")] +
            pairs(195, ["dochód zw.", "dochód zw. 2"]) + [("t", 199, "Nazwa państwa")] +
            pairs(200, ["strata 1", "strata 2", "składki 1", "składki 2"]) +
            pairs(208, ["składki zagr.", "składki 3", "składki 4"]) +
            [("T", "G. ODLICZENIA OD DOCHODU")] +
            pairs(214, ["odliczenia", "ulga IKZE", "razem"]) +
            [("T", "H. PODSTAWA OBLICZENIA PODATKU"), ("T", "H.1. DOCHÓD PO ODLICZENIACH")] +
            pairs(220, ["ulga B+R", "ulga IP Box", "robotyzacja", "ulga konsol.", "ulga prototyp",
                        "ulga dla mł.", "ulga 2+", "dochód"]))
PAGES[5] = ([("T", "H.2. - H.4. ZMIANA PODSTAWY LUB STRATY Z TYTUŁU ULGI NA ZŁE DŁUGI")] +
            pairs(236, ["zmniejszenie", "zwiększenie", "zmn. straty", "zwięk. straty", "korekta"]) +
            pairs(246, ["zwiększenie", "zmniejszenie", "zwięk. str.", "zmn. straty", "dodanie"]) +
            pairs(256, ["zwięk. str.", "zmn. straty", "zwiększenie", "zmniejszenie", "odjęcie"]))
PAGES[6] = ([("T", "H.5. - H.6. PODSTAWA OBLICZENIA PODATKU")] +
            pairs(266, ["podstawa", "zmniejszenie", "strata", "zwiększenie", "zmniejszenie", "strata",
                        "dochód"]) +
            [("J", 36, 51), ("T", "I. OBLICZENIE PODATKU")] +
            amounts(280, ["dochód razem", "zagraniczne p.", "zagraniczne m."]) +
            [("a", 283, "podstawa"), ("a", 284, "podatek"), ("s", 285, "Tytuł doliczenia")] +
            amounts(286, ["doliczenie", "pod. zagr. p.", "pod. zagr. m."]) + [("a", 289, "podatek")])
PAGES[7] = ([("T", "J. ODLICZENIA OD PODATKU")] +
            pairs(290, ["składka zdr.", "ulgi"]) + amounts(294, ["podatek po odl.", "ulga"]) +
            [("T", "K. PODATEK NALEŻNY")] + amounts(296, ["podatek należ.", "zaliczki", "do zapłaty", "nadpłata"]) +
            [("T", "L. ZALICZKI I ICH LICZBY MIESIĘCZNE")] +
            months(300, 6, "mies.") + months(306, 18, "mies.") + months(324, 6, "mies.") +
            months(330, 22, "mies.") + months(352, 6, "mies. m.") + months(358, 18, "mies. m.") +
            months(376, 6, "mies. m.") + months(382, 15, "mies. m."))
PAGES[8] = (months(397, 7, "mies. m.") +
            [("T", "M. KWOTA ZWROTU Z TYTUŁU ULGI NA DZIECI")] +
            pairs(404, ["ulga dzieci", "zwrot"]) + amounts(408, ["kwota zwrotu"]) +
            [("T", "N. PODATEK DO ZAPŁATY / NADPŁATA")] +
            amounts(409, ["podatek", "zaliczki", "odsetki p.", "odsetki m."]) +
            amounts(413, ["ryczałt p.", "ryczałt m.", "zwrot p.", "zwrot m.", "podatek p.", "podatek m."]) +
            amounts(419, ["różnica", "wdowiec", "do zapłaty", "nadpłata", "zwrot", "razem"]) +
            [("T", "O. - P.1. ZRYCZAŁTOWANY PODATEK I ODSETKI")] +
            months(425, 12, "mies.") + months(437, 12, "mies. m.") + months(449, 12, "mies."))
PAGES[9] = ([("T", "P.2. - Q. ZALICZKI NALEŻNE")] +
            months(461, 12, "mies. m.") + months(473, 12, "mies.") + months(485, 12, "mies. m.") +
            [("T", "R. DOCHODY ART. 45 UST. 3C"), ("a", 497, "kwota"),
             ("T", "S. WNIOSEK O PRZEKAZANIE 1% PODATKU NALEŻNEGO"),
             ("t", 498, "Numer KRS"), ("a", 499, "Kwota"), ("n",), ("t", 500, "Cel szczegółowy"),
             ("a", 501, "zgoda na dane"),
             ("T", "T. INFORMACJE UZUPEŁNIAJĄCE"), ("t", 502, "Informacje"),
             ("T", "U. INFORMACJA O ZAŁĄCZNIKACH")] +
            amounts(503, ["PIT/B", "PIT/BR", "PIT/IP", "PIT/M", "PIT/O", "PIT/D", "PIT/ZG", "PIT/DS",
                          "PIT/WZ", "PIT/ZGD", "PIT/WZR", "PIT/Z", "PIT/UZ", "PIT/IFT", "PIT/2K", "PIT/OP",
                          "PIT/WA"]) +
            [("n",), ("a", 520, "pełnomocnik tak"), ("a", 541, "pełnomocnik nie"), ("n",),
             ("a", 521, "zgoda 1"), ("a", 542, "zgoda 2"), ("a", 543, "zgoda 3"),
             ("s", 522, "Adres pełnomocnika")])
PAGES[10] = ([("T", "V. RACHUNEK DO ZWROTU NADPŁATY"),
              ("a", 523, "rachunek pod."), ("a", 544, "rachunek małż."),
              ("t", 524, "Posiadacz rachunku"), ("t", 525, "Nazwa banku"), ("t", 526, "Kod SWIFT"),
              ("t", 527, "Numer rachunku"), ("t", 545, "Kod kraju"),
              ("T", "W. KARTA DUŻEJ RODZINY"),
              ("a", 528, "karta pod."), ("a", 546, "karta małż."),
              ("T", "X. OŚWIADCZENIE I PODPISY"),
              ("t", 529, "Podpis podatnika"), ("t", 530, "Podpis małżonka"),
              ("s", 531, "Pełnomocnik")])

# The sample places the slot tables keep.
PIN_DRAWN = {283: (37, 117)}
PIN_BLANK = {283: (53, 66)}


class Layout:
    """Places the boxes of one page: cells of a row, texts on rows of their own."""

    def __init__(self, page, slots, width, pins, first_row):
        self.page, self.slots, self.pins = page, slots, pins
        self.drawn = page is not None
        self.cells = 4 if width == W else 2
        self.cw = 32 if width == W else 40
        self.value = 21 if width == W else 26
        self.text_col = 40 if width == W else 4
        self.row, self.cell = first_row, 0
        self.last = H - 2 if width == W else H

    def slot(self, n, row, col):
        assert 1 <= n <= SLOTS and n not in self.slots, n
        assert row <= self.last, (n, row)
        self.slots[n] = (row, col)

    def newline(self):
        if self.cell:
            self.row += 1
            self.cell = 0


    def item(self, it):
        kind = it[0]
        p = self.page
        if kind == "n":
            self.newline()
        elif kind == "J":
            self.newline()
            row = it[1] if self.drawn else it[2]
            assert row >= self.row, (it, self.row)
            self.row = row
        elif kind == "T":
            self.newline()
            if p:
                p.put(self.row, 2, it[1])
            self.row += 1
        elif kind in "ts":
            _, box, caption = it
            self.newline()
            if p:
                p.put(self.row, 2, "%d. %s:" % (box, caption))
            self.slot(box, self.row, self.text_col)
            self.row += 2 if kind == "s" else 1
        else:
            _, box, caption = it
            x = 1 + self.cell * self.cw
            if p:
                p.put(self.row, x + 1, "%d." % box)
                p.put(self.row, x + 6, caption[:14])
            self.slot(box, self.row, x + self.value - 1)
            self.cell += 1
            if self.cell == self.cells:
                self.newline()


def heading(page, slots, drawn):
    """Slots 1-3 of page 1: the identifiers under their labels, the document number."""
    if drawn:
        page.put(2, 2, "1.")
        page.put(2, 6, "Identyfikator podatkowy NIP podatnika")
        page.put(4, 2, "2.")
        page.put(4, 6, "Identyfikator podatkowy NIP/numer PESEL małżonka")
        page.put(2, 70, "3. Nr dokumentu")
        slots[1], slots[2], slots[3] = (2, 49), (4, 57), (3, 70)
        return 6
    slots[1], slots[2], slots[3] = (2, 12), (4, 12), (6, 12)
    return 8


def draw(drawn):
    width = W if drawn else PW
    slots, pages = {}, {}
    for n in range(1, 11):
        page = Page(W, H) if drawn else None
        first = 2
        if n == 1:
            first = heading(page, slots, drawn)
        lay = Layout(page, slots, width, PIN_DRAWN if drawn else PIN_BLANK, first)
        for it in PAGES[n]:
            lay.item(it)
        if page:
            page.put(1, 0, "+" + "-" * (W - 2) + "+")
            for r in range(2, H - 1):
                page.put(r, 0, "|")
                page.put(r, W - 1, "|")
            page.put(H - 1, 0, "+" + "-" * (W - 2) + "+")
            # Page 10 keeps the footer's end with one blank less before its number.
            page.put(H, 100, FOOTER % n if n < 10 else FOOTER.replace("  %d", " %d") % n)
            pages[n] = page
    for box, place in (PIN_DRAWN if drawn else PIN_BLANK).items():
        assert slots[box] == place, (box, slots[box], place)
    return slots, pages


def slots_text(slots, title):
    lines = ["# %s" % title, "slots %d" % SLOTS]
    for n in sorted(slots):
        lines.append("%d %d %d" % (n, slots[n][0], slots[n][1]))
    return "\n".join(lines) + "\n"


def write(name, text):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    slots, pages = draw(True)
    for n, page in pages.items():
        write("%d-pit36_v29_page%d.page" % (910 + n, n), page.text())
    write("921-pit36_v29_slots.slots",
          slots_text(slots, "PIT-36 (29), drawn form: slot row (from 1) and column (from 0)"))
    blank, _ = draw(False)
    write("922-pit36_v29_preprinted_slots.slots",
          slots_text(blank, "PIT-36 (29), pre-printed form: slot row (from 1) and column (from 0)"))


if __name__ == "__main__":
    main()
