#!/usr/bin/env python3
"""Writes the 18 text pages of the PIT-36 (29) entry screen (893 to 910).

Each page is 78 columns (the window's inner width); line n (from 1) is the row n of the dialog, so
the labels stand beside the controls that the screen places at (row,
column) of the page (modules/tax/pit36/pit36_screen_v29.cpp).  The page
number "n/18" ends line 1.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os

OUT = "resources/qtax"
W = 78  # the window's inner width
COUNT = 18


def income_rows(rows, second, zg, names, internships=None, exempt=None):
    """Labels of an income page: the column heads, each row's name, its second line and PIT/ZG line."""
    out = [(3, 0, "Źródło     przychód       koszty         dochód         strata       zaliczka")]
    for row, name in zip(rows, names):
        out.append((row - 1, 0, name))
        out.append((row, 0, "    "))
    for row in second:
        out.append((row, 0, " 50%"))
    for row in zg:
        out.append((row, 0, " PIT/ZG            dochód zagr.:                podatek zagr.:"))
    if internships:
        out.append((internships, 0, "  staże"))
    if exempt:
        out.append((exempt[0], 0, " dochód zwolniony:"))
    return out


# The persons' column names of the pages of two columns, on their own line below the title, so that
# the page counter keeps its place beside the title.
PERSONS = (2, 52, "podatnik      małżonek")

PAGES = {
    1: [(1, 0, "Data wypełnienia:"), (2, 0, "6. Sposób opodatkowania:"),
        (3, 0, "1. NIP/PESEL podatnika:"), (3, 40, "2. małżonka:"),
        (4, 0, "7. art.29 ust.4 podatnik:"), (4, 40, "8. małżonek:"),
        (6, 0, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), (7, 0, "9. US:"), (8, 0, "Cel:"),
        (8, 30, "11. Rodzaj:"),
        (10, 0, "B.1. DANE PODATNIKA"), (11, 0, "Nazwisko"), (11, 40, "Imię"), (12, 0, "Data ur."),
        (13, 0, "Kraj"), (14, 0, "Województwo"), (14, 40, "Powiat"), (15, 0, "Gmina"),
        (16, 0, "Ulica"), (16, 40, "Nr domu"), (16, 64, "lok."), (17, 0, "Kod"), (17, 40, "Miejscowość"),
        (19, 0, "B.2. DANE MAŁŻONKA"), (20, 0, "Nazwisko"), (20, 40, "Imię"), (21, 0, "Data ur."),
        (22, 0, "Kraj"), (23, 0, "Województwo"), (23, 40, "Powiat"), (24, 0, "Gmina"),
        (25, 0, "Ulica"), (25, 40, "Nr domu"), (25, 64, "lok."), (26, 0, "Kod"), (26, 40, "Miejscowość")],
    2: [(2, 0, "C. INFORMACJE DODATKOWE (podatnik / małżonek)")] +
       [(4 + i, 11, "informacja %d" % (i + 1)) for i in range(4)] +
       [(9 + i, 11, "informacja %d" % (i + 5)) for i in range(8)] +
       [(19, 0, "Rok zwolnienia:"), (19, 40, "małżonka:"),
        (21, 0, "D. DOCHÓD ZWOLNIONY (ART. 21 UST. 1 PKT 148)        podatnik     małżonek"),
        (23, 0, "przychód"), (24, 0, "dochód"), (25, 0, "staże absolwenckie")],
    3: [(1, 0, "E.1. DOCHODY PODATNIKA (1)")] +
       income_rows([5, 13, 17, 25], [7], [9, 21],
                   ["1. Należności ze stosunku pracy", "2. Emerytury - renty zagraniczne",
                    "3. Pozarolnicza działalność gospodarcza", "4. Działy specjalne produkcji rolnej"],
                   exempt=(19,)),
    4: [(1, 0, "E.1. DOCHODY PODATNIKA (2)")] +
       income_rows([6, 14, 20], [8, 22], [10, 16, 24],
                   ["5. Działalność wykonywana osobiście", "6. Prawa autorskie", "7. Najem, umowy zlecenia"]),
    5: [(1, 0, "E.1. DOCHODY PODATNIKA (3)")] +
       income_rows([5, 9, 13, 17, 25], [], [21],
                   ["8. Straty z lat ubiegłych - źródło 8", "9. Źródło 9", "10. Źródło 10",
                    "11. Inne źródła", "12. Razem"], internships=19),
    6: [(1, 0, "E.2. DOCHODY MAŁŻONKA (1)")] +
       income_rows([5, 13, 17, 25], [7], [9, 21],
                   ["1. Należności ze stosunku pracy", "2. Emerytury - renty zagraniczne",
                    "3. Pozarolnicza działalność gospodarcza", "4. Działy specjalne produkcji rolnej"],
                   exempt=(19,)),
    7: [(1, 0, "E.2. DOCHODY MAŁŻONKA (2)")] +
       income_rows([6, 14, 20], [8, 22], [10, 16, 24],
                   ["5. Działalność wykonywana osobiście", "6. Prawa autorskie", "7. Najem, umowy zlecenia"]),
    8: [(1, 0, "E.2. DOCHODY MAŁŻONKA (3)")] +
       income_rows([5, 9, 13, 17, 25], [], [21],
                   ["8. Źródło 8", "9. Źródło 9", "10. Źródło 10", "11. Inne źródła", "12. Razem"],
                   internships=19),
    9: [(1, 0, "E.3. F. G."), PERSONS,
        (3, 0, "E.3. DOCHODY MAŁOLETNICH DZIECI"), (4, 0, "przychód"), (5, 0, "dochód"),
        (7, 0, "F. ODLICZENIA OD DOCHODU"), (8, 0, "dochody zwolnione"), (9, 0, "dochody zwolnione (2)"),
        (10, 0, "straty z lat ubiegłych"), (11, 0, "Rodzaj strat:"), (13, 0, "składki na ubezpieczenia"),
        (14, 0, "składki razem"), (16, 0, "G. ODLICZENIA OD DOCHODU"), (17, 0, "dochód po odliczeniach"),
        (18, 0, "koszty B+R (PIT/BR)"), (19, 0, "ulga B+R"), (20, 0, "ulga IP Box"),
        (21, 0, "odliczenia z PIT/O"), (22, 0, "ulga IKZE"), (23, 0, "odliczenia razem"),
        (24, 0, "ulga na robotyzację"), (25, 0, "ulga na innowacyjnych pracowników")],
    10: [(1, 0, "H. PODSTAWA OBLICZENIA PODATKU (1)"), PERSONS,
         (5, 0, "ulga konsolidacyjna"), (6, 0, "ulga na prototyp"), (7, 0, "ulga dla młodych"),
         (8, 0, "ulga na powrót"), (9, 0, "ulga dla rodzin 4+"), (10, 0, "ulga dla pracujących seniorów"),
         (12, 0, "H.2. ZMNIEJSZENIA / ZWIĘKSZENIA (ulga na złe długi)"),
         (13, 0, "zmniejszenie podstawy"), (14, 0, "zwiększenie podstawy"), (15, 0, "zmniejszenie straty"),
         (16, 0, "zwiększenie straty"), (17, 0, "korekta"),
         (19, 0, "H.3. ZMIANY PODSTAWY"), (20, 0, "zwiększenie"), (21, 0, "zmniejszenie"),
         (22, 0, "zwiększenie straty"), (23, 0, "zmniejszenie straty"), (24, 0, "dodanie")],
    11: [(1, 0, "H. PODSTAWA OBLICZENIA PODATKU (2)"), PERSONS,
         (3, 0, "H.4. ZMIANY STRATY"), (4, 0, "zwiększenie straty"), (5, 0, "zmniejszenie straty"),
         (6, 0, "zwiększenie"), (7, 0, "zmniejszenie"), (8, 0, "odjęcie"),
         (10, 0, "H.5."), (11, 0, "podstawa po zmianach"), (15, 0, "H.6.1."), (16, 0, "zmniejszenie"),
         (18, 0, "H.6.2."), (19, 0, "strata"), (21, 0, "H.6.3."), (22, 0, "zwiększenie"),
         (23, 0, "zmniejszenie"), (24, 0, "strata"), (25, 0, "dochód")],
    12: [(1, 0, "I. J. K. OBLICZENIE PODATKU"), PERSONS,
         (4, 0, "dochód razem"), (6, 0, "dochody z zagranicy (art.27 ust.8)"), (7, 0, "podstawa obliczenia podatku"),
         (8, 0, "podatek"), (9, 0, "doliczenia do podatku"), (10, 0, "Tytuł:"),
         (11, 0, "podatek zapłacony za granicą (art.27 ust.9)"), (12, 0, "podatek razem"),
         (14, 0, "J. ODLICZENIA OD PODATKU"), (15, 0, "składka zdrowotna"), (16, 0, "ulgi"),
         (17, 0, "podatek po odliczeniach"), (18, 0, "ulga"),
         (20, 0, "K. PODATEK NALEŻNY"), (21, 0, "podatek należny"), (22, 0, "zaliczki"),
         (23, 0, "do zapłaty"), (24, 0, "nadpłata")],
    13: [(1, 0, "L.1. ZALICZKI PODATNIKA"), (7, 0, "Miesiąc     zaliczka należna  zapłacona    podatek 30g    zapłacony")] +
        [(8 + m, 0, "%2d." % m) for m in range(1, 13)] + [(22, 0, "Razem")],
    14: [(1, 0, "L.2. ZALICZKI MAŁŻONKA"), (7, 0, "Miesiąc     zaliczka należna  zapłacona    podatek 30g    zapłacony")] +
        [(8 + m, 0, "%2d." % m) for m in range(1, 13)] + [(22, 0, "Razem")],
    15: [(1, 0, "M. N. ULGA NA DZIECI, PODATEK DO ZAPŁATY"), PERSONS,
         (4, 0, "ulga na dzieci"), (6, 0, "zwrot z ulgi"), (7, 0, "kwota zwrotu"), (10, 0, "podatek"),
         (13, 0, "odsetki"), (14, 0, "ryczałt"), (15, 0, "zwrot"), (17, 0, "podatek"), (19, 0, "różnica / wdowiec"),
         (21, 0, "do zapłaty"), (22, 0, "nadpłata"), (24, 0, "zwrot"), (25, 0, "razem")],
    16: [(1, 0, "O. P. Q. R."), (7, 0, "Mies.  ryczałt p. ryczałt m. odsetki p. odsetki m. zaliczki p. zal. m.")] +
        [(8 + m, 0, "%2d." % m) for m in range(1, 13)] + [(24, 0, "R. dochody art. 45 ust. 3c")],
    17: [(1, 0, "S. T. U."), (3, 0, "S. 1% kwota:"), (4, 0, "Numer KRS:"), (7, 0, "Cel szczegółowy:"),
         (9, 0, "Zgoda na przekazanie danych"), (11, 0, "T. INFORMACJE UZUPEŁNIAJĄCE"),
         (14, 0, "U. ZAŁĄCZNIKI"), (15, 0, "B"), (15, 16, "BR"), (15, 32, "IP"), (15, 48, "M"), (15, 64, "O"),
         (16, 0, "D"), (16, 16, "ZG"), (16, 32, "DS"), (16, 48, "WZ"), (16, 64, "ZGD"),
         (17, 0, "WZR"), (17, 16, "Z"), (17, 32, "UZ"), (17, 48, "IFT"), (17, 64, "2K"),
         (18, 0, "OP"), (18, 32, "WA"),
         (20, 0, "Kto składa PIT/D:"), (21, 0, "Formularz PIT/D:"), (23, 0, "Pełnomocnik / adres:")],
    18: [(1, 0, "V. W. X."), (3, 0, "V. RACHUNEK DO ZWROTU"), (4, 0, "rachunek podatnika"),
         (4, 56, "małżonka"), (5, 0, "Posiadacz rachunku:"), (8, 0, "Numer rachunku:"), (8, 68, "waluta"),
         (11, 0, "Kraj banku:"), (12, 0, "Kod SWIFT:"), (14, 0, "W. KARTA DUŻEJ RODZINY"),
         (15, 0, "podatnik"), (15, 56, "małżonek"), (17, 0, "X. Pełnomocnik:")],
}


def page_text(n):
    lines = [[" "] * W for _ in range(27)]
    for row, col, text in PAGES[n]:
        for i, ch in enumerate(text):
            assert col + i < W, (n, row, text)
            lines[row - 1][col + i] = ch
    number = "%d/%d" % (n, COUNT)
    for i, ch in enumerate(number):
        lines[0][W - len(number) + i] = ch
    text = ["".join(l).rstrip() for l in lines]
    while text and not text[-1]:
        text.pop()
    return "\n".join(text) + "\n"


def main():
    for n in range(1, COUNT + 1):
        with open(os.path.join(OUT, "%d-pit36_2021_page%d.txt" % (892 + n, n)), "w", encoding="utf-8") as f:
            f.write(page_text(n))


if __name__ == "__main__":
    main()
