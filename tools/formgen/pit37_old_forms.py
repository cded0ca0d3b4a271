#!/usr/bin/env python3
"""Draws the PIT-37 print forms of the working years 2015 to 2021 with the
layout of the PIT-36 (29) generator.

Four layouts: variants 22 to 24 (2015-2017), 25 (2018), 26 and 27 (2019,
2020) and 28 (2021), four pages each.  For each it writes the page
templates of the drawn form (129 x 63) and the slot tables of the drawn
form and of the official form's blank page (79 wide).  Slots 1-160 are the
boxes of the form (the numbers of the variant's box map, whose fields the
print writes there); 161-172 the extra places of the print:

  161-163 the manner's squares 2 to 4, 164 the purpose's second square,
  165 the correction kind's second square, 166 PIT/D filed by the spouse,
  167-168 PIT/D with PIT-36 or PIT-37, 169 the spouse's account, 170 the
  bank's code, 171 the spouse's Large Family Card, 172 the proxy.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pit36_forms  # noqa: E402
from pit36_forms import H, PW, W, Layout, amounts, heading, pairs, slots_text, write  # noqa: E402
from vat7_forms import Page  # noqa: E402

pit36_forms.SLOTS = 172
# Six resources per variant: four pages, the drawn and the official slots.
FIRST_ID = {v: 2540 + 6 * (v - 22) for v in range(22, 29)}
LAYOUT = {22: 22, 23: 22, 24: 22, 25: 25, 26: 26, 27: 26, 28: 28}
INCOME = ["przychód", "koszty", "dochód", "strata", "zaliczka"]
PERSON = ["Nazwisko", "Pierwsze imię", "Data urodzenia", "Kraj", "Województwo", "Powiat", "Gmina", "Ulica",
          "Nr domu", "Nr lokalu", "Miejscowość", "Kod pocztowy"]


def person(first, post):
    out = [("t", first + i, n) for i, n in enumerate(PERSON)]
    if post:
        out.append(("t", first + 12, "Poczta"))
    return out


def rows(first, activity_line, internship):
    """The six income rows of one person from box `first`; the box after."""
    f = first
    out = amounts(f, INCOME) + amounts(f + 5, ["przych. 50%", "koszty 50%"])
    f += 7
    out += amounts(f, ["emerytury", "dochód", "zaliczka"])
    f += 3
    out += amounts(f, INCOME)
    f += 5
    if activity_line:
        out += amounts(f, ["przych. zlec.", "koszty zlec."])
        f += 2
    out += amounts(f, INCOME) + amounts(f + 5, ["przych. 50%", "koszty 50%"])
    f += 7
    out += amounts(f, INCOME)
    f += 5
    if internship:
        out += [("a", f, "praktyki")]
        f += 1
    out += amounts(f, ["razem przych.", "razem koszty", "razem dochód", "razem zalicz."])
    return out, f + 4


def head(title, manner_box=6, purpose=10, correction=None, office=9):
    out = [("T", title), ("a", 5, "Rok"),
           ("T", "%d. Sposób opodatkowania" % manner_box),
           ("a", manner_box, "indywidualnie"), ("a", 161, "z małżonkiem"), ("a", 162, "art.6a/wdowa"),
           ("a", 163, "dziecko"), ("n",), ("a", 7, "art.29 ust.4 p."), ("a", 8, "art.29 ust.4 m."),
           ("T", "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), ("t", office, "Urząd skarbowy"),
           ("a", purpose, "złożenie"), ("a", 164, "korekta")]
    if correction:
        out += [("a", correction, "korekta zwykła"), ("a", 165, "w toku post.")]
    return out


def pit_d(first_filer, joined):
    return [("a", first_filer, "PIT/D podatnik"), ("a", 166, "PIT/D małż."), ("n",),
            ("a", first_filer + 1, "PIT-28"), ("a", 167, "PIT-36"), ("a", 168, "PIT-37"),
            ("s", joined, "Małżonek z PIT/D")]


def bank(marks, holder, country, number, card, currency=None):
    out = [("T", "RACHUNEK DO ZWROTU NADPŁATY"), ("a", marks, "rachunek pod."), ("a", 169, "rachunek małż."),
           ("t", holder, "Posiadacz rachunku"), ("t", country, "Kraj banku")]
    if currency:
        out.append(("t", currency, "Waluta"))
    out += [("t", number, "Numer rachunku"), ("t", 170, "Kod SWIFT"),
            ("T", "KARTA DUŻEJ RODZINY"), ("a", card, "karta pod."), ("a", 171, "karta małż.")]
    return out


def layout_22():
    """Variants 22 to 24: boxes 1 to 151."""
    p1 = (head("PIT-37  ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY)") +
          [("T", "B.1. DANE PODATNIKA")] + person(11, True) + [("T", "B.2. DANE MAŁŻONKA")] + person(24, True))
    taxpayer, after = rows(37, False, False)
    spouse, end = rows(after, False, False)
    assert end == 99, end
    p2 = [("T", "C.1. DOCHODY / STRATY PODATNIKA")] + taxpayer + [("T", "C.2. DOCHODY / STRATY MAŁŻONKA")] + spouse
    p3 = ([("T", "D. ODLICZENIA OD DOCHODU")] +
          pairs(99, ["składki", "składki zagr.", "dochód", "PIT/O B"]) +
          amounts(107, ["razem odlicz.", "PIT/D B.1", "dochód po odl.", "PIT/D B.3", "dochód razem"]) +
          [("T", "E. OBLICZENIE PODATKU")] + amounts(112, ["podstawa", "podatek", "doliczenia", "podatek"]) +
          [("T", "F. ODLICZENIA OD PODATKU")] + pairs(116, ["zdrowotne", "zdrow. zagr.", "PIT/O C"]) +
          amounts(122, ["razem odlicz.", "PIT/D C.2", "po odlicz.", "do odlicz."]) +
          [("T", "G. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO")] +
          amounts(126, ["należny", "zaliczki", "do zapłaty", "nadpłata"]))
    p4 = ([("T", "H. DODATKOWY ZWROT Z TYTUŁU ULGI NA DZIECI")] + pairs(130, ["składki", "różnica"]) +
          amounts(134, ["przysługuje", "zwrot"]) +
          [("T", "I. DOCHODY ART. 45 UST. 3C"), ("a", 136, "kwota"),
           ("T", "J. WNIOSEK O PRZEKAZANIE 1% PODATKU NALEŻNEGO"), ("t", 137, "Numer KRS"), ("a", 138, "Kwota"),
           ("T", "K. INFORMACJE UZUPEŁNIAJĄCE"), ("t", 139, "Cel szczegółowy"), ("a", 140, "zgoda na dane"),
           ("t", 141, "Informacje"),
           ("T", "L. INFORMACJE O ZAŁĄCZNIKACH")] +
          amounts(142, ["PIT/O", "PIT/D", "PIT-2K", "Cert. rez."]) + pit_d(146, 148) +
          [("T", "M. PEŁNOMOCNIK"), ("s", 172, "Pełnomocnik")])
    return {1: p1, 2: p2, 3: p3, 4: p4}


def layout_25():
    """Variant 25: boxes 1 to 142."""
    p1 = (head("PIT-37  ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU 2018") +
          [("T", "B.1. DANE PODATNIKA")] + person(11, False) + [("T", "B.2. DANE MAŁŻONKA")] + person(23, False))
    taxpayer, after = rows(35, False, False)
    spouse, end = rows(after, False, False)
    assert end == 97, end
    p2 = [("T", "C.1. DOCHODY / STRATY PODATNIKA")] + taxpayer + [("T", "C.2. DOCHODY / STRATY MAŁŻONKA")] + spouse
    p3 = ([("T", "D. ODLICZENIA OD DOCHODU")] + pairs(97, ["składki", "PIT/O B"]) +
          amounts(101, ["PIT/D B.1", "dochód po odl.", "PIT/D B.3"]) +
          [("T", "E. OBLICZENIE PODATKU")] + amounts(104, ["podstawa", "podatek", "doliczenia"]) +
          [("T", "F. ODLICZENIA OD PODATKU")] + pairs(107, ["zdrowotne", "PIT/O C"]) +
          amounts(111, ["po odlicz.", "PIT/D C.2"]) +
          [("T", "G. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO")] + amounts(113, ["należny", "do zapłaty", "nadpłata"]))
    p4 = ([("T", "H. DODATKOWY ZWROT Z TYTUŁU ULGI NA DZIECI")] + pairs(116, ["składki", "różnica"]) +
          amounts(120, ["przysługuje", "zwrot"]) +
          [("T", "I. DOCHODY ART. 45 UST. 3C"), ("a", 122, "kwota"),
           ("T", "J. WNIOSEK O PRZEKAZANIE 1% PODATKU NALEŻNEGO"), ("t", 123, "Numer KRS"), ("a", 124, "Kwota"),
           ("T", "K. INFORMACJE UZUPEŁNIAJĄCE"), ("t", 125, "Cel szczegółowy"), ("a", 126, "zgoda na dane"),
           ("t", 127, "Informacje"),
           ("T", "L. INFORMACJE O ZAŁĄCZNIKACH")] +
          amounts(128, ["PIT/O", "Cert. rez.", "PIT-2K", "PIT/D"]) + pit_d(132, 134) +
          bank(135, 136, 137, 138, 139) + [("T", "O. PEŁNOMOCNIK"), ("s", 172, "Pełnomocnik")])
    return {1: p1, 2: p2, 3: p3, 4: p4}


def layout_26(internship):
    """Variants 26 and 27 (boxes 1 to 148) or 28 (1 to 153)."""
    title = "PIT-37  ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY)"
    exempt = ["st. pracy", "zlecenia"] + (["praktyki"] if internship else [])
    p1 = (head(title, correction=11) + [("T", "B.1. DANE PODATNIKA")] + person(12, False) +
          [("T", "B.2. DANE MAŁŻONKA")] + person(24, False) +
          [("T", "C. PRZYCHODY ZWOLNIONE NA PODSTAWIE ART. 21 UST. 1 PKT 148")] + pairs(36, exempt))
    first = 36 + 2 * len(exempt)
    taxpayer, after = rows(first, True, internship)
    spouse, end = rows(after, True, internship)
    assert end == (110 if internship else 106), end
    d = end
    p2 = [("T", "D.1. DOCHODY / STRATY PODATNIKA")] + taxpayer + [("T", "D.2. DOCHODY / STRATY MAŁŻONKA")] + spouse
    p3 = ([("T", "E. ODLICZENIA OD DOCHODU")] + pairs(d, ["składki", "PIT/O B"]) +
          amounts(d + 4, ["PIT/D B.1", "dochód po odl.", "PIT/D B.3"]) +
          [("T", "F. OBLICZENIE PODATKU")] + amounts(d + 7, ["podstawa", "podatek", "doliczenia"]) +
          [("T", "G. ODLICZENIA OD PODATKU")] + pairs(d + 10, ["zdrowotne", "PIT/O C"]) +
          amounts(d + 14, ["po odlicz.", "PIT/D C.2"]) +
          [("T", "H. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO")] + amounts(d + 16, ["należny", "do zapłaty", "nadpłata"]))
    e = d + 19
    p4 = ([("T", "I. DODATKOWY ZWROT Z TYTUŁU ULGI NA DZIECI")] + pairs(e, ["składki", "różnica"]) +
          amounts(e + 4, ["przysługuje", "zwrot"]) +
          [("T", "J. DOCHODY ART. 45 UST. 3C"), ("a", e + 6, "kwota"),
           ("T", "K. WNIOSEK O PRZEKAZANIE 1% PODATKU NALEŻNEGO"), ("t", e + 7, "Numer KRS"),
           ("a", e + 8, "Kwota"),
           ("T", "L. INFORMACJE UZUPEŁNIAJĄCE"), ("t", e + 9, "Cel szczegółowy"), ("a", e + 10, "zgoda na dane"),
           ("t", e + 11, "Informacje"),
           ("T", "M. INFORMACJE O ZAŁĄCZNIKACH")] +
          amounts(e + 12, ["PIT/O", "Cert. rez.", "PIT-2K", "PIT/D"]) + pit_d(e + 16, e + 18))
    b = e + 19
    if internship:
        p4 += bank(b, b + 1, b + 2, b + 4, b + 5, currency=b + 3)
    else:
        p4 += bank(b, b + 1, b + 2, b + 3, b + 4)
    p4 += [("T", "P. PEŁNOMOCNIK"), ("s", 172, "Pełnomocnik")]
    return {1: p1, 2: p2, 3: p3, 4: p4}


def draw(items, drawn, footer):
    slots, pages = {}, {}
    for n in range(1, 5):
        page = Page(W, H) if drawn else None
        first = heading(page, slots, drawn) if n == 1 else 2
        lay = Layout(page, slots, W if drawn else PW, {}, first)
        for it in items[n]:
            lay.item(it)
        if page:
            page.frame(H - 1)
            page.put(H, 96, footer % n)
            pages[n] = page
    return slots, pages


def main():
    layouts = {22: layout_22(), 25: layout_25(), 26: layout_26(False), 28: layout_26(True)}
    for key in range(22, 29):
        items = layouts[LAYOUT[key]]
        first = FIRST_ID[key]
        footer = "QuillanerWIN   PIT-37(%d)  %%d/4" % key
        slots, pages = draw(items, True, footer)
        for n, page in pages.items():
            write("%d-pit37_v%d_print_page%d.page" % (first + n - 1, key, n), page.text())
        write("%d-pit37_v%d_slots.slots" % (first + 4, key),
              slots_text(slots, "PIT-37 (%d), drawn form: slot row (from 1) and column (from 0)" % key))
        blank, _ = draw(items, False, footer)
        write("%d-pit37_v%d_official_slots.slots" % (first + 5, key),
              slots_text(blank, "PIT-37 (%d), official form: slot row (from 1) and column (from 0)" % key))


if __name__ == "__main__":
    main()
