#!/usr/bin/env python3
"""Draws the PIT-38 print forms of variants 16 (2023) and 17 (from 2024) with
the layout of the PIT-36 print forms.

Writes the three page templates of each drawn form (129 x 63: the section
titles and, at each slot, its box number with a short caption; 2438-2440
for variant 16, 2442-2444 for variant 17) and their slot tables (2437,
2441; 79 slots: slot n holds box n up to 76, 77 and 78 the second squares
of boxes 6 and 7, 79 the account's BIC code).

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pit36_forms  # noqa: E402
from pit36_forms import H, W, Layout, amounts, slots_text, write  # noqa: E402
from vat7_forms import Page  # noqa: E402

SLOTS = 79
pit36_forms.SLOTS = SLOTS
MONTHS = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]


def pages(variant):
    P = {}
    P[1] = [("T", "PIT-38  ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY)"), ("a", 4, "Rok"),
            ("T", "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), ("t", 5, "Urząd skarbowy"),
            ("a", 6, "złożenie"), ("a", 77, "korekta"), ("n",), ("a", 7, "korekta zwykła"),
            ("a", 78, "w toku postęp."),
            ("T", "B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA"),
            ("t", 8, "Nazwisko"), ("t", 9, "Pierwsze imię"), ("t", 10, "Data urodzenia"), ("t", 11, "Kraj"),
            ("t", 12, "Województwo"), ("t", 13, "Powiat"), ("t", 14, "Gmina"), ("t", 15, "Ulica"),
            ("t", 16, "Nr domu"), ("t", 17, "Nr lokalu"), ("t", 18, "Miejscowość"), ("t", 19, "Kod pocztowy"),
            ("T", "C. DOCHODY / STRATY - ART. 30B UST. 1"),
            ("a", 20, "PIT-8C przychód"), ("a", 21, "PIT-8C koszty"), ("a", 22, "inne przychody"),
            ("a", 23, "inne koszty"), ("a", 24, "razem przychód"), ("a", 25, "razem koszty"),
            ("a", 26, "dochód"), ("a", 27, "strata"),
            ("T", "D. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO - ART. 30B UST. 1"),
            ("a", 28, "straty lat ub."), ("a", 29, "podstawa"), ("a", 30, "stawka %"), ("a", 31, "podatek"),
            ("a", 32, "podatek zagr."), ("a", 33, "podatek należny")]
    P[2] = ([("T", "E. DOCHÓD / KOSZTY - ART. 30B UST. 1A (WALUTY WIRTUALNE)"),
             ("a", 34, "przychód"), ("a", 35, "koszty roku"), ("a", 36, "koszty lat ub."), ("a", 37, "dochód"),
             ("a", 38, "koszty nieodl."),
             ("T", "F. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO - ART. 30B UST. 1A"),
             ("a", 39, "podstawa"), ("a", 40, "stawka %"), ("a", 41, "podatek"), ("a", 42, "podatek zagr."),
             ("a", 43, "podatek należny"),
             ("T", "G. PODATEK DO ZAPŁATY / NADPŁATA"),
             ("a", 44, "art. 29, 30, 30a"), ("a", 45, "art. 30a ust. 1"), ("a", 46, "zapłacony zagr."),
             ("a", 47, "różnica"), ("a", 48, "zaliczki"), ("a", 49, "do zapłaty"), ("a", 50, "nadpłata"),
             ("T", "H. ZRYCZAŁTOWANY PODATEK DOCHODOWY - ART. 44 UST. 1B")] + amounts(51, MONTHS) +
            [("T", "I. DOCHODY (PRZYCHODY) - ART. 45 UST. 3C"), ("a", 63, "dochody"),
             ("T", "J. PRZEKAZANIE 1,5% PODATKU NA RZECZ OPP"), ("t", 64, "Numer KRS"), ("a", 65, "Kwota"),
             ("n",), ("t", 66, "Cel szczegółowy"), ("a", 67, "zgoda")])
    k = [("T", "K. INFORMACJE UZUPEŁNIAJĄCE"), ("t", 68, "Informacje")]
    rest = [("T", "L. INFORMACJE O ZAŁĄCZNIKACH"), ("a", 69, "PIT/ZG"),
            ("T", "M. RACHUNEK DO ZWROTU NADPŁATY"), ("t", 70, "Posiadacz rachunku"), ("t", 71, "Kraj banku"),
            ("t", 72, "Waluta"), ("t", 73, "Numer rachunku"), ("t", 79, "Kod SWIFT"),
            ("T", "N. KARTA DUŻEJ RODZINY"), ("a", 74, "karta"),
            ("T", "O. PODPIS PODATNIKA / PEŁNOMOCNIKA"), ("t", 75, "Podpis"), ("t", 76, "Pełnomocnik"),
            ("T", "POUCZENIA"), ("T", "Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie podatku na"),
            ("T", "uszczuplenie grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym.")]
    if variant == 16:
        P[2] += k
        P[3] = rest
    else:
        P[3] = k + rest
    return P


def heading(page, slots):
    page.put(2, 2, "1.")
    page.put(3, 2, "2. Nr dokumentu")
    page.put(3, 70, "3. Status")
    slots[1], slots[2], slots[3] = (2, 46), (3, 24), (3, 82)
    return 5


def draw(variant):
    slots, out = {}, {}
    P = pages(variant)
    for n in range(1, 4):
        page = Page(W, H)
        first = heading(page, slots) if n == 1 else 2
        lay = Layout(page, slots, W, {}, first)
        for it in P[n]:
            lay.item(it)
        page.put(1, 0, "+" + "-" * (W - 2) + "+")
        for r in range(2, H - 1):
            page.put(r, 0, "|")
            page.put(r, W - 1, "|")
        page.put(H - 1, 0, "+" + "-" * (W - 2) + "+")
        page.put(H, 96, "QUILLANER   PIT-38 (%d)  %d/3" % (variant, n))
        out[n] = page
    return slots, out


def main():
    for variant, first_page, slot_id in ((16, 2438, 2437), (17, 2442, 2441)):
        slots, pages_ = draw(variant)
        for n, page in pages_.items():
            write("%d-pit38_v%d_page%d.page" % (first_page + n - 1, variant, n), page.text())
        write("%d-pit38_v%d_slots.slots" % (slot_id, variant),
              slots_text(slots, "PIT-38 (%d), drawn form: slot row (from 1) and column (from 0)" % variant))


if __name__ == "__main__":
    main()
