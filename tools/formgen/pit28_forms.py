#!/usr/bin/env python3
"""Draws the PIT-28 print forms of variants 26 (2023) and 25 (2022) with the
layout of the PIT-36 print forms.

Writes the ten page templates of each drawn form (129 x 63: the section
titles and, at each slot, its box number with a short caption; 2131-2140
for variant 26, 1154-1163 for variant 25), their slot tables (2130, 1153;
281 slots, slot n holds box n) and modules/tax/pit28/pit28_print_pages.cpp:
the boxes each page shows, which the print reads.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pit36_forms  # noqa: E402
from pit36_forms import H, W, Layout, amounts, slots_text, write  # noqa: E402
from vat7_forms import Page  # noqa: E402

SLOTS = 281
pit36_forms.SLOTS = SLOTS
CPP = "modules/tax/pit28/pit28_print_pages.cpp"
RATES12 = ["2%", "3%", "5,5%", "najem 8,5%", "8,5%", "10%", "12%", "najem 12,5%", "12,5%", "14%", "15%", "17%"]
RATES10 = ["2%", "3%", "5,5%", "8,5%", "10%", "12%", "12,5%", "14%", "15%", "17%"]
RATES9 = RATES10[1:]
MONTHS = ["I", "II", "III/I kw", "IV", "V", "VI/II kw", "VII", "VIII", "IX/III kw", "X", "XI", "XII/IV kw"]


def rates(first, names):
    return amounts(first, names)


def pages(variant):
    P = {}
    P[1] = [("T", "PIT-28  ZEZNANIE O WYSOKOŚCI UZYSKANEGO PRZYCHODU"), ("a", 4, "Rok"),
            ("T", "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), ("t", 5, "Urząd skarbowy"),
            ("a", 6, "cel złożenia"), ("a", 281, "rodzaj korekty"),
            ("T", "B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA"),
            ("t", 7, "Nazwisko"), ("t", 8, "Pierwsze imię"), ("t", 9, "Data urodzenia"), ("t", 10, "Kraj"),
            ("t", 11, "Województwo"), ("t", 12, "Powiat"), ("t", 13, "Gmina"), ("t", 14, "Ulica"),
            ("t", 15, "Nr domu"), ("t", 16, "Nr lokalu"), ("t", 17, "Miejscowość"), ("t", 18, "Kod pocztowy"),
            ("T", "C. PRZYCHODY ZWOLNIONE OD PODATKU NA PODSTAWIE ART. 21 UST. 1 PKT 152, 153 I 154"),
            ("a", 19, "ulga na powrót"), ("a", 20, "przychód"), ("a", 21, "rodziny 4+"), ("a", 22, "przychód"),
            ("a", 23, "seniorzy"), ("a", 24, "przychód")]
    P[2] = ([("T", "D. PRZYCHODY OBJĘTE RYCZAŁTEM"), ("T", "1. Z działalności prowadzonej samodzielnie")] +
            rates(25, RATES9 + ["razem"]) + [("T", "2. Z działalności w formie spółki")] +
            rates(35, RATES9 + ["razem"]) + [("T", "3. Z najmu prywatnego"), ("a", 45, "8,5%"), ("a", 46, "12,5%"),
                                            ("a", 47, "razem"), ("T", "4. Ze sprzedaży produktów rolnych"),
                                            ("a", 48, "2%"), ("a", 49, "razem"), ("T", "5. Razem")] +
            rates(50, RATES12 + ["razem"]) + [("T", "6. Przychody ustalone (art. 17)")] +
            rates(63, RATES10 + ["razem"]))
    P[3] = ([("T", "7. Udział procentowy przychodów z wiersza 5")] + rates(74, RATES12) +
            [("T", "8. Udział procentowy przychodów z wiersza 6")] + rates(86, RATES10) +
            [("T", "E. ODLICZENIA OD PRZYCHODÓW"),
             ("a", 96, "straty"), ("a", 97, "składki społ."), ("a", 98, "PIT/O cz. B"), ("a", 99, "po odliczeniach"),
             ("a", 100, "odsetki PIT/D"), ("a", 101, "po odsetkach"), ("a", 102, "wydatki mieszk."),
             ("a", 103, "razem E.1-E.2"), ("a", 104, "składki zdr."), ("a", 105, "terminal"),
             ("a", 106, "razem E.4")])
    P[4] = ([("T", "F.1 ODLICZENIA Z CZĘŚCI E.1 I E.2 WEDŁUG STAWEK")] + rates(107, RATES12 + ["art. 17"]) +
            [("T", "F.2 ODLICZENIA Z CZĘŚCI E.4 WEDŁUG STAWEK")] + rates(120, RATES9 + ["art. 17"]) +
            [("T", "G. PRZYCHODY PO ODLICZENIACH")] + rates(130, RATES12 + ["art. 17", "razem"]))
    P[5] = ([("T", "H.1 ZWIĘKSZENIA PRZYCHODÓW"), ("a", 144, "zwiększenia")] +
            rates(145, RATES10 + ["art. 17", "razem"]) +
            [("T", "H.2 ZMNIEJSZENIA PRZYCHODÓW"), ("a", 157, "zmniejszenia")] +
            rates(158, RATES10 + ["art. 17", "razem"]) + [("a", 170, "nierozliczone")])
    P[6] = ([("T", "I. PRZYCHODY PO ZWIĘKSZENIACH I ZMNIEJSZENIACH")] + rates(171, RATES10 + ["art. 17"]) +
            [("T", "J. ZMNIEJSZENIA NIEODLICZONE W LATACH POPRZEDNICH"), ("a", 182, "przychody razem"),
             ("a", 183, "nieodliczone")] + rates(184, RATES10 + ["art. 17"]))
    P[7] = ([("T", "K. PODSTAWA OBLICZENIA RYCZAŁTU")] + rates(195, RATES12 + ["art. 17"]) +
            [("T", "L. OBLICZENIE RYCZAŁTU"), ("a", 208, "zagr. lit. a"), ("a", 209, "zagr. lit. b-g")] +
            rates(210, RATES12 + ["art. 17"]) +
            [("a", 223, "ryczałt"), ("a", 224, "doliczenia"), ("a", 225, "art. 27 ust. 8"),
             ("a", 226, "podatek zagr."), ("a", 227, "ryczałt")])
    P[8] = ([("T", "M. ODLICZENIA OD RYCZAŁTU"), ("a", 228, "PIT/O cz. C"), ("a", 229, "po odliczeniach"),
             ("a", 230, "PIT/D cz. C.2"), ("T", "N. OBLICZENIE NALEŻNEGO RYCZAŁTU"), ("a", 231, "ryczałt należny"),
             ("a", 232, "rok zwolnienia"), ("a", 233, "20% ryczałtu"),
             ("T", "O. INFORMACJE O ZWOLNIENIU Z ART. 21 UST. 6-13"), ("a", 234, "zwolnienie"),
             ("T", "P. RYCZAŁT DO ZAPŁATY / NADPŁATA"), ("a", 235, "zapłacony"), ("a", 236, "do zapłaty"),
             ("a", 237, "nadpłata"), ("T", "Q. RYCZAŁT W POSZCZEGÓLNYCH MIESIĄCACH (KWARTAŁACH)")] +
            amounts(238, MONTHS) + [("T", "R. PRZYCHODY OSIĄGNIĘTE W OKRESIE ZAWIESZENIA"), ("a", 250, "przychody")])
    tail = [("T", "S. PRZEKAZANIE 1,5% PODATKU NA RZECZ OPP"), ("t", 251, "Numer KRS"), ("a", 252, "Kwota"),
            ("n",), ("t", 253, "Cel szczegółowy"), ("a", 254, "zgoda"),
            ("T", "T. INFORMACJE UZUPEŁNIAJĄCE"), ("t", 255, "Informacje"),
            ("T", "U. INFORMACJE O ZAŁĄCZNIKACH"), ("a", 256, "PIT/O"), ("a", 257, "PIT/D"), ("a", 258, "PIT-2K"),
            ("a", 259, "PIT-28/B")]
    if variant == 26:
        tail += [("a", 260, "PIT/D kto"), ("a", 261, "PIT/D formularz"), ("t", 262, "Małżonek i urząd"),
                 ("T", "V. KARTA DUŻEJ RODZINY"), ("a", 263, "karta")]
        last = [("T", "W. INFORMACJE DODATKOWE"), ("a", 264, "kwartalnie"), ("a", 265, "art. 14 ust. 1j"),
                ("T", "X. RACHUNEK DO ZWROTU NADPŁATY"), ("t", 266, "Posiadacz rachunku"), ("t", 267, "Kraj banku"),
                ("t", 268, "Waluta"), ("t", 269, "Numer rachunku"), ("t", 280, "Kod SWIFT"),
                ("T", "Y. PEŁNOMOCNIK"), ("t", 270, "Imię i nazwisko")]
    else:
        tail += [("a", 260, "PIT/WZR"), ("a", 261, "PIT/D kto"), ("a", 262, "PIT/D formularz"),
                 ("t", 263, "Małżonek i urząd"), ("T", "V. KARTA DUŻEJ RODZINY"), ("a", 264, "karta")]
        last = [("T", "W. INFORMACJE DODATKOWE"), ("a", 265, "kwartalnie"), ("a", 266, "art. 14 ust. 1j"),
                ("T", "X. RACHUNEK DO ZWROTU NADPŁATY"), ("t", 267, "Posiadacz rachunku"), ("t", 268, "Kraj banku"),
                ("t", 269, "Waluta"), ("t", 270, "Numer rachunku"), ("t", 280, "Kod SWIFT"),
                ("T", "Y. PEŁNOMOCNIK"), ("t", 271, "Imię i nazwisko")]
    P[9] = tail
    P[10] = last
    return P


def heading(page, slots):
    page.put(2, 1, "1.")
    page.put(3, 4, "2. Nr dokumentu")
    slots[1], slots[2] = (2, 60), (3, 24)
    return 5


def draw(variant):
    slots, out, boxes = {}, {}, {}
    P = pages(variant)
    for n in range(1, 11):
        page = Page(W, H)
        first = heading(page, slots) if n == 1 else 2
        lay = Layout(page, slots, W, {}, first)
        before = set(slots)
        for it in P[n]:
            lay.item(it)
        boxes[n] = sorted(set(slots) - before - {1, 2})
        page.put(1, 0, "+" + "-" * (W - 2) + "+")
        for r in range(2, H - 1):
            page.put(r, 0, "|")
            page.put(r, W - 1, "|")
        page.put(H - 1, 0, "+" + "-" * (W - 2) + "+")
        page.put(H, 96, "QUILLANER   PIT-28 (%d)  %d/10" % (variant, n))
        out[n] = page
    return slots, out, boxes


def main():
    cpp = ["// Made by tools/formgen/pit28_forms.py; change the pages there.",
           '#include "modules/tax/pit28/pit28_print.h"', "", "namespace {", ""]
    for variant, first_page, slot_id in ((26, 2131, 2130), (25, 1154, 1153)):
        slots, pages_, boxes = draw(variant)
        for n, page in pages_.items():
            write("%d-pit28_v%d_page%d.page" % (first_page + n - 1, variant, n), page.text())
        write("%d-pit28_v%d_slots.slots" % (slot_id, variant),
              slots_text(slots, "PIT-28 (%d), drawn form: slot row (from 1) and column (from 0)" % variant).replace(
                  "slots 546", "slots %d" % SLOTS))
        for n in range(1, 11):
            cpp.append("const int16_t kV%dPage%d[] = {%s};" % (variant, n, ", ".join(str(b) for b in boxes[n]) or "0"))
        cpp.append("")
    cpp.append("}  // namespace")
    cpp.append("")
    for variant in (26, 25):
        cpp.append("const Pit28PrintPage kPit28PrintPagesV%d[10] = {%s};" % (variant, ", ".join(
            "{kV%dPage%d, sizeof kV%dPage%d / sizeof kV%dPage%d[0]}" % ((variant, n) * 3) for n in range(1, 11))))
    with open(CPP, "w", encoding="utf-8") as f:
        f.write("\n".join(cpp) + "\n")


if __name__ == "__main__":
    main()
