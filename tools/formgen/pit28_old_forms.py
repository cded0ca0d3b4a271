#!/usr/bin/env python3
"""Draws the PIT-28 print forms of the working years 2014 to 2021.

For each form it writes
  - the page templates of the drawn form (129 x 63: a frame, the section
    titles, each box's number and caption at its slot, the footer
    "QUILLANER     PIT-28 (24)  1/7"),
  - the slot tables of the drawn form and of the pre-printed one (79 wide:
    the values flow over the rows in box order),
  - modules/tax/pit28/pit28_print_rows.cpp: the slot rows of each page,
    which the print (pit28_print_old.cpp) writes over the templates.
The forms of 2014, 2016 and 2017 are one layout (one slot table, the first
three templates alike); the print writes the variant into the footers of
the shared templates and the name PIT-28S into the form of 2018.

The boxes are placed by the flow of the PIT-36L forms (pit36l_old_forms.py)
with the captions and value kinds of this form.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pit36l_old_forms as base  # noqa: E402
from pit36l_old_forms import box, run, title  # noqa: E402
from pit36l_forms import slots_text, write  # noqa: E402

CPP = "modules/tax/pit28/pit28_print_rows.cpp"

RATES6 = ["3%", "5,5%", "8,5%", "10%", "17%", "20%"]
LABEL = {
    "L02": "rok", "A02": "zwolnienie",
    "K01": "PIT/O", "K02": "PIT/D", "K03": "PIT-2K", "K06": "PIT-28/A", "K07": "PIT-28/B", "K08": "PIT/WZR",
    "N09": "należny", "N10": "20% ryczałtu", "N11": "zapłacony", "N12": "do zapłaty", "N13": "nadpłata",
    "O56": "ryczałt", "O57": "doliczenia", "O67": "podatek zagr.", "O58": "ryczałt", "O59": "składka zdr.",
    "O68": "art. 27b", "O60": "PIT/O cz.C", "O61": "PIT/D mieszk.", "O62": "mieszk. 2", "O63": "mieszk. 3",
    "O64": "kwota 1%", "O32": "straty", "O33": "składki społ.", "O65": "art.26 2a", "O34": "PIT/O cz.B",
    "O35": "po odlicz.", "O36": "odsetki", "O37": "po odsetkach", "O38": "mieszk.", "O39": "mieszk. 2",
    "O40": "mieszk. 3", "O41": "odlicz. razem", "A.O12": "po odlicz.", "A.O88": "kwota 1,5%",
}
# Value kinds beyond the PIT-36L forms': amounts 10 and 12 wide, whole
# amounts 12 and 10 wide, shares 6 wide, counts 2 wide, a year 4 wide.
FORMAT = dict(base.FORMAT, a10=(10, 546), a12=(12, 546), w12=(12, 544), pct=(6, 546), cnt=(2, 544), yr=(4, 544))
KINDS = dict(base.KINDS, a10="kSlotAmount", a12="kSlotAmount", w12="kSlotAmount", pct="kSlotAmount",
             cnt="kSlotAmount", yr="kSlotAmount")
CONDITION = dict(base.CONDITION, notexempt="kIfNotExempt", spouse="kIfSpouse", notexempt2="kIfNotExemptA02",
                 nots="kIfNotPit28S", outsider="kIfOutsideSpouse")
base.LABEL = dict(base.LABEL, **LABEL)
base.FORMAT, base.KINDS, base.CONDITION = FORMAT, KINDS, CONDITION
MONTHS12 = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]


def mark(n, field, char, caption, cond=None):
    """"X" at box n when the field's first character is `char`."""
    return ("b", n, "markif", field, caption, cond, char)


def routine(n, name, caption, field=None, width=0, cond=None):
    return ("b", n, "routine", field, caption, cond, (name, width))


def amounts(first, kind, fields, captions=None):
    """Boxes from `first` over the given fields (a list) with their captions."""
    out = []
    for i, f in enumerate(fields):
        out.append(box(first + i, kind, f, captions[i] if captions else None))
    return out


def rng(pool, a, b):
    return ["%s%02d" % (pool, n) for n in range(a, b + 1)]


def ident(purpose2, corr=None):
    """Boxes 1, 2, 4, 5 and the purpose; `corr` the kind of correction
    (field, box of '1', box otherwise)."""
    out = [routine(1, "kIdentifier", "NIP"), routine(2, "kReference", "Nr dokumentu"), box(4, "text", "L01", "rok"),
           title("A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), box(5, "text", "H01", "Urząd skarbowy"),
           box(6, "purpose", "A01", "złożenie", extra=purpose2)]
    if corr:
        field, one, other = corr
        out += [mark(one, field, "1", "korekta 81", "correction"),
                ("b", other, "markunless", field, "korekta inna", "correction", "1")]
    return out


def address(post_office=None):
    out = [title("B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA"),
           box(7, "text", "F01", "Nazwisko"), box(8, "text", "E03", "Pierwsze imię"),
           box(9, "date", "DA1", "Data urodzenia"), box(10, "text", "G01", "Kraj"),
           box(11, "text", "F02", "Województwo"), routine(12, "kFirstChars", "Powiat", "F03", 24),
           box(13, "text", "F04", "Gmina"), box(14, "text", "F05", "Ulica"), box(15, "text", "C01", "Nr domu"),
           box(16, "text", "C02", "Nr lokalu"), box(17, "text", "F06", "Miejscowość"),
           box(18, "text", "B01", "Kod pocztowy")]
    if post_office:
        out.append(box(post_office, "text", "E06", "Poczta"))
    return out


RATES7 = ["3%", "5,5%", "8,5%", "10%", "12,5%", "15%", "17%"]
RATES11 = ["2%", "3%", "5,5%", "najem 8,5%", "8,5%", "10%", "najem 12,5", "12,5%", "15%", "17%", "art.17"]
RATES9 = ["3%", "5,5%", "8,5%", "10%", "12,5%", "15%", "17%", "art.17"]


def seq(first, kind, fields, captions):
    return [box(first + i, kind, f, c) for i, (f, c) in enumerate(zip(fields, captions))]


def v24():
    a = ["A." + f for f in rng("O", 1, 87)]
    p1 = ident(240, ("A02", 241, 242)) + address() + [title("C. PRZYCHODY OBJĘTE RYCZAŁTEM")] + seq(
        19, "a10", rng("O", 1, 41),
        ["własne " + r for r in RATES7] + ["własne razem"] + ["spółka " + r for r in RATES7] + ["spółka razem"] +
        ["najem 8,5%", "najem 12,5%", "najem razem", "rolne 2%", "rolne razem"] +
        ["razem " + r for r in RATES11[:10]] + ["razem"] + ["art.17 " + r for r in RATES7 + ["razem", ""]][:9]) + [
        title("C.7 UDZIAŁ PROCENTOWY")] + seq(60, "pct", rng("M", 1, 14) + rng("O", 42, 45),
                                              ["udz. " + r for r in RATES11[:10]] + ["art.17 " + r for r in RATES9])
    p2 = [title("D. ODLICZENIA OD PRZYCHODÓW / E.1 ODLICZENIA WEDŁUG STAWEK")] + seq(
        78, "a12", rng("O", 46, 65), ["straty", "składki społ.", "PIT/O cz.B", "po odlicz.", "odsetki PIT/D",
                                      "po odsetkach", "mieszk. PIT/D", "odlicz. razem", "e-Toll"] +
        ["E.1 " + r for r in RATES11])
    p3 = [title("E.2 ODLICZENIA E-TOLL / F. PRZYCHODY PO ODLICZENIACH")] + seq(
        98, "a12", a[0:20], ["E.2 " + r for r in RATES9[:8]] + ["F " + r for r in RATES11] + ["F razem"]) + seq(
        118, "a12", a[21:26], ["G.1 zwiększ.", "G.1 3%", "G.1 5,5%", "G.1 8,5%", "G.1 10%"])
    p4 = [title("G. ZWIĘKSZENIA I ZMNIEJSZENIA (PIT/WZR)")] + seq(
        123, "a12", a[26:32], ["G.1 12,5%", "G.1 15%", "G.1 17%", "G.1 art.17", "G.1 razem", "G.1 razem 2"]) + seq(
        129, "a12", a[33:52], ["G.2 zmniejsz."] + ["G.2 " + r for r in RATES9] + ["G.2 razem", "do odl. w latach"] +
        ["H " + r for r in RATES9[:7]])
    p5 = [title("H. / I. PRZYCHODY PO ZWIĘKSZENIACH I ZMNIEJSZENIACH")] + seq(
        148, "a12", a[52:65], ["H art.17", "I razem", "I nieodlicz."] + ["I.2 " + r for r in RATES9] + ["zagr. a"]) + [
        title("J. PODSTAWA OBLICZENIA RYCZAŁTU")] + seq(161, "w12", rng("N", 1, 11),
                                                       ["podst. " + r for r in RATES11]) + [
        box(172, "a12", "A.O66", "zagr. lit. a")]
    p6 = [title("K. RYCZAŁT OD PRZYCHODÓW / L. ODLICZENIA OD RYCZAŁTU")] + seq(
        173, "a12", a[66:87], ["zagr. b-g"] + ["ryczałt " + r for r in RATES11] +
        ["razem ryczałt", "doliczenia", "art.27 ust.8", "podatek zagr.", "ryczałt", "składka zdr.", "PIT/O cz.C",
         "po odlicz.", "mieszk. PIT/D"]) + [
        box(194, "w12", "N12", "ryczałt należny"), box(195, "yr", "L02", "rok", "year"),
        box(196, "w12", "N13", "20% ryczałtu", "year"),
        title("L. ZWOLNIENIE / RYCZAŁT DO ZAPŁATY"), mark(197, "A03", "1", "zwolniony"),
        mark(243, "A03", "2", "częściowo"), mark(244, "A03", "3", "nie"),
        box(198, "w12", "N14", "zapłacony", "notexempt"), box(199, "w12", "N15", "do zapłaty", "notexempt"),
        box(200, "w12", "N16", "nadpłata", "notexempt")] + [
        box(201 + i, "w10", f, "ryczałt " + MONTHS12[i], "notexempt") for i, f in enumerate(rng("N", 17, 22))]
    p7 = [title("M. RYCZAŁT W POSZCZEGÓLNYCH MIESIĄCACH (ciąg dalszy)")] + [
        box(207 + i, "w10", f, "ryczałt " + MONTHS12[6 + i], "notexempt") for i, f in enumerate(rng("N", 23, 27))] + [
        box(212, "w12", "N28", "ryczałt XII", "notexempt"), box(213, "w12", "N29", "IV kwartał", "notexempt"),
        title("N. WNIOSEK O PRZEKAZANIE 1% PODATKU"), box(214, "text", "F07", "Numer KRS"),
        box(215, "a12", "A.O88", "kwota 1%"), box(216, "text", "I10", "Cel szczegółowy"), box(217, "mark", "A04", "zgoda"),
        title("O. INFORMACJE UZUPEŁNIAJĄCE"), box(218, "text", "I02", "Informacje"),
        title("P. INFORMACJA O ZAŁĄCZNIKACH"), box(219, "cnt", "K01", "PIT/O"), box(220, "cnt", "K02", "PIT/D"),
        box(222, "cnt", "K07", "PIT-28/B"), box(223, "cnt", "K08", "PIT/WZR"),
        mark(224, "A05", "1", "PIT/D małż.", "spouse"), mark(245, "A05", "2", "PIT/D małż. 2", "spouse"),
        mark(225, "A06", "1", "PIT-36", "spouse"), mark(246, "A06", "2", "PIT-36L", "spouse"),
        mark(247, "A06", "3", "PIT-37", "spouse"),
        routine(226, "kSpouseOffice", "Małżonek i urząd", None, 45, "spouse"), title(""),
        title("Q. INFORMACJE DODATKOWE"), box(227, "mark", "A07", "karta rodz."), box(228, "mark", "A08", "kwartalnie"),
        box(229, "mark", "A09", "art.14 1j"),
        title("R. RACHUNEK DO ZWROTU NADPŁATY"), box(230, "text", "I09", "Posiadacz rachunku"),
        box(231, "text", "G02", "Kraj banku"), routine(232, "kFirstChars", "Numer rachunku", "H05", 34),
        box(248, "text", "C03", "Kod SWIFT"), routine(233, "kFirstChars", "Waluta", "B02", 3),
        title("S. PEŁNOMOCNIK"), box(235, "split", "H04", "Imię i nazwisko", extra=40)]
    return [p1, p2, p3, p4, p5, p6, p7]


def c_rows_2018(first, with_g=False):
    """Section C of 2018-2020 from box `first` (19, or 20 in 2018): rows 1-8
    and the shares, as the e-declaration numbers them."""
    f = first
    s = "nots"
    out = [title("C. PRZYCHODY OBJĘTE RYCZAŁTEM")]
    out += amounts(f, "a10", rng("O", 1, 6), ["dział. " + r for r in RATES6]) + [box(f + 6, "a10", "O07", "dział. razem")]
    out += amounts(f + 7, "a10", rng("O", 8, 13), ["spółka " + r for r in RATES6]) + [
        box(f + 13, "a10", "O14", "spółka razem")]
    out += [box(f + 14, "a10", "O15", "najem 8,5%", s), box(f + 15, "a10", "A.O05", "najem 12,5%", s),
            box(f + 16, "a10", "O17", "najem razem", s), box(f + 17, "a10", "O70", "rolne 2%", s),
            box(f + 18, "a10", "O71", "rolne razem", s)]
    out += [box(f + 19, "a10", "A.O01", "razem 2%", s)] + amounts(f + 20, "a10", rng("O", 18, 21),
                                                                  ["razem " + r for r in RATES6[:4]])
    out += [box(f + 24, "a10", "A.O06", "razem 12,5%", s), box(f + 25, "a10", "O22", "razem 17%"),
            box(f + 26, "a10", "O23", "razem 20%"), box(f + 27, "a10", "O24", "razem")]
    out += [box(f + 28, "a10", "A.O02", "art.17 2%")] + amounts(f + 29, "a10", rng("O", 25, 28),
                                                                ["art.17 " + r for r in RATES6[:4]])
    out += [box(f + 33, "a10", "A.O07", "art.17 12,5%"), box(f + 34, "a10", "O29", "art.17 17%"),
            box(f + 35, "a10", "O30", "art.17 20%"), box(f + 36, "a10", "O31", "art.17 razem")]
    out += [title("C.7 / C.8 UDZIAŁ PROCENTOWY"), box(f + 37, "pct", "M13", "udz. 2%", s)] + amounts(
        f + 38, "pct", rng("M", 1, 4), ["udz. " + r for r in RATES6[:4]])
    out += [box(f + 42, "pct", "A.O08", "udz. 12,5%", s), box(f + 43, "pct", "M05", "udz. 17%"),
            box(f + 44, "pct", "M06", "udz. 20%"), box(f + 45, "pct", "M14", "art.17 2%")]
    out += amounts(f + 46, "pct", rng("M", 7, 10), ["art.17 " + r for r in RATES6[:4]])
    out += [box(f + 50, "pct", "A.O09", "art.17 12,5%"), box(f + 51, "pct", "M11", "art.17 17%"),
            box(f + 52, "pct", "M12", "art.17 20%")]
    return out


def d_to_f_2018(f):
    """Sections D to F of 2018-2020 from box `f` (72, or 73 in 2018)."""
    s = "nots"
    return ([title("D. ODLICZENIA OD PRZYCHODÓW"), box(f, "amt", "O32"), box(f + 1, "amt", "O33", None, s),
             box(f + 2, "amt", "O65", None, s), box(f + 3, "amt", "O34"), box(f + 4, "amt", "O35"),
             box(f + 5, "amt", "O36", None, s), box(f + 6, "amt", "O37"), box(f + 7, "amt", "O38", None, s),
             box(f + 8, "amt", "O41"),
             title("E. ODLICZENIA WEDŁUG STAWEK"), box(f + 9, "amt", "A.O03", "odl. 2%", s)] +
            amounts(f + 10, "amt", rng("O", 42, 45), ["odl. " + r for r in RATES6[:4]]) +
            [box(f + 14, "amt", "A.O10", "odl. 12,5%", s)] +
            amounts(f + 15, "amt", rng("O", 46, 48), ["odl. 17%", "odl. 20%", "odl. art.17"]) +
            [title("F. PRZYCHODY PO ODLICZENIACH"), box(f + 18, "whole", "N27", "po odl. 2%", s)] +
            amounts(f + 19, "whole", rng("N", 1, 4), ["po odl. " + r for r in RATES6[:4]]) +
            [box(f + 23, "whole", "N28", "po odl. 12,5%", s)] +
            amounts(f + 24, "whole", rng("N", 5, 8), ["po odl. 17%", "po odl. 20%", "po odl. 17", "razem"]))


def lump_sum_2018(f, months_first):
    """Section I of 2018-2020 from box `f`, up to the months."""
    s = "nots"
    return ([title("I. OBLICZENIE RYCZAŁTU"), box(f, "amt", "A.O04", "ryczałt 2%", s)] +
            amounts(f + 1, "amt", rng("O", 49, 52), ["ryczałt " + r for r in RATES6[:4]]) +
            [box(f + 5, "amt", "A.O11", "ryczałt 12,5%", s)] +
            amounts(f + 6, "amt", rng("O", 53, 55), ["ryczałt 17%", "ryczałt 20%", "ryczałt art.17"]) +
            [box(f + 9, "amt", "O56"), box(f + 10, "amt", "O57"), box(f + 11, "amt", "O67"), box(f + 12, "amt", "O58"),
             box(f + 13, "amt", "O59", None, s), box(f + 14, "amt", "O68", None, s), box(f + 15, "amt", "O60"),
             box(f + 16, "amt", "A.O12"), box(f + 17, "amt", "O61", None, s), box(f + 18, "whole", "N09"),
             box(f + 19, "yr", "L02", "rok", "year"), box(f + 20, "whole", "N10", None, "year"),
             box(f + 21, "text", "A02", "Zwolnienie w roku"),
             box(f + 22, "whole", "N11", None, "notexempt2"), box(f + 23, "whole", "N12", None, "notexempt2"),
             box(f + 24, "whole", "N13", None, "notexempt2"),
             title("J. RYCZAŁT W POSZCZEGÓLNYCH MIESIĄCACH (KWARTAŁACH)")] +
            [box(months_first + i, "w10", "N%02d" % (14 + i), "ryczałt " + m, "notexempt2")
             for i, m in enumerate(MONTHS12 + ["IV kw."])])


def one_percent(f):
    return [title("K. WNIOSEK O PRZEKAZANIE 1% PODATKU"), box(f, "text", "F07", "Numer KRS"),
            box(f + 1, "amt", "O64", "kwota 1%"), box(f + 2, "text", "I10", "Cel szczegółowy"),
            box(f + 3, "mark", "A05", "zgoda"), title("L. INFORMACJE UZUPEŁNIAJĄCE"),
            box(f + 4, "text", "I02", "Informacje")]


def spouse(a03, a04, office):
    return [box(a03, "text", "A03", "PIT/D małżonka", "outsider"), box(a04, "text", "A04", "Formularz małżonka", "outsider"),
            routine(office, "kSpouseOffice", "Małżonek i urząd", None, 45, "outsider"), title("")]


def account(holder, country, number, swift):
    return [title("N. RACHUNEK DO ZWROTU NADPŁATY"), box(holder, "text", "I09", "Posiadacz rachunku"),
            box(country, "text", "G02", "Kraj banku"), routine(number, "kFirstChars", "Numer rachunku", "H05", 34),
            box(swift, "text", "C03", "Kod SWIFT")]


def v23_2020():
    p1 = ident(200, ("A07", 201, 202)) + address() + c_rows_2018(19)[:40]
    p2 = c_rows_2018(19)[40:] + d_to_f_2018(72)
    p3 = ([title("G.1 ZMNIEJSZENIA PRZYCHODÓW (ZŁE DŁUGI)")] +
          [box(100 + i, "amt", "A." + f) for i, f in enumerate(rng("O", 13, 21))] +
          [title("G.2 - G.4 PRZYCHODY PO ZMNIEJSZENIACH I ZWIĘKSZENIACH")] +
          [box(109 + i, "amt", "A." + f) for i, f in enumerate(rng("O", 22, 43))] +
          [title("H. PRZYCHODY PO ZMNIEJSZENIACH I ZWIĘKSZENIACH")] +
          amounts(131, "whole", rng("N", 29, 34), ["po zmn. " + r for r in RATES6]))
    p4 = lump_sum_2018(137, 162)
    p5 = one_percent(175) + [title("M. INFORMACJA O ZAŁĄCZNIKACH"), box(180, "cnt", "K01", "PIT/O"),
                             box(181, "cnt", "K02", "PIT/D"), box(182, "cnt", "K03", "PIT-2K"),
                             box(183, "cnt", "K07", "PIT-28/B"), box(184, "cnt", "K08", "PIT/WZR")] + spouse(
        185, 186, 187) + [box(188, "mark", "A06", "karta rodz."), box(189, "mark", "A08", "kwartalnie"),
                          box(190, "mark", "A09", "art.14 1j")]
    p6 = account(191, 192, 193, 208) + [title("O. PEŁNOMOCNIK"), box(195, "split", "H04", "Imię i nazwisko", extra=40)]
    return [p1, p2, p3, p4, p5, p6]


def v22():
    p1 = ident(159, ("A07", 160, 161)) + address() + c_rows_2018(19)[:40]
    p2 = c_rows_2018(19)[40:] + d_to_f_2018(72)
    p3 = lump_sum_2018(100, 125)
    p4 = one_percent(138) + [title("M. INFORMACJA O ZAŁĄCZNIKACH"), box(143, "cnt", "K01", "PIT/O"),
                             box(144, "cnt", "K02", "PIT/D"), box(145, "cnt", "K03", "PIT-2K"),
                             box(146, "cnt", "K07", "PIT-28/B")] + spouse(147, 148, 149) + [
        box(150, "cnt", "K08", "raporty"), box(151, "mark", "A06", "karta rodz."),
        box(152, "mark", "A08", "kwartalnie"), box(162, "mark", "A09", "art.14 1j")]
    p5 = account(153, 154, 155, 163) + [title("O. PEŁNOMOCNIK"), box(156, "split", "H04", "Imię i nazwisko", extra=40)]
    return [p1, p2, p3, p4, p5]


def v21():
    s = "nots"
    p1 = ident(160) + address(19) + c_rows_2018(20)[:40]
    p2 = c_rows_2018(20)[40:] + d_to_f_2018(73)
    p3 = lump_sum_2018(101, 126)
    p4 = one_percent(139) + [title("M. INFORMACJA O ZAŁĄCZNIKACH"), box(144, "cnt", "K01", "PIT/O"),
                             box(145, "cnt", "K02", "PIT/D", s), box(146, "cnt", "K03", "PIT-2K", s),
                             box(147, "cnt", "K06", "PIT-28/A"), box(148, "cnt", "K07", "PIT-28/B")] + [
        box(149, "text", "A03", "PIT/D małżonka", "outsider"), box(150, "text", "A04", "Formularz małżonka", "outsider"),
        routine(151, "kSpouseOffice", "Małżonek i urząd", None, 45, "outsider"), title(""),
        box(152, "cnt", "K08", "raporty"), box(153, "mark", "A06", "karta rodz.", s),
        title("N. PEŁNOMOCNIK"), box(154, "split", "H04", "Imię i nazwisko", extra=40)]
    return [p1, p2, p3, p4]


def v20():
    """2014, 2016 and 2017: no 2 % column, no processed products."""
    p1 = ident(150) + address(19) + [title("C. PRZYCHODY OBJĘTE RYCZAŁTEM")] + amounts(
        20, "a10", rng("O", 1, 6), ["dział. " + r for r in RATES6]) + [box(26, "a10", "O07", "dział. razem")] + amounts(
        27, "a10", rng("O", 8, 13), ["spółka " + r for r in RATES6]) + [
        box(33, "a10", "O14", "spółka razem"), box(34, "a10", "O15", "najem 8,5%"), box(35, "a10", "O17", "najem razem")] + \
        amounts(36, "a10", rng("O", 18, 23), ["razem " + r for r in RATES6]) + [box(42, "a10", "O24", "razem")] + \
        amounts(43, "a10", rng("O", 25, 30), ["art.17 " + r for r in RATES6]) + [box(49, "a10", "O31", "art.17 razem")]
    p2 = [title("C.7 / C.8 UDZIAŁ PROCENTOWY")] + amounts(50, "pct", rng("M", 1, 6), ["udz. " + r for r in RATES6]) + \
        amounts(56, "pct", rng("M", 7, 12), ["art.17 " + r for r in RATES6]) + [
        title("D. ODLICZENIA OD PRZYCHODÓW"), box(62, "amt", "O32"), box(63, "amt", "O33"), box(64, "amt", "O65")] + \
        amounts(65, "amt", rng("O", 34, 41)) + [title("E. ODLICZENIA WEDŁUG STAWEK")] + amounts(
        73, "amt", rng("O", 42, 48), ["odl. " + r for r in RATES6] + ["odl. art.17"]) + [
        title("F. PRZYCHODY PO ODLICZENIACH")] + amounts(
        80, "whole", rng("N", 1, 8), ["po odl. " + r for r in RATES6] + ["po odl. 17", "razem"])
    p3 = [title("G. OBLICZENIE RYCZAŁTU")] + amounts(88, "amt", rng("O", 49, 55), ["ryczałt " + r for r in RATES6] + [
        "ryczałt art.17"]) + [box(95, "amt", "O56"), box(96, "amt", "O57"), box(97, "amt", "O67"), box(98, "amt", "O58"),
                              box(99, "amt", "O59"), box(100, "amt", "O68"), box(101, "amt", "O60")] + amounts(
        102, "amt", rng("O", 61, 63)) + [box(105, "whole", "N09"), box(106, "yr", "L02", "rok", "year"),
                                         box(107, "whole", "N10", None, "year"),
                                         box(108, "text", "A02", "Zwolnienie w roku")] + amounts(
        109, "whole", rng("N", 11, 13)) + [title("H. RYCZAŁT W POSZCZEGÓLNYCH MIESIĄCACH")] + [
        box(112 + i, "w10", "N%02d" % (14 + i), "ryczałt " + m) for i, m in enumerate(MONTHS12[:11])] + [
        box(123, "whole", "N25", "ryczałt XII"), box(124, "whole", "N26", "IV kwartał")]
    p4 = [title("I. WNIOSEK O PRZEKAZANIE 1% PODATKU"), box(125, "text", "F07", "Numer KRS"),
          box(126, "amt", "O64", "kwota 1%"), box(127, "text", "H05", "Cel szczegółowy"), box(128, "mark", "A05", "zgoda"),
          title("J. INFORMACJE UZUPEŁNIAJĄCE"), box(129, "text", "I02", "Informacje"),
          title("K. INFORMACJA O ZAŁĄCZNIKACH"), box(130, "text", "K01"), box(131, "text", "K02"),
          box(132, "text", "K03"), box(133, "text", "K06"), box(134, "text", "K07"),
          box(135, "text", "A03", "PIT/D małżonka", "outsider"), box(136, "text", "A04", "Formularz małżonka", "outsider"),
          routine(137, "kSpouseOffice", "Małżonek i urząd", None, 45, "outsider"), title(""), box(138, "cnt", "K08", "raporty"),
          title("L. PEŁNOMOCNIK"), box(140, "split", "H04", "Imię i nazwisko", extra=40)]
    return [p1, p2, p3, p4]


def v18():
    """2015: the 2 % column and the processed products."""
    p1 = ident(160) + address(19) + [title("C. PRZYCHODY OBJĘTE RYCZAŁTEM")] + amounts(
        20, "a10", rng("O", 1, 6), ["dział. " + r for r in RATES6]) + [box(26, "a10", "O07", "dział. razem")] + amounts(
        27, "a10", rng("O", 8, 13), ["spółka " + r for r in RATES6]) + [
        box(33, "a10", "O14", "spółka razem"), box(34, "a10", "O15", "najem 8,5%"), box(35, "a10", "O17", "najem razem"),
        box(36, "a10", "O70", "rolne 2%"), box(37, "a10", "O71", "rolne razem"), box(38, "a10", "A.O01", "razem 2%")] + \
        amounts(39, "a10", rng("O", 18, 23), ["razem " + r for r in RATES6]) + [box(45, "a10", "O24", "razem"),
                                                                               box(46, "a10", "A.O02", "art.17 2%")] + \
        amounts(47, "a10", rng("O", 25, 30), ["art.17 " + r for r in RATES6]) + [box(53, "a10", "O31", "art.17 razem")]
    p2 = [title("C.7 / C.8 UDZIAŁ PROCENTOWY"), box(54, "pct", "M13", "udz. 2%")] + amounts(
        55, "pct", rng("M", 1, 6), ["udz. " + r for r in RATES6]) + [box(61, "pct", "M14", "art.17 2%")] + amounts(
        62, "pct", rng("M", 7, 12), ["art.17 " + r for r in RATES6]) + [
        title("D. ODLICZENIA OD PRZYCHODÓW"), box(68, "amt", "O32"), box(69, "amt", "O33"), box(70, "amt", "O65"),
        box(71, "amt", "O34"), box(72, "amt", "O35")] + amounts(73, "amt", rng("O", 36, 41)) + [
        title("E. ODLICZENIA WEDŁUG STAWEK"), box(79, "amt", "A.O03", "odl. 2%")] + amounts(
        80, "amt", rng("O", 42, 48), ["odl. " + r for r in RATES6] + ["odl. art.17"]) + [
        title("F. PRZYCHODY PO ODLICZENIACH"), box(87, "whole", "N27", "po odl. 2%")] + amounts(
        88, "whole", rng("N", 1, 8), ["po odl. " + r for r in RATES6] + ["po odl. 17", "razem"])
    p3 = [title("G. OBLICZENIE RYCZAŁTU"), box(96, "amt", "A.O04", "ryczałt 2%")] + amounts(
        97, "amt", rng("O", 49, 55), ["ryczałt " + r for r in RATES6] + ["ryczałt art.17"]) + [
        box(104, "amt", "O56"), box(105, "amt", "O57"), box(106, "amt", "O67"), box(107, "amt", "O58"),
        box(108, "amt", "O59"), box(109, "amt", "O68"), box(110, "amt", "O60")] + amounts(
        111, "amt", rng("O", 61, 63)) + [box(114, "whole", "N09"), box(115, "yr", "L02", "rok", "year"),
                                         box(116, "whole", "N10", None, "year"),
                                         box(117, "text", "A02", "Zwolnienie w roku")] + amounts(
        118, "whole", rng("N", 11, 13)) + [title("H. RYCZAŁT W POSZCZEGÓLNYCH MIESIĄCACH")] + [
        box(121 + i, "w10", "N%02d" % (14 + i), "ryczałt " + m) for i, m in enumerate(MONTHS12[:11])] + [
        box(132, "whole", "N25", "ryczałt XII"), box(133, "whole", "N26", "IV kwartał")]
    p4 = [title("I. WNIOSEK O PRZEKAZANIE 1% PODATKU"), box(134, "text", "F07", "Numer KRS"),
          box(135, "amt", "O64", "kwota 1%"), box(136, "text", "H05", "Cel szczegółowy"), box(137, "mark", "A05", "zgoda"),
          title("J. INFORMACJE UZUPEŁNIAJĄCE"), box(138, "text", "I02", "Informacje"),
          title("K. INFORMACJA O ZAŁĄCZNIKACH"), box(139, "text", "K01"), box(140, "text", "K02"),
          box(141, "text", "K03"), box(142, "text", "K06"), box(143, "text", "K07"),
          box(144, "text", "A03", "PIT/D małżonka", "outsider"), box(145, "text", "A04", "Formularz małżonka", "outsider"),
          routine(146, "kSpouseOffice", "Małżonek i urząd", None, 45, "outsider"), title(""), box(147, "cnt", "K08", "raporty"),
          title("L. PEŁNOMOCNIK"), box(148, "split", "H04", "Imię i nazwisko", extra=40)]
    return [p1, p2, p3, p4]


# name, variant, pages, slot count, slot tables (drawn, pre-printed), page
# templates.  2014 and 2016 print on the templates of 2017 with page 4 of
# their own; 2014 keeps a pre-printed slot table of its own (61), which is
# the same as 56.
FORMS = [
    ("V24", 24, v24, 248, (982, 983), [984, 985, 986, 987, 988, 989, 990]),
    ("V23", 23, v23_2020, 208, (631, 632), [633, 634, 635, 636, 637, 638]),
    ("V22", 22, v22, 168, (624, 625), [626, 627, 628, 629, 630]),
    ("V21", 21, v21, 165, (97, 98), [99, 100, 101, 102]),
    ("V20", 20, v20, 156, (55, 56), [57, 58, 59, 88]),
    ("V19", 19, v20, 156, (55, 56), [57, 58, 59, 60]),
    ("V17", 17, v20, 156, (55, 61), [57, 58, 59, 60]),
    ("V18", 18, v18, 165, (70, 71), [72, 73, 74, 75]),
]


def item_rows(item):
    """The C++ slot rows of one item: this form's kinds, else the PIT-36L ones."""
    if item[0] == "b" and item[2] in ("markif", "markunless", "routine"):
        _, n, kind, field, _, cond, extra = item
        c = CONDITION[cond]
        if kind == "routine":
            name, width = extra
            ref = base.field_ref(field) if field else "{0, nullptr, 0}"
            return ["{%d, 1, kSlotRoutine, P, %s, {0, nullptr, 0}, %d, 0, 0, %s, %s}" % (n, ref, width, c, name)]
        k = "kSlotMarkIf" if kind == "markif" else "kSlotMarkUnless"
        return ["{%d, 1, %s, P, %s, {0, nullptr, 0}, 0, 0, '%s', %s}" % (n, k, base.field_ref(field), extra, c)]
    return base.slot_rows(item)


def boxes_of(item):
    if item[0] == "b" and item[2] in ("markif", "markunless", "routine"):
        return [(item[1], "text" if item[2] == "routine" and item[6][1] > 12 else "mark", item[4])]
    return base_boxes_of(item)


base_boxes_of = base.boxes_of
base.boxes_of = boxes_of


def lay(pages, variant, count, drawn):
    footer = "QUILLANER     PIT-28 (%d)  %%d/%d" % (variant, len(pages))
    out, slots = base.lay(pages, footer, count, drawn)
    if drawn:
        page = out[0]
        page.put(2, 1, " " * 44)
        page.put(2, 1, "1.")
        page.put(4, 1, " " * 100)
        page.put(4, 4, "PIT-28   ZEZNANIE O WYSOKOŚCI UZYSKANEGO PRZYCHODU (ROCZNE ROZLICZENIE RYCZAŁTU)")
    return out, slots


def main():
    cpp = ["// The slot rows of the PIT-28 print forms of 2014 to 2021, page by page,",
           "// written by tools/formgen/pit28_old_forms.py with the forms' templates and",
           "// slot tables.",
           '#include "modules/tax/pit28/pit28_print_rows.h"', "",
           "namespace pit28print {", "namespace {", "constexpr uint8_t P = kSlotReturn;", "}  // namespace", ""]
    templates, tables = {}, {}
    for name, variant, build, count, (drawn_res, pre_res), page_res in FORMS:
        pages = build()
        drawn, slots = lay(pages, variant, count, True)
        _, pre = lay(pages, variant, count, False)
        for res, text, file in ((drawn_res, slots_text(slots, count, "PIT-28 (%d): the boxes' first cells" % variant),
                                 "%d-pit28_%s_slots.slots"),
                                (pre_res, slots_text(pre, count, "PIT-28 (%d) on the pre-printed form" % variant),
                                 "%d-pit28_%s_preprinted_slots.slots")):
            # A slot table the variants of one layout share is written once.
            if res not in tables:
                tables[res] = text
                write(file % (res, name.lower()), text)
        for i, page in enumerate(drawn):
            res = page_res[i]
            text = page.text()
            if res in templates:
                # A template another variant prints on: its boxes in the same places.
                assert templates[res][1] == text.split("\n")[:-2], (name, res)
                continue
            templates[res] = (name, text.split("\n")[:-2])
            write("%d-pit28_%s_print_page%d.page" % (res, name.lower(), i + 1), text)
        if build in [f[2] for f in FORMS[:FORMS.index((name, variant, build, count, (drawn_res, pre_res),
                                                        page_res))]]:
            continue  # the rows of a layout another variant has written
        for pno, items in enumerate(pages, start=1):
            cpp.append("const AnnualSlot kPrintRows%s_%d[] = {" % (name, pno))
            cpp.append("    {0, 1, kSlotRoutine, P, {0, nullptr, 0}, {0, nullptr, 0}, 0, 0, 0, kAlways, kLabels},")
            for it in items:
                if it[0] == "T":
                    continue
                for row in item_rows(it):
                    cpp.append("    %s," % row)
            cpp.append("};")
        cpp.append("const AnnualPrintPage kPrintLayout%s[] = {" % name)
        for pno in range(1, len(pages) + 1):
            cpp.append("    {kPrintRows%s_%d, static_cast<int16_t>(sizeof kPrintRows%s_%d / sizeof(AnnualSlot))},"
                       % (name, pno, name, pno))
        cpp.append("};")
        cpp.append("")
    cpp.append("}  // namespace pit28print")
    with open(CPP, "w", encoding="utf-8") as f:
        f.write("\n".join(cpp) + "\n")


if __name__ == "__main__":
    main()
