#!/usr/bin/env python3
"""Draws the PIT-36L print forms of variants 20 and 19 for the tax module.

For each variant it writes the six page templates of the drawn form
(129 x 63: a frame, the section titles, each box's number and caption at
its slot, the footer "QuillanerWIN  PIT-36L(nn)   p/6") and the slot table
(row from 1, column from 0 of each box's first value cell).  Variant 19
numbers every box from 72 on one higher than variant 20 and adds box 72
(the base before rounding); the second squares of boxes 6 and 7 and the
SWIFT part of the account box take the numbers after the form's last box.
The print (modules/tax/pit36l/pit36l_print.cpp) writes the values at the
slots.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vat7_forms import Page  # noqa: E402

OUT = "resources/qtax"
W, H = 129, 63
CELLS, CW, VALUE = 4, 32, 20

# Items: ("T", title) a section title on a row of its own; ("a", box,
# caption) an amount, mark or count in a cell; ("t", box, caption) a text on
# a row of its own; ("n",) the next cells start a new row.


def amounts(first, captions):
    return [("a", first + i, c) for i, c in enumerate(captions)]


def months(first, caption):
    return [("a", first + i, "%s %s" % (caption, m)) for i, m in enumerate(
        ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"][:6])]


def pages_v20():
    p = {}
    p[1] = [("T", "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), ("t", 5, "Urząd skarbowy"),
            ("a", 6, "złożenie"), ("a", 195, "korekta"), ("n",), ("a", 7, "art. 81"), ("a", 196, "art. 81b"),
            ("T", "B. DANE IDENTYFIKACYJNE PODATNIKA"),
            ("t", 8, "Nazwisko"), ("t", 9, "Pierwsze imię"), ("t", 10, "Data urodzenia"),
            ("T", "C. INFORMACJE DODATKOWE")] + amounts(11, [
                "art.44 ust.7a", "art.26ea", "art.14 ust.1j", "art.14b wybór", "art.14b rezygn.",
                "art.24a ust.5", "zal. kwartalne", "zal. uproszcz.", "APA-P", "art.21 pkt 63b"]) + [
            ("a", 21, "rok zwolnienia"),
            ("T", "D. PRZYCHODY ZWOLNIONE")] + amounts(22, [
                "powrót", "przychód", "rodziny 4+", "przychód", "seniorzy", "przychód"])
    p[2] = ([("T", "E. DOCHÓD / STRATA ZE ŹRÓDEŁ PRZYCHODÓW")] +
            amounts(28, ["przychód", "koszty", "dochód", "strata", "zaliczki"]) + [("n",)] +
            amounts(33, ["przychód rol.", "koszty rol.", "dochód rol.", "strata rol.", "zaliczki rol."]) +
            [("T", "F. ODLICZENIA OD DOCHODU"), ("t", 38, "Źródła straty")] +
            amounts(39, ["straty lat ub.", "składki społ.", "składki zdrow.", "PIT/O cz.B", "B+R", "prototyp",
                         "sprzedaż", "sport,kultura", "terminal", "robotyzacja", "dochód po odl."]) +
            [("T", "G.1. ZWIĘKSZENIA I ZMNIEJSZENIA")] +
            amounts(50, ["utrata ulg", "zwiększenia", "zmn. straty", "zmn. str.rol.", "strata dział.",
                         "strata rol."]) +
            [("T", "G.2. STRATA Z DZIAŁALNOŚCI GOSPODARCZEJ")] + amounts(56, ["zwiększenia", "strata po zw."]))
    p[3] = ([("T", "G.2. STRATA Z DZIAŁALNOŚCI GOSPODARCZEJ (ciąg dalszy)")] +
            amounts(58, ["zmniejszenia", "strata na l.n.", "zwiększenie p."]) +
            [("T", "G.3. STRATA Z DZIAŁÓW SPECJALNYCH")] +
            amounts(61, ["zwiększenia", "strata po zw.", "zmniejszenia", "strata na l.n.", "zwiększenie p."]) +
            [("T", "G.4. PODSTAWA OPODATKOWANIA"), ("a", 66, "podstawa"),
             ("T", "G.5. ZWIĘKSZENIA I ZMNIEJSZENIA PODSTAWY")] +
            amounts(67, ["zwiększenia", "zmniejszenia", "po zmianach", "zmn. lat ub.", "po odliczeniu"]) +
            [("T", "H. OBLICZENIE PODATKU"), ("a", 72, "podstawa"), ("a", 73, "podatek"),
             ("t", 74, "Tytuł doliczenia")] + amounts(75, ["doliczenie", "podatek zagr.", "podatek"]))
    p[4] = ([("T", "I. ODLICZENIA OD PODATKU"), ("a", 78, "PIT/O cz.C"),
             ("T", "J. PODATEK NALEŻNY")] +
            amounts(79, ["po odliczeniach", "należny", "zaliczki", "do dopłaty", "nadpłata"]) +
            [("T", "K. ZALICZKI I PODATEK ART.30G (miesiące I-VI)")] +
            [it for m in range(6) for it in (("a", 84 + m, "zal.należna %d" % (m + 1)),
                                             ("a", 90 + m, "30g należny %d" % (m + 1)),
                                             ("a", 96 + m, "30g zapł. %d" % (m + 1)),
                                             ("a", 102 + m, "zal.wpłac. %d" % (m + 1)))] +
            [("T", "K. ZALICZKI I PODATEK ART.30G (miesiące VII-XII i razem)")] +
            [it for m in range(6) for it in (("a", 108 + m, "zal.należna %d" % (m + 7)),
                                             ("a", 115 + m, "30g należny %d" % (m + 7)),
                                             ("a", 122 + m, "30g zapł. %d" % (m + 7)),
                                             ("a", 129 + m, "zal.wpłac. %d" % (m + 7)))] +
            [("a", 114, "razem zal."), ("a", 121, "razem 30g"), ("a", 128, "razem 30g zapł"), ("a", 135, "razem wpł.")] +
            [("T", "L. OBLICZENIE ZOBOWIĄZANIA")] +
            amounts(136, ["wpłaty", "30g - należny", "ryczałt", "art.30a", "zapł. za gr.", "różnica", "PIT/IP",
                          "art.21 ust.5c", "do zapłaty", "nadpłata"]))
    p[5] = ([("T", "M. RYCZAŁT OD DOCHODU ART.44 UST.1B")] + amounts(146, ["mies. %d" % m for m in range(1, 13)]) +
            [("T", "N. ODSETKI ART.22E")] + amounts(158, ["mies. %d" % m for m in range(1, 13)]) +
            [("T", "O. DOCHÓD ART.45 UST.3C"), ("a", 170, "dochód"),
             ("T", "P. WNIOSEK O PRZEKAZANIE 1,5% PODATKU"), ("t", 171, "Numer KRS"), ("a", 172, "kwota"),
             ("t", 173, "Cel szczegółowy"), ("a", 174, "zgoda"),
             ("T", "Q. INFORMACJE UZUPEŁNIAJĄCE"), ("t", 175, "Informacje"),
             ("T", "R. INFORMACJA O ZAŁĄCZNIKACH")] +
            amounts(176, ["PIT/B", "PIT/M", "PIT/ZG", "PIT/BR", "PIT/IP", "PIT/DS", "PIT/WZ", "PIT/O",
                          "PIT/Z", "PIT/UZ", "PIT/IFT"]) +
            [("T", "S. RACHUNEK DO ZWROTU NADPŁATY"), ("t", 187, "Posiadacz"), ("t", 188, "Kraj banku"),
             ("t", 189, "Waluta"), ("t", 190, "1.Numer IBAN"), ("t", 197, "2.Kod SWIFT"),
             ("T", "T. KARTA DUŻEJ RODZINY"), ("a", 191, "karta")])
    p[6] = [("T", "U. PODPIS PODATNIKA / PEŁNOMOCNIKA"), ("t", 192, "Podpis"), ("t", 193, "Pełnomocnik"),
            ("T", "POUCZENIA"),
            ("T", "W przypadku niewpłacenia w obowiązującym terminie kwoty z poz. 144 lub wpłacenia jej w"),
            ("T", "niepełnej wysokości niniejsze zeznanie stanowi podstawę do wystawienia tytułu wykonawczego."),
            ("T", "Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie podatku na uszczuplenie grozi"),
            ("T", "odpowiedzialność przewidziana w Kodeksie karnym skarbowym.")]
    return p


def shift19(box):
    """Variant 19's number of a box of variant 20."""
    extra = {195: 196, 196: 197, 197: 198, 176: 177, 178: 179, 179: 180, 183: 184,
             187: 189, 188: 190, 189: 191, 190: 192, 191: 193, 192: 194, 193: 195}
    if box in extra:
        return extra[box]
    return box + 1 if 72 <= box <= 175 else box


def pages_v19():
    p = pages_v20()
    out = {}
    for n, items in p.items():
        new = []
        for it in items:
            if it[0] in "at":
                box = shift19(it[1])
                if n == 5 and it[0] == "a" and 176 <= it[1] <= 186:
                    # The attachment counts: 177-187 with PIT/WZ at 187.
                    box = it[1] + 1
                new.append((it[0], box, it[2]) + tuple(it[3:]))
                if n == 3 and it[1] == 71:
                    new.append(("a", 72, "przed zaokr."))
            elif it[0] == "T":
                new.append((it[0], it[1].replace("poz. 144", "poz. 145").replace("1,5%", "1,5%")))
            else:
                new.append(it)
        out[n] = new
    return out


class Layout:
    def __init__(self, page, slots, first_row):
        self.page, self.slots = page, slots
        self.row, self.cell = first_row, 0

    def slot(self, n, row, col):
        assert n not in self.slots, n
        assert row <= H - 2, (n, row)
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
        elif kind == "T":
            self.newline()
            p.put(self.row, 2, it[1])
            self.row += 1
        elif kind == "t":
            _, box, caption = it
            self.newline()
            p.put(self.row, 2, "%d. %s:" % (box, caption))
            self.slot(box, self.row, 40)
            self.row += 1
        else:
            _, box, caption = it
            x = 1 + self.cell * CW
            p.put(self.row, x + 1, "%d." % box)
            p.put(self.row, x + 6, caption[:14])
            self.slot(box, self.row, x + VALUE)
            self.cell += 1
            if self.cell == CELLS:
                self.newline()


def draw(variant, pages):
    slots, drawn = {}, {}
    for n in range(1, 7):
        page = Page(W, H)
        first = 2
        if n == 1:
            page.put(2, 2, "1. Identyfikator podatkowy NIP podatnika")
            page.put(3, 2, "2. Nr dokumentu")
            page.put(2, 80, "3. Status")
            page.put(4, 2, "PIT-36L  ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY)")
            page.put(5, 2, "4. za rok podatkowy")
            slots[1], slots[2], slots[4] = (2, 44), (3, 44), (5, 24)
            first = 7
        lay = Layout(page, slots, first)
        for it in pages[n]:
            lay.item(it)
        page.frame(H - 1)
        footer = "QuillanerWIN  PIT-36L(%d)   %d/6" % (variant, n) if n < 6 else \
            "QuillanerWIN  PIT-36L(%d)    %d/6" % (variant, n)
        page.put(H, W - len(footer), footer)
        drawn[n] = page
    return slots, drawn


def slots_text(slots, count, title):
    lines = ["# %s" % title, "slots %d" % count]
    for n in sorted(slots):
        lines.append("%d %d %d" % (n, slots[n][0], slots[n][1]))
    return "\n".join(lines) + "\n"


def write(name, text):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(text)


# Resource numbers: variant 20 the catalogue's (page 6 in the family's own
# free number, since 2100 is the VIU-DO list's pane); variant 19 in the
# family's own free numbers where the catalogue's 1134-1137 are taken.
FORMS = [
    (20, pages_v20, 2093, 197, [2095, 2096, 2097, 2098, 2099, 215]),
    (19, pages_v19, 673, 198, [674, 687, 1138, 1139, 1140, 1141]),
]


def main():
    for variant, pages, slot_res, count, page_res in FORMS:
        slots, drawn = draw(variant, pages())
        assert max(slots) <= count, (variant, max(slots))
        write("%d-pit36l_v%d_slots.slots" % (slot_res, variant),
              slots_text(slots, count, "PIT-36L (%d): the boxes' first cells" % variant))
        for n in range(1, 7):
            write("%d-pit36l_v%d_print_page%d.page" % (page_res[n - 1], variant, n), drawn[n].text())


if __name__ == "__main__":
    main()
