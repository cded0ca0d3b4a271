#!/usr/bin/env python3
"""Draws the PIT-36 (30) print form (the working year 2022) for the tax
module's resources, with the layout of the PIT-36 (29) generator.

Writes the eleven page templates of the drawn form ("1064-...page" to
"1074-...page", 129 x 63) and the slot table 1075.  Slots 1-554 are the
boxes of the form; 555-566 the extra places of the print (the other squares
of a choice box, the spouse's values beside a box).  The print
(modules/tax/pit36/pit36_print_v30.cpp) writes the values at the slots.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pit36_forms  # noqa: E402
from pit36_forms import amounts, months, pairs, slots_text, write  # noqa: E402
from pit36_v31_forms import draw  # noqa: E402

# The slots of the form: boxes 1-554 and the extra places 555-566.
pit36_forms.SLOTS = 566
FOOTER = "QuillanerWIN   PIT-36(30) %2d/11"
INCOME = ["przychód", "koszty", "dochód", "strata", "zaliczka"]


def person(first):
    names = ["Nazwisko", "Pierwsze imię", "Data urodzenia", "Kraj", "Województwo", "Powiat", "Gmina", "Ulica",
             "Nr domu", "Nr lokalu", "Miejscowość", "Kod pocztowy"]
    return [("t", first + i, n) for i, n in enumerate(names)]


def income(first, spouse):
    """E.1 (first 89) or E.2 (first 151): the rows of the sources."""
    f = first
    rows = (amounts(f, INCOME) + amounts(f + 5, ["przych. 50%", "koszty 50%"]) +
            amounts(f + 7, ["przychód", "dochód", "zaliczka"]) + amounts(f + 10, INCOME) +
            [("a", f + 15, "dochód zw.")] + amounts(f + 16, INCOME) + amounts(f + 21, INCOME) +
            amounts(f + 26, ["przych. zlec.", "koszty zlec."]) +
            amounts(f + 28, ["najem przych.", "najem koszty", "najem dochód", "najem strata"]) +
            amounts(f + 32, INCOME) + amounts(f + 37, ["przych. 50%", "koszty 50%"]) +
            amounts(f + 39, INCOME[:4]) + amounts(f + 43, INCOME[:4]) + amounts(f + 47, INCOME[:4]) +
            amounts(f + 51, INCOME) + amounts(f + 56, ["praktyki", "macierz."]) +
            amounts(f + 58, ["przychód", "koszty", "dochód", "zaliczki"]))
    return rows


PAGES = {}
PAGES[1] = ([
    ("T", "PIT-36  ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU PODATKOWYM 2022"),
    ("a", 4, "Status"), ("a", 5, "Rok"),
    ("T", "6. Sposób opodatkowania (zaznaczyć jeden kwadrat)"),
    ("a", 6, "indywidualnie"), ("a", 555, "z małżonkiem"), ("a", 556, "wdowa/wdowiec"), ("a", 557, "dziecko"),
    ("n",), ("a", 7, "art. 29 ust.4 p."), ("a", 8, "art. 29 ust.4 m."),
    ("T", "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"),
    ("t", 9, "Urząd skarbowy"),
    ("a", 10, "złożenie"), ("a", 558, "korekta"), ("a", 11, "korekta zwykła"), ("a", 559, "w toku post."),
    ("T", "B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA"),
    ("T", "B.1. DANE PODATNIKA")] + person(12) + [("T", "B.2. DANE MAŁŻONKA")] + person(24))
C_FLAGS = []
for k in range(17):
    C_FLAGS += [("a", 36 + 2 * k, "inf. %d pod." % (k + 1)), ("a", 37 + 2 * k, "inf. %d małż." % (k + 1))]
PAGES[2] = ([("T", "C. INFORMACJE DODATKOWE")] + C_FLAGS +
            [("t", 70, "70. Rok zwolnienia (podatnik)"), ("t", 560, "Rok zwolnienia (małżonek)"),
             ("T", "D. PRZYCHODY ZWOLNIONE NA PODSTAWIE ART. 21 UST. 1 PKT 148, 152, 153, 154 USTAWY")] +
            pairs(71, ["dla młodych", "na powrót", "rodziny 4+", "seniorzy"]) +
            pairs(79, ["st. pracy", "zlecenia", "praktyki", "macierz.", "działaln."]))
PAGES[3] = [("T", "E.1. DOCHODY / STRATY PODATNIKA")] + income(89, False)
PAGES[4] = [("T", "E.2. DOCHODY / STRATY MAŁŻONKA")] + income(151, True)
PAGES[5] = ([("T", "E.3. DOCHODY MAŁOLETNICH DZIECI")] + pairs(213, ["dochód", "zaliczka"]) +
            [("T", "F. ODLICZENIE STRAT I SKŁADEK NA UBEZPIECZENIA SPOŁECZNE"),
             ("t", 217, "Źródła strat")] +
            pairs(218, ["straty", "składki", "dochód"]) +
            [("T", "G. ODLICZENIA OD DOCHODU I DOCHÓD ZWOLNIONY")] +
            pairs(224, ["PIT/O B", "B+R", "prototyp", "ekspansja", "CSR", "terminal", "robotyz.", "odsetki",
                        "obniżka", "dochód", "mieszkan.", "SSE"]))
PAGES[6] = ([("T", "H. PODSTAWA OBLICZENIA PODATKU I STRATY")] +
            pairs(248, ["utrata ulg", "zwiększ.", "zmn. str.", "zmn. dz.", "strata", "strata dz."]) +
            pairs(260, ["zwięk. str.", "strata", "zmn. str.", "do odlicz.", "dodanie"]) +
            pairs(270, ["zwięk. str.", "strata", "zmn. str.", "do odlicz.", "dodanie"]) +
            pairs(280, ["zwięk. str.", "strata", "zmn. str.", "do odlicz.", "dodanie"]) +
            pairs(290, ["podstawa", "zwiększ.", "zmniejsz.", "podstawa", "nieodl.", "podstawa"]))
PAGES[7] = ([("T", "I. OBLICZENIE PODATKU")] +
            amounts(302, ["podstawa", "zagr. pod.", "zagr. małż.", "na osobę", "podatek"]) +
            [("s", 307, "Tytuł doliczenia")] + amounts(308, ["doliczenie", "zagr. pod.", "zagr. małż.", "podatek"]) +
            [("T", "J. ODLICZENIA OD PODATKU")] + pairs(312, ["PIT/O C"]) +
            amounts(314, ["po odlicz.", "mieszkan."]) +
            [("T", "K. PODATEK NALEŻNY")] + amounts(316, ["należny", "zaliczki", "do zapłaty", "nadwyżka"]))
PAGES[8] = ([("T", "L. ZALICZKI I PODATEK Z ART. 30g - PODATNIK")] +
            months(320, 6, "zal.") + months(326, 6, "30g n.") + months(332, 6, "30g z.") + months(338, 6, "zapł.") +
            months(344, 7, "zal.") + months(351, 7, "30g n.") + months(358, 7, "30g z.") + months(365, 7, "zapł.") +
            [("T", "L. ZALICZKI I PODATEK Z ART. 30g - MAŁŻONEK")] +
            months(372, 6, "zal.") + months(378, 6, "30g n.") + months(384, 6, "30g z.") + months(390, 6, "zapł.") +
            months(396, 7, "zal.") + months(403, 7, "30g n.") + months(410, 7, "30g z.") + months(417, 7, "zapł."))
PAGES[9] = ([("T", "M. DODATKOWY ZWROT Z TYTUŁU ULGI NA DZIECI")] +
            pairs(424, ["składki", "różnica"]) + amounts(428, ["zwrot"]) +
            [("T", "N. PODATEK DO ZAPŁATY / NADPŁATA")] +
            amounts(429, ["zaliczki", "30g"]) +
            pairs(431, ["ryczałt", "ryczałt 30a", "zagr.", "różnica", "PIT/IP", "cofn. dec."]) +
            amounts(443, ["do zapłaty", "po zwrocie", "nadpłata", "zwrot"]))
PAGES[10] = ([("T", "O. - Q. KWOTY MIESIĘCZNE")] +
             months(447, 12, "O p.") + months(459, 12, "O m.") + months(471, 12, "P p.") +
             months(483, 12, "P m.") + months(495, 12, "Q p.") + months(507, 12, "Q m.") +
             [("T", "R. DOCHODY ART. 45 UST. 3C"), ("a", 519, "kwota")])
U_NAMES = ["PIT/B", "PIT/BR", "PIT/DS", "PIT/IP", "SSE-R", "PIR/SE", "PIT/D", "PIT-2K", "PIT/M", "PIT/O",
           "PIT/ZG", "PIT/Z", "PIT/MIT", "PIT/WZ", "PIT/PM", "PIT/NZI", "Cert. rez."]
PAGES[11] = ([("T", "S. WNIOSEK O PRZEKAZANIE 1,5% PODATKU NALEŻNEGO"),
              ("t", 520, "Numer KRS"), ("a", 521, "Kwota"), ("n",), ("t", 522, "Cel szczegółowy"),
              ("a", 523, "zgoda na dane"),
              ("T", "T. INFORMACJE UZUPEŁNIAJĄCE"), ("t", 524, "Informacje"),
              ("T", "U. INFORMACJA O ZAŁĄCZNIKACH")] +
             [("a", 525 + i, n) for i, n in enumerate(U_NAMES)] +
             [("n",), ("a", 542, "PIT/D podatnik"), ("a", 561, "PIT/D małż."), ("n",),
              ("a", 543, "PIT-28"), ("a", 562, "PIT-36"), ("a", 563, "PIT-37"), ("s", 544, "Małżonek z PIT/D"),
              ("T", "V. RACHUNEK DO ZWROTU NADPŁATY"),
              ("a", 545, "rachunek pod."), ("a", 564, "rachunek wsp."),
              ("t", 546, "Posiadacz rachunku"), ("t", 547, "Kraj banku"), ("t", 548, "Waluta"),
              ("t", 549, "Numer rachunku"), ("t", 565, "Kod SWIFT"),
              ("T", "W. KARTA DUŻEJ RODZINY"), ("a", 550, "karta pod."), ("a", 566, "karta małż."),
              ("T", "X. PEŁNOMOCNIK"), ("s", 553, "Pełnomocnik")])


def main():
    slots, pages = draw(PAGES, FOOTER)
    for n, page in pages.items():
        write("%d-pit36_v30_page%d.page" % (1063 + n, n), page.text())
    write("1075-pit36_v30_slots.slots",
          slots_text(slots, "PIT-36 (30), drawn form: slot row (from 1) and column (from 0)"))


if __name__ == "__main__":
    main()
