#!/usr/bin/env python3
"""Writes the PIT-36L entry screens' pages for the tax module's resources.

Variant 20 (2084-2092) and variant 19 (the same sections, box numbers from
72 on one higher, its own differences, in numbers of the family's own
where the catalogue's are taken): 25 lines of at most 78 columns each; the
controls of modules/tax/pit36l/pit36l_screens.cpp stand on the lines of
their labels.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
pages = {}
def page(num, lines, rows=25):
    out=[]
    for i in range(1, rows+1):
        t = lines.get(i, "")
        assert len(t) <= 78, (num, i, len(t), t)
        out.append(t)
    pages[num]=out
page(2084, {
 1:" A. MIEJSCE I CEL SKŁADANIA ZEZNANIA                                    1/9",
 3:" 5. Urząd skarbowy, do którego adresowane jest zeznanie",
 5:" 6.                   7. Rodzaj korekty:",
 7:" B. DANE IDENTYFIKACYJNE PODATNIKA",
 8:" 8. Nazwisko                              9.Imię",
 9:" 10.Data ur.                               1.NIP",
 11:" C. INFORMACJE DODATKOWE (zaznaczyć T - tak, N - nie)",
 13:" 11.Zwolnienie art.44 ust.7a z doliczeniem, o którym mowa w art.44 ust.7f",
 14:" 21.Rok korzystania ze zwolnienia",
 16:" 12.Zwrot niewykorzystanego odliczenia (art.26ea)",
 17:" 13.Metoda ustalania daty przychodu (art.14 ust.1j)",
 18:" 14.Wybór metody ustalania różnic kursowych (art.14b ust.2)",
 19:" 15.Rezygnacja z metody ustalania różnic kursowych",
 20:" 16.Księgi rachunkowe (art.24a ust.5)",
 21:" 17.Zaliczki kwartalne (art.44 ust.3h)",
 22:" 18.Zaliczki uproszczone (art.44 ust.6b)",
 23:" 19.Złożenie sprawozdania APA-P",
 24:" 20.Zwolnienie z art.21 ust.1 pkt 63b",
})
page(2085, {
 1:" D. PRZYCHODY ZWOLNIONE                                                2/9",
 3:"                                                         Ulga  Przychód",
 4:" 22-23.Powrót z zagranicy (art.21 ust.1 pkt 152)",
 6:" 24-25.Rodziny 4+ (art.21 ust.1 pkt 153)",
 8:" 26-27.Pracujący seniorzy (art.21 ust.1 pkt 154)",
 11:" E. DOCHÓD (STRATA) ZE ŹRÓDEŁ PRZYCHODÓW",
 13:" Pozarolnicza działalność gospodarcza (poz.28-32)",
 15:"      Przychód       Koszty         Dochód         Strata         Zaliczki",
 17:"      Doliczenie do przychodu (art.44 ust.7f):",
 18:"",
 19:"                  <- dochód z PIT/ZG         podatek z PIT/ZG ->",
 21:" Działy specjalne produkcji rolnej (poz.33-37)",
 22:"      Przychód       Koszty         Dochód         Strata         Zaliczki",
})
page(2086, {
 1:" F. ODLICZENIA OD DOCHODU                                               3/9",
 2:" 39.Straty z lat ubiegłych",
 3:" 38.Źródła przychodów, z których poniesiono stratę:",
 5:" 40.Składki na ubezpieczenia społeczne",
 6:"    Składki zdrowotne odliczone w zaliczkach",
 7:"    Zmniejszenie składek zdrowotnych",
 8:"    Zwiększenie składek zdrowotnych",
 9:" 41.Składki na ubezpieczenie zdrowotne do odliczenia",
 10:" 42.Odliczenia z części B załącznika PIT/O",
 11:" 43.Koszty prac badawczo-rozwojowych (PIT/BR)",
 12:" 44.Koszty produkcji próbnej i wprowadzenia produktu",
 13:" 45.Koszty zwiększenia przychodów ze sprzedaży",
 14:" 46.Koszty działalności sportowej, kulturalnej, naukowej",
 15:" 47.Koszty nabycia terminala płatniczego",
 16:" 48.Koszty robotyzacji",
 17:" 49.Dochód po odliczeniach",
 19:" G.1. ZMIANY PODSTAWY OPODATKOWANIA",
 20:" 50.Utrata prawa do ulg inwestycyjnych",
 21:" 51.Zwiększenia podstawy opodatkowania",
 22:" 52.Zmniejszenie straty z działalności gospodarczej",
 23:" 53.Zmniejszenie straty z działów specjalnych",
 24:" 54.Strata z działalności po zmniejszeniu",
 25:" 55.Strata z działów specjalnych po zmniejszeniu",
})
page(2087, {
 1:" G.2. STRATA Z DZIAŁALNOŚCI GOSPODARCZEJ (PIT/WZ)                      4/9",
 3:" 56.Zwiększenia straty",
 4:" 57.Strata po zwiększeniach",
 5:" 58.Zmniejszenia straty",
 6:" 59.Strata do rozliczenia w latach następnych",
 7:" 60.Kwota zwiększająca podstawę",
 9:" G.3. STRATA Z DZIAŁÓW SPECJALNYCH PRODUKCJI ROLNEJ",
 10:" 61.Zwiększenia straty",
 11:" 62.Strata po zwiększeniach",
 12:" 63.Zmniejszenia straty",
 13:" 64.Strata do rozliczenia w latach następnych",
 14:" 65.Kwota zwiększająca podstawę",
 16:" G.4. PODSTAWA OPODATKOWANIA",
 17:" 66.Podstawa opodatkowania po częściach G.1 do G.3",
 20:" G.5.1. ZWIĘKSZENIA PODSTAWY OPODATKOWANIA",
 22:" 67.Kwota zwiększeń",
 23:" G.5.2. ZMNIEJSZENIA PODSTAWY OPODATKOWANIA",
 25:" 68.Kwota zmniejszeń",
})
page(2088, {
 1:" G.5.3. PODSTAWA PO ZWIĘKSZENIACH I ZMNIEJSZENIACH                     5/9",
 3:" 69.Podstawa po zwiększeniach i zmniejszeniach",
 4:" 70.Zmniejszenia z lat ubiegłych nieodliczone",
 5:" 71.Podstawa po odliczeniu",
 7:" H. OBLICZENIE PODATKU",
 8:" 72.Podstawa opodatkowania (po zaokrągleniu)",
 9:" 73.Podatek od podstawy (19%)",
 10:" 75.Kwota doliczenia do podatku",
 11:" 74.Tytuł doliczenia:",
 13:" 76.Podatek zapłacony za granicą (art.30c ust.4 i 5)",
 14:" 77.Podatek",
 16:" I. ODLICZENIA OD PODATKU",
 17:" 78.Odliczenia z części C załącznika PIT/O",
 19:" J. PODATEK NALEŻNY",
 20:" 79.Podatek po odliczeniach",
 21:" 80.Podatek należny",
 22:" 81.Suma należnych zaliczek",
 23:" 82.Różnica: podatek należny - zaliczki",
 24:" 83.Różnica: zaliczki - podatek należny",
})
page(2089, {
 1:" K. ZALICZKI I PODATEK art.30g                                          6/9",
 3:"              Należne       Podatek należny   Podatek zapłacony    Zaliczki",
 4:"   Miesiąc    zaliczki          art.30g           art.30g           wpłacone",
 9:"  I", 10:"  II", 11:"  III", 12:"  IV", 13:"  V", 14:"  VI", 15:"  VII", 16:"  VIII",
 17:"  IX", 18:"  X", 19:"  XI", 20:"  XII",
 22:"  Razem",
})
page(2090, {
 1:" L. KWOTA DO ZAPŁATY / NADPŁATA                                         7/9",
 5:" 136.Suma wpłat podatnika",
 7:" 137.Podatek art.30g ponad podatek należny",
 9:" 138.Podatek zryczałtowany art.29, 30, 30a",
 11:" 139.Podatek art.30a ust.1 pkt 1-5",
 13:" 140.Podatek zapłacony za granicą (art.30a ust.9)",
 15:" 141.Różnica",
 17:" 143.Podatek od dochodu art.21 ust.5c",
 19:" 144.Kwota do zapłaty",
 21:" 145.Nadpłata",
})
page(2091, {
 1:" M. RYCZAŁT art.44 ust.1b    N. ODSETKI art.22e                         8/9",
 4:"   Miesiąc      Ryczałt                    Odsetki",
 6:"  I", 7:"  II", 8:"  III", 9:"  IV", 10:"  V", 11:"  VI", 12:"  VII", 13:"  VIII",
 14:"  IX", 15:"  X", 16:"  XI", 17:"  XII",
 19:" O. DOCHÓD WYKAZANY art.45 ust.3c",
 21:" 170.",
})
page(2092, {
 1:" P. 1,5% 171-174                                                       9/9",
 2:" 172.Kwota                171.Numer KRS",
 3:" 173.Cel szczegółowy:",
 5:" 174.Zgoda na przekazanie danych (art.21b ust.5)",
 7:" Q. INFORMACJE UZUPEŁNIAJĄCE",
 8:" 175.",
 10:" R. ZAŁĄCZNIKI",
 11:"         PIT/B              PIT/ZG              PIT/BR             PIT/O",
 14:" S. RACHUNEK DO ZWROTU NADPŁATY",
 15:" 187.Posiadacz rachunku:",
 18:" 190.Numer rachunku:                                      189.Wal.",
 20:" 188.Kraj banku:                                              SWIFT",
 22:" T. 191.Posiadam ważną Kartę Dużej Rodziny",
 24:" U. PEŁNOMOCNIK",
 25:" Nazwisko, imię:",
})
names = {n: f'page{n-2083}' for n in pages}
for n,lines in pages.items():
    open(f'resources/qtax/{n}-pit36l_v20_{names[n]}.txt','w').write('\n'.join(l.rstrip() for l in lines)+'\n')

# Variant 19 (2022): the same sections with the box numbers from 72 on one
# higher, and its own differences.
import re, copy
def shift(t):
    return re.sub(r'(?<![\w.,])(\d{2,3})(\.|-)', lambda m: (str(int(m.group(1)) + 1) if int(m.group(1)) >= 72 else m.group(1)) + m.group(2), t)
v19 = {}
src = {n - 2083: copy.deepcopy(pages[n]) for n in pages}
for k in src:
    src[k] = [shift(l) for l in src[k]]
src[1][0] = src[1][0].replace("1/9", "1/9")
src[1][1] = " Data zapisu zeznania:"
src[1][0] = " A. MIEJSCE I CEL SKŁADANIA ZEZNANIA                                    1/9"
# Page 2 without the addition to revenue.
src[2][16] = ""
src[2][17] = ""
# Page 3: the health contributions as one computed row.
p3 = {1: src[3][0], 2: src[3][1], 3: src[3][2], 5: src[3][4],
      6: " 41.Składki na ubezpieczenia zdrowotne - art30c ust.2 pkt 2",
      7: src[3][9], 8: src[3][10], 9: src[3][11], 10: src[3][12], 11: src[3][13], 12: src[3][14], 13: src[3][15],
      14: src[3][16], 16: src[3][18], 17: src[3][19], 18: src[3][20], 19: src[3][21], 20: src[3][22],
      21: src[3][23], 22: src[3][24]}
src[3] = [p3.get(i, "") for i in range(1, 26)]
# Page 5: the base before rounding.
src[5][5] = " 72.Podstawa opodatkowania przed zaokrągleniem"
# Page 8: sections M to P.
src[8][18] = " O. DOCHÓD WYKAZANY art.45 ust.3c"
src[8][19] = " 171."
src[8][20] = ""
src[8][21] = " P. 1,5% 172-175    173.Kwota          172.Numer KRS"
src[8][22] = " 174.Cel szczegółowy:"
src[8][24] = " 175.Zgoda na przekazanie danych (art.21b ust.5)"
# Page 9: sections Q to U with the PIT/WZ count.
p9 = [""] * 25
p9[0] = " Q. INFORMACJE UZUPEŁNIAJĄCE                                            9/9"
p9[1] = " 176."
p9[4] = " R. ZAŁĄCZNIKI"
p9[5] = "         PIT/B         PIT/ZG        PIT/BR        PIT/O        PIT/WZ"
p9[8] = " S. RACHUNEK DO ZWROTU NADPŁATY"
p9[9] = " 189.Posiadacz rachunku:"
p9[11] = " 192.Numer rachunku:                                     191.Waluta"
p9[13] = " 190.Kraj banku:                                              SWIFT"
p9[16] = " T. 193.Posiadam ważną Kartę Dużej Rodziny"
p9[19] = " U. PEŁNOMOCNIK"
p9[20] = " Nazwisko, imię:"
src[9] = p9
numbers = [1126, 688, 1130, 176, 177, 178, 212, 213, 214]
for k in range(1, 10):
    for l in src[k]:
        assert len(l) <= 78, (k, l)
    open(f'resources/qtax/{numbers[k-1]}-pit36l_v19_page{k}.txt', 'w').write('\n'.join(l.rstrip() for l in src[k]) + '\n')
