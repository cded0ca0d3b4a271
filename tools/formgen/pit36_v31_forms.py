#!/usr/bin/env python3
"""Draws the PIT-36 (31) print form (the working years from 2023) for the
tax module's resources, with the layout of the PIT-36 (29) generator.

Writes the ten page templates of the drawn form ("2073-...page" to
"2082-...page", 129 x 63) and the slot table 2083.  Slots 1-529 are the boxes
of the form; 530-546 the extra places of the print (the other squares of a
choice box, the spouse's exemption year).  The print
(modules/tax/pit36/pit36_print_v31.cpp) writes the values at the slots.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pit36_forms import H, W, Layout, amounts, months, pairs, slots_text, write  # noqa: E402
from vat7_forms import Page  # noqa: E402

FOOTER = "QuillanerWIN   PIT-36(31)  %d/10"
FOOTER_COL = 96
INCOME = ["przychód", "koszty", "dochód", "strata", "zaliczka"]

PAGES = {}
PAGES[1] = [
    ("T", "PIT-36  ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY)"),
    ("a", 4, "Status"), ("a", 5, "Rok"),
    ("T", "6. Sposób opodatkowania (zaznaczyć jeden kwadrat)"),
    ("a", 6, "indywidualnie"), ("a", 530, "z małżonkiem"), ("a", 531, "wdowa/wdowiec"), ("a", 532, "dziecko"),
    ("n",), ("a", 7, "art. 29 ust.4 p."), ("a", 8, "art. 29 ust.4 m."),
    ("T", "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"),
    ("t", 9, "Urząd skarbowy"),
    ("a", 10, "złożenie"), ("a", 533, "korekta"), ("a", 11, "korekta zwykła"), ("a", 534, "w toku post."),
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
for k in range(11):
    C_FLAGS += [("a", 36 + 2 * k, "inf. %d pod." % (k + 1)), ("a", 37 + 2 * k, "inf. %d małż." % (k + 1))]
PAGES[2] = ([("T", "C. INFORMACJE DODATKOWE")] + C_FLAGS +
            [("t", 58, "Rok zwolnienia (podatnik)"), ("t", 535, "Rok zwolnienia (małżonek)"),
             ("T", "D. PRZYCHODY ZWOLNIONE NA PODSTAWIE ART. 21 UST. 1 PKT 148, 152, 153, 154 USTAWY")] +
            pairs(59, ["dla młodych", "na powrót", "rodziny 4+", "seniorzy"]) +
            pairs(67, ["st. pracy", "zlecenia", "praktyki", "macierz.", "działaln."]))
PAGES[3] = ([("T", "E.1. DOCHODY / STRATY PODATNIKA")] +
            amounts(77, INCOME) + amounts(82, ["przych. 50%", "koszty 50%"]) +
            amounts(84, ["przychód", "dochód", "zaliczka"]) + amounts(87, INCOME) + [("a", 92, "dochód zw.")] +
            amounts(93, INCOME) + amounts(98, INCOME) + amounts(103, ["przych. zlec.", "koszty zlec."]) +
            amounts(105, INCOME) + amounts(110, ["przych. 50%", "koszty 50%"]) +
            amounts(112, INCOME[:4]) + amounts(116, INCOME[:4]) + amounts(120, INCOME[:4]) +
            amounts(124, INCOME) + amounts(129, ["praktyki", "macierz."]) +
            amounts(131, ["przychód", "koszty", "dochód", "zaliczki"]))
PAGES[4] = ([("T", "E.2. DOCHODY / STRATY MAŁŻONKA")] +
            amounts(135, INCOME) + amounts(140, ["przych. 50%", "koszty 50%"]) +
            amounts(142, ["przychód", "dochód", "zaliczka"]) + amounts(145, INCOME) + [("a", 150, "dochód zw.")] +
            amounts(151, INCOME) + amounts(156, INCOME) + amounts(161, ["przych. zlec.", "koszty zlec."]) +
            amounts(163, INCOME) + amounts(168, ["przych. 50%", "koszty 50%"]) +
            amounts(170, INCOME[:4]) + amounts(174, INCOME[:4]) + amounts(178, INCOME[:4]) +
            amounts(182, INCOME) + amounts(187, ["praktyki", "macierz."]) +
            amounts(189, ["przychód", "koszty", "dochód", "zaliczki"]))
PAGES[5] = ([("T", "E.3. DOCHODY MAŁOLETNICH DZIECI")] + pairs(193, ["dochód", "zaliczka"]) +
            [("T", "F. ODLICZENIE STRAT I SKŁADEK NA UBEZPIECZENIA SPOŁECZNE"),
             ("t", 197, "Źródła strat")] +
            pairs(198, ["straty", "składki", "dochód"]) +
            [("T", "G. ODLICZENIA OD DOCHODU I DOCHÓD ZWOLNIONY")] +
            pairs(204, ["PIT/O B", "B+R", "prototyp", "ekspansja", "CSR", "terminal", "robotyz.", "odsetki",
                        "obniżka", "dochód", "mieszkan.", "SSE"]))
PAGES[6] = ([("T", "H. PODSTAWA OBLICZENIA PODATKU I STRATY")] +
            pairs(228, ["utrata ulg", "zwiększ.", "zmn. str.", "zmn. dz.", "strata", "strata dz."]) +
            pairs(240, ["zwięk. str.", "strata", "zmn. str.", "do odlicz.", "dodanie"]) +
            pairs(250, ["zwięk. str.", "strata", "zmn. str.", "do odlicz.", "dodanie"]) +
            pairs(260, ["zwięk. str.", "strata", "zmn. str.", "do odlicz.", "dodanie"]) +
            pairs(270, ["podstawa", "zwiększ.", "zmniejsz.", "podstawa", "nieodl.", "podstawa"]))
PAGES[7] = ([("T", "I. OBLICZENIE PODATKU")] +
            amounts(282, ["podstawa", "zagr. pod.", "zagr. małż.", "na osobę", "podatek"]) +
            [("s", 287, "Tytuł doliczenia")] + amounts(288, ["doliczenie", "zagr. pod.", "zagr. małż.", "podatek"]) +
            [("T", "J. ODLICZENIA OD PODATKU")] + pairs(292, ["PIT/O C"]) +
            amounts(294, ["po odlicz.", "mieszkan."]) +
            [("T", "K. PODATEK NALEŻNY")] + amounts(296, ["należny", "zaliczki", "do zapłaty", "nadwyżka"]))
PAGES[8] = ([("T", "L. ZALICZKI I PODATEK Z ART. 30g - PODATNIK")] +
            months(300, 6, "zal.") + months(306, 6, "30g n.") + months(312, 6, "30g z.") + months(318, 6, "zapł.") +
            months(324, 7, "zal.") + months(331, 7, "30g n.") + months(338, 7, "30g z.") + months(345, 7, "zapł.") +
            [("T", "L. ZALICZKI I PODATEK Z ART. 30g - MAŁŻONEK")] +
            months(352, 6, "zal.") + months(358, 6, "30g n.") + months(364, 6, "30g z.") + months(370, 6, "zapł.") +
            months(376, 7, "zal.") + months(383, 7, "30g n.") + months(390, 7, "30g z.") + months(397, 7, "zapł."))
PAGES[9] = ([("T", "M. DODATKOWY ZWROT Z TYTUŁU ULGI NA DZIECI")] +
            pairs(404, ["składki", "różnica"]) + amounts(408, ["zwrot"]) +
            [("T", "N. PODATEK DO ZAPŁATY / NADPŁATA")] +
            amounts(409, ["zaliczki", "30g"]) +
            pairs(411, ["ryczałt", "ryczałt 30a", "zagr.", "różnica", "PIT/IP", "cofn. dec."]) +
            amounts(423, ["do zapłaty", "po zwrocie", "nadpłata", "zwrot"]) +
            [("T", "O. - Q. KWOTY MIESIĘCZNE")] +
            months(427, 12, "O p.") + months(439, 12, "O m.") + months(451, 12, "P p.") +
            months(463, 12, "P m.") + months(475, 12, "Q p.") + months(487, 12, "Q m.") +
            [("T", "R. DOCHODY ART. 45 UST. 3C"), ("a", 499, "kwota")])
PAGES[10] = ([("T", "S. WNIOSEK O PRZEKAZANIE 1,5% PODATKU NALEŻNEGO"),
              ("t", 500, "Numer KRS"), ("a", 501, "Kwota"), ("n",), ("t", 502, "Cel szczegółowy"),
              ("a", 503, "zgoda na dane"),
              ("T", "T. INFORMACJE UZUPEŁNIAJĄCE"), ("t", 504, "Informacje"),
              ("T", "U. INFORMACJA O ZAŁĄCZNIKACH")] +
             amounts(505, ["PIT/B", "PIT/BR"]) + [("a", 511, "PIT/D"), ("a", 513, "PIT/M"), ("a", 514, "PIT/O"),
                                                  ("a", 515, "PIT/ZG")] +
             [("n",), ("a", 521, "PIT/D małż."), ("a", 536, "PIT/D nikt"), ("n",),
              ("a", 522, "PIT-28"), ("a", 537, "PIT-36"), ("a", 538, "PIT-37"), ("s", 523, "Małżonek z PIT/D"),
              ("T", "V. RACHUNEK DO ZWROTU NADPŁATY"),
              ("a", 524, "rachunek pod."), ("a", 539, "rachunek wsp."),
              ("t", 525, "Posiadacz rachunku"), ("t", 526, "Kraj banku"), ("t", 527, "Waluta"),
              ("t", 528, "Numer rachunku"), ("t", 540, "Kod SWIFT"),
              ("T", "W. KARTA DUŻEJ RODZINY"), ("a", 529, "karta pod."), ("a", 541, "karta małż."),
              ("T", "X. PEŁNOMOCNIK"), ("s", 542, "Pełnomocnik")])


def heading(page, slots):
    page.put(2, 2, "1.")
    page.put(2, 6, "Identyfikator podatkowy NIP podatnika")
    page.put(4, 2, "2.")
    page.put(4, 6, "Identyfikator podatkowy NIP/numer PESEL małżonka")
    page.put(2, 70, "3. Nr dokumentu")
    slots[1], slots[2], slots[3] = (2, 49), (4, 57), (3, 70)
    return 6


def draw(items=None, footer=FOOTER):
    """The pages of `items` (page number -> items; this form's by default)
    with the heading on page 1, the frame and the footer; and their slots."""
    items = items or PAGES
    slots, pages = {}, {}
    for n in range(1, len(items) + 1):
        page = Page(W, H)
        first = heading(page, slots) if n == 1 else 2
        lay = Layout(page, slots, W, {}, first)
        for it in items[n]:
            lay.item(it)
        page.put(1, 0, "+" + "-" * (W - 2) + "+")
        for r in range(2, H - 1):
            page.put(r, 0, "|")
            page.put(r, W - 1, "|")
        page.put(H - 1, 0, "+" + "-" * (W - 2) + "+")
        page.put(H, FOOTER_COL, footer % n)
        pages[n] = page
    return slots, pages


def main():
    slots, pages = draw()
    for n, page in pages.items():
        write("%d-pit36_v31_page%d.page" % (2072 + n, n), page.text())
    write("2083-pit36_v31_slots.slots",
          slots_text(slots, "PIT-36 (31), drawn form: slot row (from 1) and column (from 0)"))


if __name__ == "__main__":
    main()
