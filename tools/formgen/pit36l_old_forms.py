#!/usr/bin/env python3
"""Draws the PIT-36L print forms of variants 9 to 18 (2013-2021).

For each variant it writes
  - the page templates of the drawn form (129 x 63: a frame, the section
    titles, each box's number and caption at its slot, the footer
    "QUILLANER     PIT-36L(18)  1/5"),
  - the slot tables of the drawn form and of the pre-printed one (79 wide:
    the values flow over the rows in box order),
  - modules/tax/pit36l/pit36l_print_rows.cpp: the slot rows of each page,
    which the print (pit36l_print.cpp) writes over the templates.
Pages that read alike are one template: variants 10 and 9 print their first
pages on variant 11's (the print corrects the variant in their footers).

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vat7_forms import Page  # noqa: E402
from pit36l_forms import slots_text, write  # noqa: E402

OUT = "resources/qtax"
CPP = "modules/tax/pit36l/pit36l_print_rows.cpp"
W, H, PW = 129, 63, 79
# A cell: its number, a caption of 12 characters and the value 11 wide,
# the last cell's clear of the frame.
CELLS, CW, VALUE = 4, 32, 19

# The short captions of the fields on the drawn form.
LABEL = {
    "O01": "przychód", "O02": "koszty", "O03": "dochód", "O04": "strata", "N01": "zaliczki",
    "O05": "przych. rol.", "O06": "koszty rol.", "O07": "dochód rol.", "O08": "strata rol.", "N02": "zaliczki rol.",
    "O09": "straty lat ub.", "O10": "składki społ.", "O11": "dochód po odl.", "O12": "utrata ulg",
    "O13": "zwiększenia", "O14": "zmn. straty", "O15": "zmn. str. rol.", "O16": "strata dział.",
    "O17": "strata rol.", "O18": "podstawa", "O19": "podatek", "O20": "doliczenie", "O21": "podatek zagr.",
    "O22": "podatek", "O23": "składka zdrow.", "O24": "po odliczeniach", "O25": "dochód zwoln.",
    "O26": "suma zaliczek", "O27": "do dopłaty", "O28": "nadwyżka zal.", "O29": "art.30a",
    "O30": "zapł. za gr.", "O31": "PIT/O cz.B", "O32": "kwota 1%", "O33": "zagr. społ.", "O34": "zagr. zdrow.",
    "O35": "PIT/O cz.C", "O36": "IKZE", "O37": "ryczałt", "O38": "różnica", "O39": "nadwyżka",
    "O40": "do zapłaty", "O41": "nadpłata", "O42": "dochód 45/3c", "O43": "koszty B+R", "O44": "odliczenie B+R",
    "O45": "B+R na l.n.", "O46": "strata zmarłego", "O47": "inne odlicz.", "O48": "inne od podatku",
    "O49": "zwiększenia", "N03": "podstawa zaokr.", "N04": "podatek należny", "N05": "zaliczki wpłac.",
    "N06": "inne kwoty", "N07": "PIT/IP", "A.N158": "wpłaty", "A.N159": "30g - należny",
    "A02": "art.24a ust.5", "A03": "art.44 ust.7a", "A05": "art.26ea", "A06": "spadek 7f", "A08": "art.23q",
    "A09": "art.14 ust.1j", "A10": "art.14b wybór", "A11": "art.14b rezygn.", "A12": "zal. kwartalne",
    "A13": "zal. uproszcz.", "A15": "art.52r", "A16": "art.21 63b", "A04": "zgoda", "A07": "karta rodziny",
    "K01": "PIT/B", "K02": "PIT/M", "K03": "PIT/ZG", "K04": "PIT/BR", "K05": "PIT/D", "K06": "PIT/WZ",
    "K07": "PIT/IP", "K08": "PIT/DS", "K09": "PIT/Z", "K10": "PIT/O", "K11": "PIT/UZ",
}
for n in range(54, 68):
    LABEL.setdefault("O%02d" % n, "G.%d" % n)
MONTHS = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]

# Item kinds (the C++ writer of each): amt 2 decimals in 11, whole, w9, w10
# whole in 11, 9, 10; sum and sumw a field plus a second; text a text (or a
# number as stored); split a text broken over two lines on the pre-printed
# form; date; mark (T/N); rid the NIP's digits; ref the register's reference;
# purpose box 6 and its second square; corr box 7 and its second square;
# labels (no slot) the form's name and variant written into the template.


def run(first, count, kind, field, caption=None):
    """Boxes first .. first+count-1 over the fields from `field` on."""
    return ("r", first, count, kind, field, caption)


def box(n, kind, field=None, caption=None, cond=None, extra=None):
    return ("b", n, kind, field, caption, cond, extra)


def title(text):
    return ("T", text)


def head(ident, purpose2, corr2=None):
    out = [box(1, ident, "D01", "NIP"), box(2, "ref", None, "Nr dokumentu"),
           box(4, "text", "L01", "rok"),
           title("A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), box(5, "split", "H01", "Urząd skarbowy", extra=38),
           box(6, "purpose", "A01", "złożenie", extra=purpose2)]
    if corr2:
        out.append(box(7, "corr", "A14", "korekta zwykła", extra=corr2))
    return out + [title("B. DANE IDENTYFIKACYJNE PODATNIKA")]


def person(first):
    return [box(first, "text", "F01", "Nazwisko"), box(first + 1, "text", "E01", "Pierwsze imię"),
            box(first + 2, "date", "DA1", "Data urodzenia")]


def months_k(first_due, first_tax):
    """Section K of 2018-2021: months I-VI and VII-XII, then the totals."""
    return [title("K. ZALICZKI I PODATEK ART.30G"),
            run(first_due, 6, "w9", "N36", "zal.należna"),
            run(first_due + 6, 18, "w9", "A.N118", "30g"),
            run(first_due + 24, 6, "w9", "N42", "zal.należna"),
            run(first_due + 30, 22, "w9", "A.N136", "30g / razem")]


def v18():
    p1 = head("rid", 190, 191) + person(8) + [
        title("C. INFORMACJE DODATKOWE"), box(11, "mark", "A08"), box(12, "mark", "A03"), box(13, "mark", "A05"),
        run(14, 3, "mark", "A09"), box(17, "mark", "A02"), box(18, "mark", "A12"), box(19, "mark", "A13"),
        box(20, "mark", "A16"), box(192, "text", "L02", "rok zwolnienia", cond="exemption"),
        title("D. DOCHÓD / STRATA"), box(21, "sum", "O01", "przychód", extra="O68"), run(22, 3, "amt", "O02"),
        box(25, "sumw", "N01", "zaliczki", extra="O69"), run(26, 4, "amt", "O05"), box(30, "whole", "N02"),
        box(31, "amt", "O25"), box(32, "text", "I01", "Źródła strat"), box(33, "amt", "O09")]
    p2 = [title("E. ODLICZENIA OD DOCHODU"), box(34, "amt", "O10"), box(35, "amt", "O31"), box(36, "amt", "O11"),
          run(37, 3, "amt", "O43"), title("F. ZWIĘKSZENIA I ZMNIEJSZENIA"), run(40, 6, "amt", "O12"),
          box(46, "amt", "O49"), run(47, 9, "amt", "O54")]
    p3 = [title("F. PODSTAWA OPODATKOWANIA"), run(56, 5, "amt", "O63"), run(61, 2, "amt", "O33"),
          title("G. OBLICZENIE PODATKU"), box(63, "amt", "O18"), box(64, "whole", "N03"), box(65, "amt", "O19"),
          box(66, "split", "I11", "Tytuł doliczenia", extra=35), run(67, 4, "amt", "O20"), box(71, "amt", "O35"),
          box(72, "amt", "O24"), box(73, "whole", "N04"), box(74, "whole", "O26")]
    p4 = [run(75, 2, "whole", "O27")] + months_k(77, 83) + [
        run(129, 2, "whole", "A.N158"), title("L. KWOTA DO ZAPŁATY / NADPŁATA"), box(131, "amt", "O37"),
        run(132, 2, "amt", "O29"), box(134, "amt", "O38"), box(135, "whole", "N07"), run(136, 2, "amt", "O40"),
        title("M. RYCZAŁT ART.44 UST.1B / N. ODSETKI ART.22E"), run(138, 18, "w9", "N12", "miesiąc")]
    p5 = [run(156, 6, "w9", "N30", "miesiąc"), title("O. DOCHÓD ART.45 UST.3C"), box(162, "amt", "O42"),
          title("P. WNIOSEK O PRZEKAZANIE 1% PODATKU"), box(163, "text", "F05", "Numer KRS"), box(164, "amt", "O32"),
          box(165, "text", "I04", "Cel szczegółowy"), box(166, "mark", "A04"),
          title("Q. INFORMACJE UZUPEŁNIAJĄCE"), box(167, "text", "I02", "Informacje"),
          title("R. INFORMACJA O ZAŁĄCZNIKACH"), box(168, "text", "K01"), box(170, "text", "K03"),
          box(171, "text", "K04"), box(175, "text", "K10"), box(178, "text", "K06"),
          title("S. RACHUNEK DO ZWROTU NADPŁATY"), box(180, "text", "I10", "Posiadacz"),
          box(181, "text", "G02", "Kraj banku"), box(182, "text", "H05", "1.Numer IBAN"),
          box(193, "text", "C01", "2.Kod SWIFT"), box(183, "text", "B02", "Waluta"), box(184, "mark", "A07"),
          title("T. PODPIS"), box(186, "split", "H02", "Pełnomocnik", extra=38)]
    return [p1, p2, p3, p4, p5]


def v17():
    p1 = head("rid", 190, 191) + person(8) + [
        title("C. INFORMACJE DODATKOWE"), box(11, "mark", "A08"), box(12, "mark", "A03"), box(13, "mark", "A05"),
        run(14, 3, "mark", "A09"), box(17, "mark", "A02"), box(18, "mark", "A12"), box(19, "mark", "A13"),
        box(20, "mark", "A15"), box(21, "mark", "A16"), box(192, "text", "L02", "rok zwolnienia", cond="exemption"),
        title("D. DOCHÓD / STRATA"), box(22, "sum", "O01", "przychód", extra="O68"), run(23, 3, "amt", "O02"),
        box(26, "sumw", "N01", "zaliczki", extra="O69"), run(27, 4, "amt", "O05"), box(31, "whole", "N02"),
        box(32, "amt", "O25")]
    p2 = [title("E. ODLICZENIA OD DOCHODU"), box(33, "text", "I01", "Źródła strat"), run(34, 2, "amt", "O09"),
          box(36, "amt", "O33"), box(37, "amt", "O31"), box(38, "amt", "O11"), run(39, 3, "amt", "O43"),
          title("F. ZWIĘKSZENIA I ZMNIEJSZENIA"), run(42, 6, "amt", "O12"), box(48, "amt", "O49"),
          run(49, 5, "amt", "O54")]
    p3 = [title("F.3. ULGA NA ZŁE DŁUGI"), run(54, 9, "amt", "O59"), title("G. OBLICZENIE PODATKU"),
          box(63, "amt", "O18"), box(64, "whole", "N03"), run(65, 2, "amt", "O19"),
          box(193, "split", "I11", "66a. Tytuł doliczenia", extra=35), run(67, 3, "amt", "O21"),
          run(70, 2, "amt", "O34"), box(72, "amt", "O24"), box(73, "whole", "N04"), run(74, 3, "whole", "O26")]
    p4 = months_k(77, 83) + [
        run(129, 2, "whole", "A.N158"), title("L. KWOTA DO ZAPŁATY / NADPŁATA"), box(131, "amt", "O37"),
        run(132, 2, "amt", "O29"), box(134, "amt", "O38"), box(135, "whole", "N07"), run(136, 2, "amt", "O40"),
        title("M. RYCZAŁT ART.44 UST.1B / N. ODSETKI ART.22E"), run(138, 24, "w9", "N12", "miesiąc")]
    p5 = [title("O. DOCHÓD ART.45 UST.3C"), box(162, "amt", "O42"),
          title("P. WNIOSEK O PRZEKAZANIE 1% PODATKU"), box(163, "text", "F05", "Numer KRS"), box(164, "amt", "O32"),
          box(165, "text", "I04", "Cel szczegółowy"), box(166, "mark", "A04"),
          title("Q. INFORMACJE UZUPEŁNIAJĄCE"), box(167, "text", "I02", "Informacje"),
          title("R. INFORMACJA O ZAŁĄCZNIKACH"), box(168, "text", "K01"), box(170, "text", "K03"),
          box(171, "text", "K04"), box(175, "text", "K10"), box(178, "text", "K06"),
          title("S. RACHUNEK DO ZWROTU NADPŁATY"), box(180, "text", "I10", "Posiadacz"),
          box(181, "text", "G02", "Kraj banku"), box(182, "text", "H05", "1.Numer IBAN"),
          box(194, "text", "C01", "2.Kod SWIFT"), box(183, "mark", "A07"),
          title("T. PODPIS"), box(185, "split", "H02", "Pełnomocnik", extra=38)]
    return [p1, p2, p3, p4, p5]


def v16():
    p1 = head("rid", 170, 171) + person(8) + [
        title("C. INFORMACJE DODATKOWE"), box(11, "mark", "A08"), box(12, "mark", "A03"), box(13, "mark", "A05"),
        run(14, 3, "mark", "A09"), box(17, "mark", "A02"), box(18, "mark", "A12"), box(19, "mark", "A13"),
        box(172, "text", "L02", "rok zwolnienia", cond="exemption"),
        title("D. DOCHÓD / STRATA"), box(20, "sum", "O01", "przychód", extra="O68"), run(21, 3, "amt", "O02"),
        box(24, "sumw", "N01", "zaliczki", extra="O69"), run(25, 4, "amt", "O05"), box(29, "whole", "N02"),
        box(30, "amt", "O25"), title("E. ODLICZENIA OD DOCHODU"), box(31, "text", "I01", "Źródła strat"),
        run(32, 2, "amt", "O09"), box(34, "amt", "O33")]
    p2 = [box(35, "amt", "O31"), box(36, "amt", "O11"), run(37, 3, "amt", "O43"),
          title("F. ZWIĘKSZENIA I ZMNIEJSZENIA"), run(40, 7, "amt", "O12"), title("G. OBLICZENIE PODATKU"),
          box(47, "whole", "N03"), run(48, 5, "amt", "O19"), run(53, 2, "amt", "O34"), box(55, "amt", "O24"),
          box(56, "whole", "N04"), run(57, 3, "whole", "O26")]
    p3 = [title("H. ZALICZKI I PODATEK ART.30G"),
          run(60, 6, "w9", "N36", "zal.należna"), run(66, 18, "w9", "A.N118", "30g"),
          run(84, 6, "w9", "N42", "zal.należna"), run(90, 22, "w9", "A.N136", "30g / razem"),
          run(112, 2, "whole", "A.N158"), title("I. KWOTA DO ZAPŁATY / NADPŁATA"), box(114, "amt", "O37"),
          run(115, 2, "amt", "O29"), box(117, "amt", "O38"), box(118, "whole", "N07"), run(119, 2, "amt", "O40"),
          title("J. RYCZAŁT ART.44 UST.1B / K. ODSETKI ART.22E"), run(121, 24, "w9", "N12", "miesiąc")]
    p4 = [title("L. DOCHÓD ART.45 UST.3C"), box(145, "amt", "O42"),
          title("M. WNIOSEK O PRZEKAZANIE 1% PODATKU"), box(146, "text", "F05", "Numer KRS"), box(147, "amt", "O32"),
          box(148, "text", "I04", "Cel szczegółowy"), box(149, "mark", "A04"),
          title("N. INFORMACJE UZUPEŁNIAJĄCE"), box(150, "text", "I02", "Informacje"),
          title("O. INFORMACJA O ZAŁĄCZNIKACH"), box(151, "text", "K01"), box(152, "text", "K08"),
          box(153, "text", "K03"), box(154, "text", "K04"), box(155, "text", "K07"), box(156, "text", "K02"),
          run(157, 3, "text", "K09"), box(160, "text", "K05"), box(161, "text", "K06"),
          title("P. RACHUNEK DO ZWROTU NADPŁATY"), box(162, "text", "I10", "Posiadacz"),
          box(163, "text", "G02", "Kraj banku"), box(164, "text", "H05", "1.Numer IBAN"),
          box(173, "text", "C01", "2.Kod SWIFT"), box(165, "mark", "A07"),
          title("Q. PODPIS"), box(167, "split", "H02", "Pełnomocnik", extra=38)]
    return [p1, p2, p3, p4]


def v15():
    p1 = head("text", 160) + person(7) + [
        title("C. INFORMACJE DODATKOWE"), box(10, "mark", "A02"), box(11, "mark", "A03"),
        box(12, "text", "L02", "rok (podatnik)", cond="year"), box(161, "mark", "A05"), box(162, "mark", "A06"),
        box(163, "text", "L03", "rok (zmarły)", cond="estateyear"),
        title("D. DOCHÓD / STRATA"), run(13, 4, "amt", "O01"), box(17, "amt", "N01"), run(18, 4, "amt", "O05"),
        box(22, "amt", "N02"), box(23, "amt", "O25"), box(24, "split", "I01", "Źródła strat", extra=(50, 20)),
        title("E. ODLICZENIA OD DOCHODU"), box(25, "amt", "O09"), box(26, "amt", "O46"), box(27, "amt", "O10"),
        box(28, "amt", "O33"), box(29, "amt", "O36"), box(30, "amt", "O47")]
    p2 = [box(31, "amt", "O11"), run(32, 3, "amt", "O43"), title("F. ZWIĘKSZENIA I ZMNIEJSZENIA"),
          run(35, 7, "amt", "O12"), title("G. OBLICZENIE PODATKU"), box(42, "amt", "N03"), run(43, 5, "amt", "O19"),
          run(48, 2, "amt", "O34"), box(50, "amt", "O48"), box(51, "amt", "O24"), box(52, "amt", "N04"),
          run(53, 3, "whole", "O26")]
    p3 = [title("H. ZALICZKI I PODATEK ART.30G"),
          run(56, 6, "w9", "N36", "zal.należna"), run(62, 18, "w9", "A.N118", "30g"),
          run(80, 6, "w9", "N42", "zal.należna"), run(86, 22, "w9", "A.N136", "30g / razem"),
          box(108, "whole", "A.N158"), box(109, "amt", "A.N159"), title("I. KWOTA DO ZAPŁATY / NADPŁATA"),
          box(110, "amt", "O37"), run(111, 2, "amt", "O29"), box(113, "amt", "O38"), run(114, 2, "amt", "O40"),
          title("J. RYCZAŁT ART.44 UST.1B / K. ODSETKI ART.22E"), run(116, 24, "w10", "N12", "miesiąc"),
          box(140, "amt", "O42")]
    p4 = [title("L. WNIOSEK O PRZEKAZANIE 1% PODATKU"), box(141, "text", "F05", "Numer KRS"),
          box(142, "text", "O32"), box(143, "split", "I04", "Cel szczegółowy", extra=(58, 42)), box(144, "mark", "A04"),
          title("M. INFORMACJE UZUPEŁNIAJĄCE"), box(145, "text", "I02", "Informacje"),
          title("N. INFORMACJA O ZAŁĄCZNIKACH"), run(146, 4, "text", "K01"), box(150, "text", "K07"),
          box(151, "text", "K06"), box(152, "text", "K05"), box(153, "mark", "A07"),
          title("O. PODPIS"), box(155, "split", "H02", "Pełnomocnik", extra=38),
          box(156, "text", "H03", "Pełnomocnik spadku")]
    return [p1, p2, p3, p4]


def old_page1(variant):
    """Page 1 of variants 14 to 9: up to box 26 alike, then by variant."""
    out = head("text", 120) + person(7) + [
        title("C. INFORMACJE DODATKOWE"), box(10, "mark", "A02"), box(11, "mark", "A03"),
        box(12, "text", "L02", "rok zwolnienia", cond="year")]
    if variant == 14:
        out.append(box(122, "mark", "A05"))
    out += [title("D. DOCHÓD / STRATA"), run(13, 4, "amt", "O01"), box(17, "amt", "N01"), run(18, 4, "amt", "O05"),
            box(22, "amt", "N02"), title("E. ODLICZENIA OD DOCHODU"), box(23, "amt", "O09"),
            box(121, "split", "I01", "Źródła strat", extra=(42, 28)), box(24, "amt", "O10"), box(25, "amt", "O33"),
            box(26, "amt", "O36")]
    if variant in (14, 12):
        out += [box(27, "amt", "O11"), run(28, 3, "amt", "O43"), box(31, "amt", "O12")]
    else:
        out += [run(27, 7, "amt", "O11")]
    return out


def tail_old(first_share, counts, proxy):
    return [title("O. DOCHÓD ART.45 UST.3C"), box(first_share - 1, "amt", "O42"),
            title("P. WNIOSEK O PRZEKAZANIE 1% PODATKU"), box(first_share, "text", "F05", "Numer KRS"),
            box(first_share + 1, "text", "O32"), box(first_share + 2, "split", "I04", "Cel szczegółowy", extra=(58, 42)),
            box(first_share + 3, "mark", "A04"), title("Q. INFORMACJE UZUPEŁNIAJĄCE"),
            box(first_share + 4, "text", "I02", "Informacje"), title("R. INFORMACJA O ZAŁĄCZNIKACH")] + \
        [box(n, "text", f) for n, f in counts] + [title("S. PODPIS"), box(proxy, "split", "H02", "Pełnomocnik", extra=42)]


def v14():
    p2 = [title("F. ZWIĘKSZENIA I ZMNIEJSZENIA"), run(32, 6, "amt", "O13"), title("G. OBLICZENIE PODATKU"),
          box(38, "amt", "N03"), run(39, 5, "amt", "O19"), run(44, 2, "amt", "O34"), box(46, "amt", "O24"),
          box(47, "whole", "N04"), run(48, 3, "whole", "O26"), box(51, "whole", "N05"), box(52, "amt", "O37"),
          run(53, 2, "amt", "O29"), box(55, "amt", "O38"), run(56, 2, "amt", "O40")]
    p3 = [title("H. KWOTY MIESIĘCZNE"), run(58, 36, "whole", "N12", "miesiąc")] + tail_old(
        95, [(100, "K01"), (101, "K02"), (102, "K03"), (103, "K04"), (104, "K07"), (105, "K06"), (106, "K08")], 108)
    return [old_page1(14), p2, p3]


def v12():
    # Boxes 32 to 36 carry O13 to O17 as the e-declaration of 2016 does.
    p2 = [title("F. ZWIĘKSZENIA I ZMNIEJSZENIA"), run(32, 6, "amt", "O13"), title("G. OBLICZENIE PODATKU"),
          box(38, "amt", "N03"), run(39, 5, "amt", "O19"), run(44, 2, "amt", "O34"), box(46, "amt", "O24"),
          box(47, "whole", "N04"), run(48, 3, "whole", "O26"), box(51, "whole", "N05"), box(52, "amt", "O37"),
          run(53, 3, "amt", "O29"), run(56, 4, "amt", "O38")]
    p3 = [title("H. KWOTY MIESIĘCZNE"), run(60, 36, "whole", "N12", "miesiąc")] + tail_old(
        97, [(102, "K01"), (103, "K02"), (104, "K03"), (105, "K04"), (106, "K07"), (107, "K06")], 108)
    return [old_page1(12), p2, p3]


def p2_11(n06):
    out = [title("G. OBLICZENIE PODATKU"), box(34, "amt", "O18"), box(35, "amt", "N03"), run(36, 5, "amt", "O19"),
           run(41, 2, "amt", "O34"), box(43, "amt", "O24"), box(44, "whole", "N04"), run(45, 3, "whole", "O26"),
           box(48, "whole", "N05")]
    if n06:
        return out + [box(49, "amt", "N06"), box(50, "amt", "O37"), run(51, 3, "amt", "O29"), run(54, 4, "amt", "O38"),
                      title("H. KWOTY MIESIĘCZNE"), run(58, 12, "whole", "N12", "miesiąc")]
    return out + [box(49, "amt", "O37"), run(50, 3, "amt", "O29"), run(53, 4, "amt", "O38"),
                  title("H. KWOTY MIESIĘCZNE"), run(57, 12, "whole", "N12", "miesiąc")]


def v11():
    p3 = [run(69, 24, "whole", "N24", "miesiąc")] + tail_old(94, [(99, "K01"), (100, "K02"), (101, "K03"),
                                                                 (102, "K06")], 104)
    return [old_page1(11), p2_11(False), p3]


def v10():
    p3 = [run(69, 24, "whole", "N24", "miesiąc")] + tail_old(94, [(99, "K01"), (100, "K02"), (101, "K03"),
                                                                 (102, "K05"), (103, "K06")], 105)
    return [old_page1(10), p2_11(False), p3]


def v9():
    p3 = [run(70, 24, "whole", "N24", "miesiąc")] + tail_old(95, [(100, "K01"), (101, "K02"), (102, "K03"),
                                                                 (103, "K05"), (104, "K06")], 106)
    return [old_page1(9), p2_11(True), p3]


# name, variant, pages, slot count, slot tables (drawn, pre-printed), page
# templates, footer format.  The catalogue's numbers where free; those that
# the screens and prints of 2022 took, or that PIT-36 pages hold, are given
# free numbers of the module.
FORMS = [
    ("V18", 18, v18, 194, (946, 947), [948, 949, 950, 951, 952], "QUILLANER     PIT-36L(18)  %d/5"),
    ("V17", 17, v17, 194, (684, 685), [686, 2380, 2381, 689, 690], "QUILLANER     PIT-36L(17)  %d/5"),
    ("V16", 16, v16, 173, (670, 671), [672, 2382, 2383, 675], "QUILLANER     PIT-36L(16)  %d/4"),
    ("V15", 15, v15, 163, (310, 311), [312, 313, 314, 315], "QUILLANER     PIT-36L (15) %d/4"),
    ("V14", 14, v14, 123, (207, 208), [209, 210, 211], "QUILLANER     PIT-36L(14)  %d/3"),
    ("V12", 12, v12, 123, (196, 197), [198, 199, 200], "QUILLANER     PIT-36L(12)  %d/3"),
    ("V11", 11, v11, 123, (185, 186), [187, 188, 189], "QUILLANER     PIT-36L(11)  %d/3"),
    ("V10", 10, v10, 123, (2384, 2385), [187, 188, 2386], "QUILLANER     PIT-36L(10)  %d/3"),
    ("V9", 9, v9, 123, (319, 320), [187, 321, 322], "QUILLANER    PIT-36L (9)   %d/3"),
]
# The boxes whose amounts are 9 wide on the pre-printed form.
NARROW = {"V14": (58, 94), "V12": (60, 96), "V11": (57, 93), "V10": (57, 93), "V9": (58, 94)}

KINDS = {"amt": "kSlotAmount", "whole": "kSlotAmount", "w9": "kSlotAmount", "w10": "kSlotAmount",
         "sum": "kSlotAmount", "sumw": "kSlotAmount", "text": "kSlotText", "split": "kSlotSplit",
         "date": "kSlotDate", "mark": "kSlotYesNo"}
FORMAT = {"amt": (11, 546), "sum": (11, 546), "whole": (11, 544), "sumw": (11, 544), "w9": (9, 544),
          "w10": (10, 544)}
CONDITION = {None: "kAlways", "exemption": "kIfExemption", "year": "kIfYear", "estateyear": "kIfEstateYear",
             "correction": "kIfCorrection"}


def field_ref(name):
    table = "kNext" if name.startswith("A.") else "kReturn"
    name = name[2:] if name.startswith("A.") else name
    pool = name.rstrip("0123456789")
    return '{%s, "%s", %d}' % (table, pool, int(name[len(pool):]))


def field_at(name, i):
    prefix = "A." if name.startswith("A.") else ""
    bare = name[len(prefix):]
    pool = bare.rstrip("0123456789")
    digits = bare[len(pool):]
    return "%s%s%0*d" % (prefix, pool, len(digits), int(digits) + i)


def slot_rows(item, narrow=None):
    """The C++ slot rows of one item; amounts of the boxes in `narrow` are 9
    wide on the pre-printed form."""
    kind = item[0]
    if kind == "L":
        return ["{0, 1, kSlotRoutine, P, {0, nullptr, 0}, {0, nullptr, 0}, 0, 0, 0, kAlways, kLabels}"]
    if kind == "r":
        _, first, count, k, field, _ = item
        cond, extra = None, None
    else:
        _, first, k, field, _, cond, extra = item
        count = 1
    if k == "rid":
        return ["{1, 1, kSlotRoutine, P, {0, nullptr, 0}, {0, nullptr, 0}, 0, 0, 0, kAlways, kIdentifier}"]
    if k == "ref":
        return ["{2, 1, kSlotRoutine, P, {0, nullptr, 0}, {0, nullptr, 0}, 0, 0, 0, kAlways, kReference}"]
    if k == "purpose":
        return ["{6, 1, kSlotMarkIf, P, %s, {0, nullptr, 0}, 0, 0, '1', kAlways}" % field_ref(field),
                "{%d, 1, kSlotMarkUnless, P, %s, {0, nullptr, 0}, 0, 0, '1', kAlways}" % (extra, field_ref(field))]
    if k == "corr":
        return ["{7, 1, kSlotMarkIf, P, %s, {0, nullptr, 0}, 0, 0, '1', kIfCorrection}" % field_ref(field),
                "{%d, 1, kSlotMarkUnless, P, %s, {0, nullptr, 0}, 0, 0, '1', kIfCorrection}" % (extra,
                                                                                               field_ref(field))]
    width, fmt = FORMAT.get(k, (11, 546))
    second = field_ref(extra) if k in ("sum", "sumw") else "{0, nullptr, 0}"
    pre = 0
    if k == "split":
        width, pre = extra if isinstance(extra, tuple) else (extra, extra)
    elif k in FORMAT and narrow and narrow[0] <= first and first + count - 1 <= narrow[1]:
        pre = 9
    return ["{%d, %d, %s, P, %s, %s, %d, %d, 0, %s, kNoRoutine, %d}" % (
        first, count, KINDS[k], field_ref(field), second, width, fmt, CONDITION[cond], pre)]


def boxes_of(item):
    """(box, kind, caption) of every box of an item."""
    if item[0] == "r":
        _, first, count, k, field, caption = item
        out = []
        for i in range(count):
            f = field_at(field, i)
            if caption == "miesiąc":
                text = "%s %s" % (f.replace("A.", ""), MONTHS[i % 12])
            elif caption:
                text = "%s %s" % (caption, f.replace("A.", ""))
            else:
                text = LABEL.get(f, f)
            out.append((first + i, k, text))
        return out
    _, n, k, field, caption, _, extra = item
    out = [(n, k, caption or LABEL.get(field, field or ""))]
    if k in ("purpose", "corr"):
        out.append((extra, k, "korekta" if k == "purpose" else "w toku postęp."))
    return out


class Flow:
    """Places boxes: cells of a row, texts on rows of their own."""

    def __init__(self, page, slots, first_row, width, cells, cell_width, value_at):
        self.page, self.slots = page, slots
        self.row, self.cell = first_row, 0
        self.width, self.cells, self.cw, self.value = width, cells, cell_width, value_at

    def newline(self):
        if self.cell:
            self.row += 1
            self.cell = 0

    def place(self, n, kind, caption):
        assert n not in self.slots or self.slots[n][0] == self.row, n
        if kind in ("text", "split", "date") and not (kind == "text" and caption in LABEL.values()):
            self.newline()
            if self.page:
                self.page.put(self.row, 2, ("%d. %s:" % (n, caption))[:37])
            self.slots[n] = (self.row, 40 if self.width == W else 2)
            self.row += 2 if (kind == "split" and self.width != W) else 1
            return
        x = 1 + self.cell * self.cw
        if self.page:
            self.page.put(self.row, x + 1, "%d." % n)
            self.page.put(self.row, x + 6, caption[:12])
        self.slots[n] = (self.row, x + self.value)
        self.cell += 1
        if self.cell == self.cells:
            self.newline()

    def title(self, text):
        self.newline()
        if self.page:
            self.page.put(self.row, 2, text)
        self.row += 1


def lay(pages, footer, count, drawn):
    """The pages drawn (or None on the pre-printed form) and the slots."""
    slots, out = {}, []
    width = W if drawn else PW
    for pno, items in enumerate(pages, start=1):
        page = Page(W, H) if drawn else None
        first = 2
        if pno == 1:
            if page:
                page.put(2, 2, "1. Identyfikator podatkowy NIP podatnika")
                page.put(3, 2, "2. Nr dokumentu")
                page.put(4, 4, "PIT-36L  ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY)")
                page.put(5, 2, "4. za rok podatkowy")
                slots[1], slots[2], slots[4] = (2, 44), (3, 44), (5, 24)
            else:
                slots[1], slots[2], slots[4] = (4, 2), (4, 40), (5, 2)
            first = 7
        flow = Flow(page, slots, first, width, CELLS if drawn else 4, CW if drawn else 19, VALUE if drawn else 6)
        for it in items:
            if it[0] == "T":
                flow.title(it[1])
            elif it[0] == "L":
                continue
            else:
                for n, k, caption in boxes_of(it):
                    if n in (1, 2, 4):
                        continue
                    flow.place(n, k, caption)
            assert flow.row <= H - 2, (footer, pno, flow.row)
        if page:
            page.frame(H - 1)
            text = footer % pno
            page.put(H, W - len(text), text)
        out.append(page)
    assert max(slots) <= count, (footer, max(slots), count)
    return out, slots


def main():
    cpp = ["// The slot rows of the PIT-36L print forms of 2013 to 2021, page by page,",
           "// written by tools/formgen/pit36l_old_forms.py with the forms' templates and",
           "// slot tables.",
           '#include "modules/tax/pit36l/pit36l_print_rows.h"', "",
           "namespace {", "constexpr uint8_t P = kSlotReturn;", "}  // namespace", ""]
    templates = {}
    for name, variant, build, count, (drawn_res, pre_res), page_res, footer in FORMS:
        pages = build()
        drawn, slots = lay(pages, footer, count, True)
        _, pre = lay(pages, footer, count, False)
        write("%d-pit36l_%s_slots.slots" % (drawn_res, name.lower()),
              slots_text(slots, count, "PIT-36L (%d): the boxes' first cells" % variant))
        write("%d-pit36l_%s_preprinted_slots.slots" % (pre_res, name.lower()),
              slots_text(pre, count, "PIT-36L (%d) on the pre-printed form" % variant))
        for i, page in enumerate(drawn):
            res = page_res[i]
            text = page.text()
            if res in templates:
                # A template another variant prints on: its boxes in the same places.
                assert templates[res][1] == [l for l in text.split("\n")[:-2]], (name, res)
                continue
            templates[res] = (name, [l for l in text.split("\n")[:-2]])
            write("%d-pit36l_%s_print_page%d.page" % (res, name.lower(), i + 1), text)
        for pno, items in enumerate(pages, start=1):
            cpp.append("const AnnualSlot kPrintRows%s_%d[] = {" % (name, pno))
            # The form's name and variant in the template, first.
            cpp.append("    %s," % slot_rows(("L",))[0])
            for it in items:
                if it[0] == "T":
                    continue
                for row in slot_rows(it, NARROW.get(name)):
                    cpp.append("    %s," % row)
            cpp.append("};")
        cpp.append("const AnnualPrintPage kPrintLayout%s[] = {" % name)
        for pno in range(1, len(pages) + 1):
            cpp.append("    {kPrintRows%s_%d, static_cast<int16_t>(sizeof kPrintRows%s_%d / sizeof(AnnualSlot))},"
                       % (name, pno, name, pno))
        cpp.append("};")
        cpp.append("")
    with open(CPP, "w", encoding="utf-8") as f:
        f.write("\n".join(cpp))


if __name__ == "__main__":
    main()
