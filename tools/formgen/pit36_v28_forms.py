#!/usr/bin/env python3
"""Draws the PIT-36 print forms of the years 2017 to 2020 (form variants 25
to 28; the PIT-36S of 2018 prints on the 2018 form) for the tax module's
resources, with the layout of the PIT-36 (29) generator.

Writes, per year, the page templates of the drawn form (129 x 63) and the
two slot tables, of the drawn form and of the pre-printed form's blank
pages (79 wide):

    2017  templates 360-365, slot tables 358 / 359, 375 slots
    2018  templates 368-374, slot tables 366 / 367, 465 slots
    2019  templates 693-700, slot tables 691 / 692, 487 slots
    2020  templates 703-711, slot tables 701 / 702, 522 slots

The print (modules/tax/pit36/prints_old/pit36_print_v28.cpp) writes the
values at the slots.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pit36_forms  # noqa: E402
from pit36_forms import H, PW, W, Layout, amounts, heading, months, pairs, slots_text, write  # noqa: E402
from vat7_forms import Page  # noqa: E402

INCOME = ["przychód", "koszty", "dochód", "strata", "zaliczka"]


def run(first, count, caption):
    """`count` boxes from `first` under one caption and their ordinal."""
    return [("a", first + i, "%s %d" % (caption[:10], i + 1)) for i in range(count)]


def texts(first, captions):
    return [("t", first + i, c) for i, c in enumerate(captions)]


PERSON = ["Nazwisko", "Pierwsze imię", "Data urodzenia", "Kraj", "Województwo", "Powiat", "Gmina", "Ulica",
          "Nr domu", "Nr lokalu", "Miejscowość", "Kod pocztowy"]


def heading_items(year, manners, filing):
    """The title, the manner of taxation (box 6 and its other squares) and
    part A (box 9 and the purpose, box 10 and its other square)."""
    items = [("T", "  PIT-36  ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU %d" % year),
             ("a", 4, "Status"), ("a", 5, "Rok"),
             ("T", "6. Sposób opodatkowania (zaznaczyć jeden kwadrat)"),
             ("a", 6, "indywidualnie"), ("a", manners[0], "z małżonkiem"), ("a", manners[1], "wdowa/wdowiec"),
             ("a", manners[2], "dziecko"),
             ("n",), ("a", 7, "art. 29 ust.4 p."), ("a", 8, "art. 29 ust.4 m."),
             ("T", "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"),
             ("t", 9, "Urząd skarbowy"),
             ("a", 10, "złożenie"), ("a", filing[0], "korekta")]
    if len(filing) > 1:
        items += [("a", 11, "korekta art.81"), ("a", filing[1], "korekta inna")]
    return items


def people_late(first_spouse):
    """Part B of 2019 and 2020: twelve boxes per person."""
    return ([("T", "B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA"), ("T", "B.1. DANE PODATNIKA")] +
            texts(12, PERSON) + [("T", "B.2. DANE MAŁŻONKA")] + texts(first_spouse, PERSON))


def people_early():
    """Part B of 2017 and 2018: twelve boxes and the contact box per person."""
    return ([("T", "B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA"), ("T", "B.1. DANE PODATNIKA")] +
            texts(11, PERSON) + [("t", 23, "Telefon / e-mail")] + [("T", "B.2. DANE MAŁŻONKA")] +
            texts(24, PERSON) + [("t", 36, "Telefon / e-mail")])


def marks(first, count):
    out = []
    for k in range(count):
        out += [("a", first + 2 * k, "inf. %d pod." % (k + 1)), ("a", first + 2 * k + 1, "inf. %d małż." % (k + 1))]
    return out


def taxpayer_sources(f):
    """E.1 of 2019 and 2020 from the salaries' row (box f) to the 50 % rows."""
    return (amounts(f, INCOME[:4]) + [("a", f + 4, "zaliczka")] + amounts(f + 5, ["koszty 50%", "w tym 50%"]) +
            amounts(f + 7, ["emer. przych.", "emer. dochód", "emer. zaliczka"]) + amounts(f + 10, INCOME[:4]) +
            [("a", f + 14, "zaliczka")] + amounts(f + 15, ["przychód", "koszty", "dochód", "strata", "dochód zw."]) +
            [("a", f + 20, "zaliczka")] + amounts(f + 21, INCOME[:4]) + [("a", f + 25, "zaliczka")] +
            amounts(f + 26, ["przychód zw.", "dochód zw."]) + amounts(f + 28, INCOME[:4]) +
            [("a", f + 32, "zaliczka")] + amounts(f + 33, INCOME[:4]) + [("a", f + 37, "zaliczka")] +
            amounts(f + 38, ["przych. 50%", "koszty 50%"]))


def other_sources(f):
    return amounts(f, INCOME[:4]) + amounts(f + 4, ["przych. zlec.", "koszty zlec."]) + amounts(
        f + 6, ["najem dochód", "najem strata"])


def spouse_and_f(f):
    """The rest of E.1 (box f), E.2, E.3 and F of 2019 and 2020."""
    return (amounts(f, INCOME[:4]) + [("a", f + 4, "zaliczka")] + amounts(f + 5, INCOME[:3]) +
            [("a", f + 8, "zaliczka")] +
            [("T", "E.2. DOCHODY / STRATY MAŁŻONKA")] +
            amounts(f + 9, INCOME[:4]) + [("a", f + 13, "zaliczka")] + amounts(f + 14, ["koszty 50%", "w tym 50%"]) +
            amounts(f + 16, ["emer. przych.", "emer. dochód"]) + [("a", f + 18, "emer. zaliczka")] + amounts(f + 19, INCOME[:4]) +
            [("a", f + 23, "zaliczka")] + amounts(f + 24, ["przychód", "koszty", "dochód", "strata", "dochód zw."]) +
            [("a", f + 29, "zaliczka")] + amounts(f + 30, INCOME[:4]) + [("a", f + 34, "zaliczka")] +
            amounts(f + 35, ["przychód zw.", "dochód zw."]) + amounts(f + 37, INCOME[:4]) +
            [("a", f + 41, "zaliczka")] + amounts(f + 42, INCOME[:4]) + [("a", f + 46, "zaliczka")] +
            amounts(f + 47, ["przych. 50%", "koszty 50%"]) + other_sources(f + 49) +
            amounts(f + 57, INCOME[:4]) + [("a", f + 61, "zaliczka")] + amounts(f + 62, INCOME[:3]) +
            [("a", f + 65, "zaliczka")] +
            [("T", "E.3. DOCHODY MAŁOLETNICH DZIECI")] + pairs(f + 66, ["przychód", "dochód", "zaliczka"]) +
            [("T", "F. ODLICZENIE DOCHODÓW ZWOLNIONYCH, STRAT I SKŁADEK")] +
            pairs(f + 72, ["dochód zw."]) + [("t", f + 74, "Nazwa państwa")] +
            pairs(f + 75, ["straty", "składki"]) + pairs(f + 79, ["składki zagr."]))


def months_of(first, count, caption):
    return months(first, count, caption)


# Year 2020: nine pages, boxes 1-504, extra places 510-522.
Y2020 = {}
Y2020[1] = heading_items(2020, (510, 511, 512), (513, 514)) + people_late(24)
Y2020[2] = ([("T", "C. INFORMACJE DODATKOWE")] + marks(36, 13) +
            [("t", 62, "Rok (podatnik)"), ("t", 515, "Rok (małżonek)"),
             ("T", "D. DOCHÓD ZWOLNIONY NA PODSTAWIE ART. 21 UST. 1 PKT 148 USTAWY")] +
            pairs(63, ["przychód", "dochód"]) +
            [("T", "E. DOCHODY / STRATY ZE ŹRÓDEŁ PRZYCHODÓW"), ("T", "E.1. DOCHODY / STRATY PODATNIKA")] +
            taxpayer_sources(67))
Y2020[3] = [("T", "E.1. DOCHODY / STRATY PODATNIKA (ciąg dalszy)")] + other_sources(107) + spouse_and_f(115)
Y2020[4] = ([("T", "G. ODLICZENIA OD DOCHODU")] + pairs(196, ["PIT/O B", "ulga IKZE"]) +
            pairs(200, ["B+R", "B+R 2", "B+R 3"]) + amounts(206, ["razem", "mieszkan."]) +
            [("a", 208, "mieszk. małż."), ("a", 209, "ulga młodych"), ("a", 210, "SSE")] +
            [("T", "H. PODSTAWA OBLICZENIA PODATKU I STRATY")] +
            pairs(211, ["dochód", "ulga B+R", "IP Box", "robotyz.", "konsol.", "prototyp", "podstawa"]) +
            [("a", 225, "złe długi")] + pairs(226, ["zmniejsz.", "zwiększ."]))
Y2020[5] = ([("T", "H.3.2. - H.3.4. ZMIANA PODSTAWY LUB STRATY Z TYTUŁU ULGI NA ZŁE DŁUGI")] +
            pairs(230, ["zmn. str.", "zwięk. str.", "korekta", "zwiększ.", "zmniejsz.", "zwięk. str.",
                        "zmn. str.", "dodanie", "zwięk. str.", "zmn. str.", "zwiększ."]) +
            [("a", 252, "zmniejsz. m.")] +
            [("T", "I. OBLICZENIE PODATKU")] + amounts(253, ["dochód razem", "połowa", "wdowiec", "podstawa",
                                                            "podatek"]))
Y2020[6] = ([("T", "J. DOLICZENIA DO PODATKU"), ("a", 258, "doliczenie"), ("t", 516, "Tytuł doliczenia"),
             ("a", 259, "podatek zagr."), ("a", 260, "zagr. małż."), ("a", 261, "podatek"),
             ("T", "K. ODLICZENIA OD PODATKU")] +
            amounts(262, ["składka zdr.", "składka m.", "zdr. zagr.", "zdr. zagr. m.", "PIT/O C", "PIT/O C m.",
                          "po odlicz.", "ulga", "należny", "zaliczki", "do zapłaty", "nadpłata"]) +
            [("T", "L.1. ZALICZKI PODATNIKA")] +
            months_of(274, 6, "zal.") + months_of(280, 18, "30g") + months_of(298, 6, "zal.") +
            months_of(304, 22, "30g") +
            [("T", "L.2. ZALICZKI MAŁŻONKA")] + months_of(326, 6, "zal. m.") + months_of(332, 18, "30g m."))
Y2020[7] = (months_of(350, 6, "zal. m.") + months_of(356, 22, "30g m.") +
            [("T", "M. KWOTA ZWROTU Z TYTUŁU ULGI NA DZIECI")] + pairs(378, ["ulga dzieci", "zwrot"]) +
            [("a", 382, "kwota zwrotu")] +
            [("T", "N. PODATEK DO ZAPŁATY / NADPŁATA")] +
            amounts(383, ["zaliczki", "30g", "ryczałt p.", "ryczałt m."]) +
            pairs(387, ["zwrot", "podatek"]) +
            amounts(391, ["odsetki p.", "odsetki m.", "różnica", "wdowiec", "do zapłaty", "po zwrocie", "nadpłata",
                          "zwrot"]) +
            [("T", "O. ZRYCZAŁTOWANY PODATEK")] + months_of(399, 12, "mies.") + months_of(411, 12, "mies. m."))
Y2020[8] = ([("T", "P. ODSETKI OD ZALICZEK")] + months_of(423, 12, "mies.") + months_of(435, 12, "mies. m.") +
            [("T", "Q. ZALICZKI NALEŻNE")] + months_of(447, 12, "mies.") + months_of(459, 12, "mies. m.") +
            [("T", "R. DOCHODY ART. 45 UST. 3C"), ("a", 471, "kwota"),
             ("T", "S. WNIOSEK O PRZEKAZANIE 1% PODATKU NALEŻNEGO"),
             ("t", 472, "Numer KRS"), ("a", 473, "Kwota"), ("n",), ("t", 474, "Cel szczegółowy"),
             ("a", 475, "zgoda na dane"),
             ("T", "T. INFORMACJE UZUPEŁNIAJĄCE"), ("t", 476, "Informacje"),
             ("T", "U. INFORMACJA O ZAŁĄCZNIKACH")] +
            amounts(477, ["PIT/B", "PIT/BR", "PIT/IP", "PIT/M", "PIT/O", "PIT/ZG", "PIT/D", "PIT/DS", "PIT/WZ",
                          "PIT/ZGD", "PIT/WZR", "PIT/Z", "PIT/UZ", "PIT/IFT", "PIT/2K", "PIT/OP", "PIT/WA"]))
Y2020[9] = ([("T", "U. INFORMACJA O ZAŁĄCZNIKACH (ciąg dalszy)"),
             ("a", 494, "PIT/D podatnik"), ("a", 517, "PIT/D małż."), ("n",),
             ("a", 495, "PIT-28"), ("a", 518, "PIT-36"), ("a", 519, "PIT-37"), ("s", 496, "Małżonek z PIT/D"),
             ("T", "V. RACHUNEK DO ZWROTU NADPŁATY"),
             ("a", 497, "rachunek pod."), ("a", 520, "rachunek wsp."),
             ("t", 498, "Posiadacz rachunku"), ("t", 499, "Nazwa banku"), ("t", 500, "Numer rachunku"),
             ("t", 521, "Kod SWIFT"),
             ("T", "W. KARTA DUŻEJ RODZINY"), ("a", 501, "karta pod."), ("a", 522, "karta małż."),
             ("T", "X. PEŁNOMOCNIK"), ("s", 504, "Pełnomocnik")])

# Year 2019: eight pages, boxes 1-471, extra places 476-487.
Y2019 = {}
Y2019[1] = heading_items(2019, (476, 477, 478), (479, 480)) + people_late(24)
Y2019[2] = ([("T", "C. INFORMACJE DODATKOWE")] + marks(36, 11) +
            [("t", 58, "Rok (podatnik)"), ("t", 481, "Rok (małżonek)"),
             ("T", "D. DOCHÓD ZWOLNIONY NA PODSTAWIE ART. 21 UST. 1 PKT 148 USTAWY")] +
            pairs(59, ["przychód", "dochód"]) +
            [("T", "E. DOCHODY / STRATY ZE ŹRÓDEŁ PRZYCHODÓW"), ("T", "E.1. DOCHODY / STRATY PODATNIKA")] +
            taxpayer_sources(63) + other_sources(103))
Y2019[3] = ([("T", "E.1. DOCHODY / STRATY PODATNIKA (ciąg dalszy)")] + spouse_and_f(111) +
            [("a", 192, "składki zdr."), ("a", 193, "składki m.")])
Y2019[4] = ([("T", "G. ODLICZENIA OD DOCHODU"), ("a", 194, "PIT/O B"), ("a", 195, "PIT/O B m.")] +
            pairs(196, ["B+R", "B+R 2", "B+R 3"]) + amounts(202, ["razem", "mieszkan."]) +
            [("a", 204, "mieszk. małż."), ("a", 205, "ulga młodych"), ("a", 206, "SSE")] +
            [("T", "H. PODSTAWA OBLICZENIA PODATKU"), ("T", "I. OBLICZENIE PODATKU")] +
            pairs(207, ["dochód", "ulga B+R", "IP Box", "robotyz.", "konsol.", "prototyp", "podstawa",
                        "dochód razem"]) +
            amounts(223, ["wdowiec", "podstawa", "podatek", "doliczenie", "podatek", "wdowiec", "podatek",
                          "ulgi", "ulgi m.", "PIT/O C", "PIT/O C m."]))
Y2019[5] = ([("T", "J. - K. PODATEK NALEŻNY")] +
            amounts(234, ["składka zdr.", "składka m.", "po odlicz.", "ulga", "należny", "zaliczki",
                          "do zapłaty", "nadpłata"]) +
            [("T", "L. ZALICZKI")] +
            months_of(242, 6, "zal.") + months_of(248, 18, "30g") + months_of(266, 6, "zal.") +
            months_of(272, 22, "30g") + months_of(294, 6, "zal. m.") + months_of(300, 18, "30g m.") +
            months_of(318, 6, "zal. m.") + months_of(324, 22, "30g m."))
Y2019[6] = ([("T", "M. KWOTA ZWROTU Z TYTUŁU ULGI NA DZIECI")] + pairs(346, ["ulga dzieci", "zwrot"]) +
            [("a", 350, "kwota zwrotu")] +
            [("T", "N. PODATEK DO ZAPŁATY / NADPŁATA")] +
            amounts(351, ["zaliczki", "30g", "ryczałt p.", "ryczałt m."]) + pairs(355, ["zwrot", "podatek"]) +
            amounts(359, ["odsetki p.", "odsetki m.", "różnica", "wdowiec", "do zapłaty", "po zwrocie", "nadpłata",
                          "zwrot"]) +
            [("T", "O. - P.1. ZRYCZAŁTOWANY PODATEK I ODSETKI")] +
            months_of(367, 12, "mies.") + months_of(379, 12, "mies. m.") + months_of(391, 12, "mies."))
Y2019[7] = ([("T", "P.2. - U. ODSETKI, ZALICZKI NALEŻNE, WNIOSEK, ZAŁĄCZNIKI")] +
            months_of(403, 12, "mies. m.") + months_of(415, 12, "mies.") + months_of(427, 12, "mies. m.") +
            [("a", 439, "art.45 ust.3c"), ("t", 440, "Numer KRS"), ("a", 441, "Kwota 1%"), ("n",),
             ("t", 442, "Cel szczegółowy"), ("a", 443, "zgoda na dane"), ("t", 444, "Informacje")] +
            amounts(445, ["PIT/B", "PIT/BR", "PIT/IP", "PIT/M", "PIT/O", "PIT/ZG", "PIT/D", "PIT/DS", "PIT/WZ",
                          "PIT/ZGD", "PIT/WZR", "PIT/Z", "PIT/UZ", "PIT/IFT", "PIT/2K", "PIT/OP"]) +
            [("n",), ("a", 461, "PIT/D podatnik"), ("a", 482, "PIT/D małż."), ("n",),
             ("a", 462, "PIT-28"), ("a", 483, "PIT-36"), ("a", 484, "PIT-37"), ("s", 463, "Małżonek z PIT/D")])
Y2019[8] = ([("T", "V. RACHUNEK DO ZWROTU NADPŁATY"),
             ("a", 464, "rachunek pod."), ("a", 485, "rachunek wsp."),
             ("t", 465, "Posiadacz rachunku"), ("t", 466, "Nazwa banku"), ("t", 467, "Numer rachunku"),
             ("t", 486, "Kod SWIFT"),
             ("T", "W. KARTA DUŻEJ RODZINY"), ("a", 468, "karta pod."), ("a", 487, "karta małż."),
             ("T", "X. PEŁNOMOCNIK"), ("s", 471, "Pełnomocnik")])

# Year 2018: seven pages, boxes 1-440, extra places 450-465 (459, 461 and
# 440 are the PIT-36S boxes, 164 its own box between the PIT-36 ones).  The
# spouse's squares of part C are at 454-458: the numbers the 2017 form
# gives them (364-367, 372) are the 2018 form's monthly boxes of page 6.
Y2018 = {}
Y2018[1] = [("J", 7, 8)] + heading_items(2018, (450, 451, 452), (453,)) + people_early()
Y2018[2] = ([("T", "C. INFORMACJE DODATKOWE")] +
            [("a", 37, "art.6 ust.4"), ("a", 454, "art.6 ust.4 m."), ("a", 38, "art.6 ust.5"),
             ("a", 455, "art.6 ust.5 m."), ("a", 39, "zwolnienie"), ("a", 456, "zwolnienie m."),
             ("a", 40, "ulga"), ("a", 457, "ulga m."), ("a", 41, "inf. 5"), ("a", 458, "inf. 5 m."),
             ("a", 459, "PIT-36S art.")] +
            [("t", 42, "Rok (podatnik)"), ("t", 460, "Rok (małżonek)"), ("t", 461, "Rok PIT-36S"),
             ("T", "D. DOCHODY / STRATY ZE ŹRÓDEŁ PRZYCHODÓW"), ("T", "D.1. DOCHODY / STRATY PODATNIKA")] +
            run(43, 5, "źródło") + run(48, 2, "50%") + run(50, 29, "źródło") + run(79, 2, "inne") +
            run(81, 4, "zlecenie") + run(85, 2, "najem") + run(87, 2, "najem 2") +
            [("T", "D.2. DOCHODY / STRATY MAŁŻONKA")] +
            run(89, 14, "źródło m.") + run(103, 2, "50% m.") + run(105, 3, "źródło m."))
Y2018[3] = ([("T", "D.2. DOCHODY / STRATY MAŁŻONKA (ciąg dalszy)")] +
            run(108, 26, "źródło m.") + run(134, 2, "inne m.") + run(136, 4, "zlecenie m.") +
            run(140, 4, "najem m.") + run(144, 9, "źródło m.") +
            [("T", "D.3. DOCHODY MAŁOLETNICH DZIECI")] + run(153, 6, "dzieci") +
            [("T", "E. ODLICZENIE DOCHODÓW ZWOLNIONYCH, STRAT I SKŁADEK")] +
            amounts(159, ["zwolniony", "zwolniony m."]) + [("s", 161, "Nazwa państwa")] +
            amounts(162, ["straty", "straty m.", "PIT-36S skł.", "składki", "składki m.", "zagr.", "zagr. m."]) +
            [("T", "F. ODLICZENIA OD DOCHODU")] +
            run(169, 4, "odlicz.") + run(173, 6, "B+R") + [("a", 179, "razem")])
Y2018[4] = ([("T", "G. - J. PODSTAWA I OBLICZENIE PODATKU")] +
            run(180, 2, "razem") + [("a", 182, "ulga młodych"), ("a", 183, "SSE")] +
            run(184, 17, "podstawa") + [("a", 201, "podstawa")] + run(202, 7, "podatek") +
            run(209, 2, "ulgi") + run(211, 2, "PIT/O C") + [("a", 213, "po odlicz."), ("a", 214, "ulga"),
                                                              ("a", 215, "należny"), ("a", 216, "zaliczki")])
Y2018[5] = ([("T", "K. - M. PODATEK DO ZAPŁATY I ZALICZKI")] +
            amounts(217, ["do zapłaty", "nadpłata"]) +
            months_of(219, 6, "zal.") + months_of(225, 18, "30g") + months_of(243, 6, "zal.") +
            months_of(249, 22, "30g") + months_of(271, 6, "zal. m.") + months_of(277, 18, "30g m.") +
            months_of(295, 6, "zal. m.") + months_of(301, 22, "30g m.") +
            run(323, 5, "ulga dzieci") + [("a", 328, "zaliczki"), ("a", 329, "30g")])
Y2018[6] = ([("T", "N. - P. PODATEK DO ZAPŁATY, ODSETKI, ZALICZKI NALEŻNE")] +
            amounts(330, ["ryczałt p.", "ryczałt m.", "zwrot", "zwrot m.", "podatek", "podatek m.",
                          "odsetki p.", "odsetki m.", "do zapłaty", "po zwrocie", "nadpłata", "zwrot"]) +
            months_of(342, 12, "mies.") + months_of(354, 12, "mies. m.") + months_of(366, 12, "ods.") +
            months_of(378, 12, "ods. m.") + months_of(390, 12, "zal.") + months_of(402, 12, "zal. m."))
Y2018[7] = ([("T", "Q. - V. WNIOSEK, INFORMACJE, ZAŁĄCZNIKI"),
             ("a", 414, "art.45 ust.3c"), ("t", 415, "Numer KRS"), ("a", 416, "Kwota 1%"), ("n",),
             ("t", 417, "Cel szczegółowy"), ("a", 418, "zgoda na dane"), ("t", 419, "Informacje")] +
            amounts(420, ["PIT/B", "PIT/BR", "PIT/Z", "PIT/D", "PIT/M", "PIT/O", "PIT/ZG", "PIT/DS", "PIT/WZ",
                          "PIT/ZGD", "PIT/IFT", "PIT/UZ", "TP"]) +
            [("n",), ("a", 433, "PIT/D podatnik"), ("a", 462, "PIT/D małż."), ("n",),
             ("a", 434, "PIT-28"), ("a", 463, "PIT-36"), ("a", 464, "PIT-37"), ("s", 435, "Małżonek z PIT/D"),
             ("a", 436, "karta pod."), ("a", 465, "karta małż."), ("s", 439, "Pełnomocnik"),
             ("t", 440, "Podpis (PIT-36S)")])

# Year 2017: six pages, boxes 1-348, extra places 360-373.
Y2017 = {}
Y2017[1] = (heading_items(2017, (360, 361, 362), (363,)) + people_early() +
            [("T", "C. INFORMACJE DODATKOWE"),
             ("a", 37, "art.6 ust.4"), ("a", 364, "art.6 ust.4 m."), ("a", 38, "art.6 ust.5"),
             ("a", 365, "art.6 ust.5 m."), ("a", 39, "zwolnienie"), ("a", 366, "zwolnienie m."),
             ("a", 40, "ulga"), ("a", 367, "ulga m."), ("a", 41, "inf. 5"), ("a", 372, "inf. 5 m."),
             ("t", 42, "Rok (podatnik)"), ("t", 373, "Rok (małżonek)")])
Y2017[2] = ([("T", "D. DOCHODY / STRATY ZE ŹRÓDEŁ PRZYCHODÓW"), ("T", "D.1. DOCHODY / STRATY PODATNIKA")] +
            run(43, 5, "źródło") + run(48, 2, "50%") + run(50, 29, "źródło") + run(79, 2, "inne") +
            run(81, 4, "zlecenie") +
            [("T", "D.2. DOCHODY / STRATY MAŁŻONKA")] +
            run(85, 14, "źródło m.") + run(99, 2, "50% m.") + run(101, 29, "źródło m.") + run(130, 2, "inne m.") +
            run(132, 4, "zlecenie m.") + run(136, 9, "źródło m."))
Y2017[3] = ([("T", "D.3. DOCHODY MAŁOLETNICH DZIECI")] + run(145, 6, "dzieci") +
            [("T", "E. - H. ODLICZENIA I PODSTAWA OBLICZENIA PODATKU"), ("s", 368, "Nazwa państwa")] +
            run(151, 4, "straty/skł.") + run(155, 2, "zagr.") + run(157, 4, "odlicz.") + run(161, 6, "B+R") +
            run(167, 23, "podstawa"))
Y2017[4] = ([("T", "I. - L. OBLICZENIE PODATKU")] + [("a", 190, "podstawa")] + run(191, 7, "podatek") +
            run(198, 2, "ulgi") + run(200, 6, "odliczenia") + [("a", 206, "należny")] +
            run(207, 3, "zaliczki") + run(210, 5, "ulga dzieci") + [("a", 215, "zaliczki")] +
            run(216, 2, "ryczałt") + run(218, 4, "zwrot") + run(222, 2, "odsetki"))
Y2017[5] = ([("T", "M. - O.3. PODATEK DO ZAPŁATY I KWOTY MIESIĘCZNE")] +
            amounts(224, ["do zapłaty", "po zwrocie", "nadpłata", "zwrot"]) + months_of(228, 84, "mies."))
Y2017[6] = ([("T", "O.4. - U. KWOTY MIESIĘCZNE, WNIOSEK, ZAŁĄCZNIKI")] + months_of(312, 12, "mies.") +
            [("a", 324, "art.45 ust.3c"), ("t", 325, "Numer KRS"), ("a", 326, "Kwota 1%"), ("n",),
             ("t", 327, "Cel szczegółowy"), ("a", 328, "zgoda na dane"), ("t", 329, "Informacje")] +
            amounts(330, ["PIT/B", "PIT/D", "PIT/M", "PIT/O", "PIT/ZG", "PIT/DS", "PIT/BR", "PIT/Z", "PIT/UZ",
                          "PIT/WZ", "PIT/ZGD", "PIT/IFT", "TP"]) +
            [("n",), ("a", 343, "PIT/D podatnik"), ("a", 369, "PIT/D małż."), ("n",),
             ("a", 344, "PIT-28"), ("a", 370, "PIT-36"), ("a", 371, "PIT-37"), ("s", 345, "Małżonek z PIT/D"),
             ("s", 348, "Pełnomocnik")])

# year: (pages, slots, first template, drawn and pre-printed slot tables, footer)
YEARS = {
    2020: (Y2020, 522, 703, 701, 702, lambda n: "QUILLANER   PIT-36 (28)  %d/9" % n),
    2019: (Y2019, 487, 693, 691, 692, lambda n: "QUILLANER   PIT-36 (27)  %d/8" % n),
    2018: (Y2018, 465, 368, 366, 367, lambda n: "QUILLANER   PIT-36 (26)  %d/7" % n),
    2017: (Y2017, 375, 360, 358, 359,
           lambda n: "QUILLANER   PIT-36 (%d)  %d/6" % (23 if n in (2, 3) else 25, n)),
}


def draw(items, drawn, footer):
    width = W if drawn else PW
    slots, pages = {}, {}
    for n in range(1, len(items) + 1):
        page = Page(W, H) if drawn else None
        first = heading(page, slots, drawn) if n == 1 else 2
        lay = Layout(page, slots, width, {}, first)
        for it in items[n]:
            lay.item(it)
        if page:
            page.put(1, 0, "+" + "-" * (W - 2) + "+")
            for r in range(2, H - 1):
                page.put(r, 0, "|")
                page.put(r, W - 1, "|")
            page.put(H - 1, 0, "+" + "-" * (W - 2) + "+")
            page.put(H, 100, footer(n))
            pages[n] = page
    # Slot 1 keeps the place the forms of every year give it.
    assert slots[1] == ((2, 49) if drawn else (2, 12)), slots[1]
    return slots, pages


def main():
    for year, (items, count, first_page, drawn_table, blank_table, footer) in YEARS.items():
        pit36_forms.SLOTS = count
        slots, pages = draw(items, True, footer)
        for n, page in pages.items():
            write("%d-pit36_%d_print_page%d.page" % (first_page + n - 1, year, n), page.text())
        write("%d-pit36_%d_print_slots.slots" % (drawn_table, year),
              slots_text(slots, "PIT-36 of %d, drawn form: slot row (from 1) and column (from 0)" % year))
        blank, _ = draw(items, False, footer)
        write("%d-pit36_%d_print_preprinted_slots.slots" % (blank_table, year),
              slots_text(blank, "PIT-36 of %d, pre-printed form: slot row (from 1) and column (from 0)" % year))


if __name__ == "__main__":
    main()
