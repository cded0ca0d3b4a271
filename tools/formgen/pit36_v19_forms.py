#!/usr/bin/env python3
"""Draws the PIT-36 print forms of the years 2013 to 2016 (form variants
19, 20, 22 and 23) for the tax module's resources, with the layout of the
PIT-36 (29) generator.

Six pages per variant; some templates serve several variants and carry the
number of one of them in their footer (the print writes the variant's
digits over it):

    page       1    2    3    4    5    6     slot tables (drawn / pre-printed)
    19        352  332  333  334  335  336    330 / 331
    20        352  332  333  339  340  341    337 / 338
    22        352  353  346  347  348  349    342 / 343
    23        352  353  354  355  356  357    350 / 351

375 slots each: boxes 1-359, extra places 360-371 (the other squares of a
choice, the losses' sources, the PIT/D squares).  The print
(modules/tax/pit36/prints_old/pit36_print_v19.cpp) writes the values at
the slots.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pit36_forms  # noqa: E402
import pit36_v28_forms as late  # noqa: E402
from pit36_forms import slots_text, write  # noqa: E402

VARIANTS = (19, 20, 22, 23)
# The first box of pages 2 to 6 and the end, per variant.
FIRST = {19: (43, 137, 177, 213, 285, 376), 20: (43, 137, 177, 211, 283, 376),
         22: (43, 145, 185, 218, 298, 376), 23: (43, 145, 190, 224, 304, 376)}
TEMPLATES = {19: (352, 332, 333, 334, 335, 336), 20: (352, 332, 333, 339, 340, 341),
             22: (352, 353, 346, 347, 348, 349), 23: (352, 353, 354, 355, 356, 357)}
TABLES = {19: (330, 331), 20: (337, 338), 22: (342, 343), 23: (350, 351)}
# The variant whose number a template's footer carries.
DRAWN_FOR = {352: 23, 332: 19, 333: 19, 353: 23, 354: 23}

# (kind, caption, box of 19, of 20, of 22, of 23), in the form's order; a
# run of n boxes is ("r", caption, first boxes..., n).
BOXES = []


def box(caption, *boxes, kind="a"):
    BOXES.append((kind, caption) + boxes)


def row(captions, first_old, first_new):
    for i, c in enumerate(captions):
        box(c, first_old + i, first_old + i, first_new + i, first_new + i)


INCOME = ["przychód", "koszty", "dochód", "strata", "zaliczka"]
# Part D: the taxpayer's rows, then the spouse's.
row(INCOME + ["przych. 50%", "koszty 50%"], 43, 43)
row(["emer. przych.", "emer. dochód", "emer. zaliczka"], 50, 50)
row(["dział. " + c for c in INCOME] + ["dochód zw."], 53, 53)
row(["rol. " + c for c in INCOME], 59, 59)
row(["osob. " + c for c in INCOME], 64, 64)
row(["najem " + c for c in INCOME], 69, 69)
row(["autor. " + c for c in INCOME] + ["przych. 50%", "koszty 50%"], 74, 74)
for i, c in enumerate(["zbycie przych.", "zbycie koszty", "zbycie dochód", "zbycie strata"]):
    box(c, 0, 0, 81 + i, 81 + i)
row(["inne " + c for c in INCOME], 81, 85)
row(["razem przych.", "razem koszty", "razem dochód", "razem zaliczka"], 86, 90)
row(["m. " + c for c in INCOME] + ["m. przych. 50%", "m. koszty 50%"], 90, 94)
row(["m. emer. przych.", "m. emer. doch.", "m. emer. zal."], 97, 101)
row(["m. dział. " + c for c in INCOME] + ["m. dochód zw."], 100, 104)
row(["m. rol. " + c for c in INCOME], 106, 110)
row(["m. osob. " + c for c in INCOME], 111, 115)
row(["m. najem " + c for c in INCOME], 116, 120)
row(["m. autor. " + c for c in INCOME] + ["m. przych. 50%", "m. koszty 50%"], 121, 125)
for i, c in enumerate(["m. zbycie prz.", "m. zbycie kosz.", "m. zbycie doch.", "m. zbycie str."]):
    box(c, 0, 0, 132 + i, 132 + i)
row(["m. inne " + c for c in INCOME], 128, 136)
row(["m. razem przych.", "m. razem koszty", "m. razem dochód", "m. razem zal."], 133, 141)
# Part E on: minor children to the amounts raising the base.
row(["dzieci dochód", "dzieci dochód m.", "dzieci zaliczka", "dzieci zal. m."], 137, 145)
row(["zwolniony", "zwolniony m."], 141, 149)
box("Źródła strat", 368, 368, 368, 368, kind="s")
row(["straty", "straty m.", "składki", "składki m.", "skł. zagr.", "skł. zagr. m.", "po odlicz.",
     "po odlicz. m.", "PIT/O B", "PIT/O B m."], 143, 151)
for i, c in enumerate(["B+R", "B+R m.", "B+R odlicz.", "B+R odl. m.", "B+R później", "B+R późn. m."]):
    box(c, 0, 0, 0, 161 + i)
for i, c in enumerate(["ulga odsetk.", "obniżka", "obniżka m.", "mieszkan.", "mieszk. rok", "mieszk. dalej",
                       "SSE", "SSE m.", "ulgi inw.", "ulgi inw. m.", "zwiększ.", "zwiększ. m.",
                       "zmn. str. dz.", "zmn. str. dz.m", "zmn. str. rol.", "zmn. str. rol.m",
                       "strata dz.", "strata dz. m.", "strata rol.", "strata rol. m.", "dochód", "zagr.",
                       "zagr. m.", "podstawa", "podatek", "doliczenie", "zagr. podatek", "zagr. pod. m.",
                       "podatek", "zdrowotna", "zdrowotna m.", "zdr. zagr.", "zdr. zagr. m.", "PIT/O C",
                       "PIT/O C m.", "mieszk. ulga", "mieszk. rok", "mieszk. dalej", "po odlicz.", "należny",
                       "zaliczki", "do zapłaty", "nadwyżka"]):
    box(c, 153 + i, 153 + i, 161 + i, 167 + i)
for i, c in enumerate(["dzieci skł.", "dzieci skł. m.", "dzieci różn.", "dzieci różn. m.", "dzieci zwrot"]):
    box(c, 0, 0, 204 + i, 210 + i)
box("zapłacone", 196, 196, 209, 215)
box("nieruch.", 197, 0, 0, 0)
box("nieruch. m.", 198, 0, 0, 0)
for i, c in enumerate(["ryczałt", "ryczałt m.", "30a", "30a m.", "30a zagr.", "30a zagr. m.", "ust.10",
                       "ust.10 m.", "różnica", "różnica m.", "nadwyżka", "nadwyżka m.", "do zapłaty",
                       "zwrot-zapłata", "nadpłata", "zwrot razem"]):
    box(c, 199 + i if i < 13 else 0, 197 + i if i < 13 else 0, 210 + i, 216 + i)
for i, c in enumerate(["nadpłata"]):
    box(c, 212, 210, 0, 0)
# Part L on: the monthly rows, then the closing boxes.
for n, (caption, firsts) in enumerate([("ryczałt", (213, 211, 226, 232)), ("ryczałt m.", (225, 223, 238, 244)),
                                       ("odsetki", (237, 235, 250, 256)), ("odsetki m.", (249, 247, 262, 268)),
                                       ("zaliczka", (261, 259, 274, 280)), ("zaliczka m.", (273, 271, 286, 292)),
                                       ("zal. 1a", (285, 283, 298, 304)), ("zal. 1a m.", (297, 295, 310, 316))]):
    for m in range(12):
        box("%s %d" % (caption, m + 1), *(f + m for f in firsts))
box("art.45 ust.3c", 309, 307, 322, 328)
box("Numer KRS", 310, 308, 323, 329, kind="t")
box("Kwota 1%", 311, 309, 324, 330)
box("Cel szczegółowy", 312, 310, 325, 331, kind="t")
box("zgoda na dane", 313, 311, 326, 332)
box("Informacje", 314, 312, 327, 333, kind="t")
box("PIT/UZ", 0, 313, 0, 0)
for c, b in [("PIT/B", (315, 314, 328, 334)), ("PIT/D", (316, 315, 329, 335)), ("PIT-2K", (317, 316, 330, 336)),
             ("PIT/M", (318, 317, 331, 337)), ("PIT/O", (319, 318, 332, 338)), ("PIT/ZG", (320, 319, 333, 339)),
             ("PIT/BR", (0, 0, 0, 340)), ("PIT/DS", (0, 0, 0, 341)), ("PIT/Z", (321, 320, 334, 342)),
             ("SSE-R", (322, 321, 335, 343)), ("TP", (324, 323, 336, 344)), ("Cert. rez.", (325, 324, 337, 345))]:
    box(c, *b)
box("PIT/D podatnik", 326, 325, 338, 346)
box("PIT/D małż.", 369, 369, 369, 369)
box("PIT-28", 327, 326, 339, 347)
box("PIT-36", 370, 370, 370, 370)
box("PIT-37", 371, 371, 371, 371)
box("Małżonek z PIT/D", 328, 327, 340, 348, kind="s")
box("Pełnomocnik", 331, 330, 343, 351, kind="s")

PAGE1 = (late.heading_items(2016, (360, 361, 362), (363,)) + late.people_early() +
         [("T", "C. INFORMACJE DODATKOWE"),
          ("a", 37, "art.6 ust.4"), ("a", 364, "art.6 ust.4 m."), ("a", 38, "art.6 ust.5"),
          ("a", 365, "art.6 ust.5 m."), ("a", 39, "zwolnienie"), ("a", 366, "zwolnienie m."),
          ("a", 40, "ulga"), ("a", 367, "ulga m."),
          ("t", 41, "Rok (podatnik)"), ("t", 42, "Rok (małżonek)")])
TITLES = {2: "D. DOCHODY / STRATY ZE ŹRÓDEŁ PRZYCHODÓW", 3: "E. - G. ODLICZENIA OD DOCHODU",
          4: "H. - K. OBLICZENIE PODATKU", 5: "L. - N. PODATEK DO ZAPŁATY I KWOTY MIESIĘCZNE",
          6: "N. - T. KWOTY MIESIĘCZNE, WNIOSEK, INFORMACJE, ZAŁĄCZNIKI"}
# The extra places sit on the page of the boxes they go with.
EXTRA_PAGE = {368: 3, 369: 6, 370: 6, 371: 6}


def pages_of(variant):
    k = VARIANTS.index(variant)
    first = FIRST[variant]
    pages = {1: PAGE1}
    for p in range(2, 7):
        items = [("T", TITLES[p])]
        for entry in BOXES:
            kind, caption, b = entry[0], entry[1], entry[2 + k]
            if not b:
                continue
            page = EXTRA_PAGE.get(b) or next(q for q in range(2, 7) if first[q - 2] <= b < first[q - 1])
            if page == p:
                items.append((kind, b, caption))
        pages[p] = items
    return pages


def main():
    pit36_forms.SLOTS = 375
    drawn_pages = {}
    for v in VARIANTS:
        items = pages_of(v)
        templates = TEMPLATES[v]

        def footer(n, v=v, templates=templates):
            return "QUILLANER   PIT-36 (%d)  %d/6" % (DRAWN_FOR.get(templates[n - 1], v), n)

        slots, pages = late.draw(items, True, footer)
        for n, page in pages.items():
            text = page.text()
            number = templates[n - 1]
            # A template several variants share is drawn once: every variant
            # puts the same boxes in the same places on it.
            name = "%d-pit36_v%d_print_page%d.page" % (number, DRAWN_FOR.get(number, v), n)
            assert drawn_pages.setdefault(number, (name, text)) == (name, text), (v, n)
        write("%d-pit36_v%d_print_slots.slots" % (TABLES[v][0], v),
              slots_text(slots, "PIT-36 (%d), drawn form: slot row (from 1) and column (from 0)" % v))
        blank, _ = late.draw(items, False, footer)
        write("%d-pit36_v%d_print_preprinted_slots.slots" % (TABLES[v][1], v),
              slots_text(blank, "PIT-36 (%d), pre-printed form: slot row (from 1) and column (from 0)" % v))
    for name, text in drawn_pages.values():
        write(name, text)


if __name__ == "__main__":
    main()
