#!/usr/bin/env python3
"""Draws the annual-return attachments' print forms and writes their table.

For every printed form of an attachment kind and edition this file holds
the boxes: which field goes into which slot, how it is written, on which
page and when.  From them it writes
  - the slot tables of the drawn form and of the pre-printed blank
    ("NNNN-name.slots", row from 1, column from 0),
  - the drawn page templates ("NNNN-name.page", 129 x 63; PIT/UZ 128 x 56):
    a frame, the form's title, each box's number and caption at its slot
    and the footer with the form's variant number,
  - modules/tax/attachments/print/attachment_print_forms.cpp: the table
    of printed forms the print engine and its painter read.
A template or slot table that two editions share is drawn once; the
generator checks that both place every slot alike.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os

from vat7_forms import Page  # the page grid the VAT-7 forms are drawn on

OUT = "resources/qtax"
CPP = "modules/tax/attachments/print/attachment_print_forms.cpp"
PW, PH = 79, 63          # the pre-printed blank (resource 4)

# Widths of the attachment rows' fields by their letters.
FIELD_WIDTH = {"A": 1, "B": 6, "C": 9, "D": 13, "E": 20, "F": 25, "G": 30, "H": 54, "I": 70,
               "K": 2, "L": 4, "M": 7, "O": 12}


def field_width(name):
    n = name[2:] if name.startswith("Y.") else name
    if n.startswith("DA"):
        return 10
    if n == "LPO":
        return 2
    return FIELD_WIDTH[n[0]]


WRITERS = {
    "text": "kBoxText", "lines": "kBoxTextLines", "ident": "kBoxIdentifier", "date": "kBoxDate",
    "amt": "kBoxAmount", "amt12": "kBoxAmount12", "whole": "kBoxWhole", "count": "kBoxCount",
    "share": "kBoxShare", "mark": "kBoxMark", "choice": "kBoxChoice", "split": "kBoxSplit",
    "ret": "kBoxReturnText", "rows": "kBoxRowCount", "ptotal": "kBoxPersonTotal",
    "rtotal": "kBoxRowsTotal", "nth": "kBoxNthMark", "x": "kBoxX", "daydate": "kBoxDayDate",
    "cut": "kBoxTextCut", "gtotal": "kBoxGroupTotal", "gown": "kBoxGroupOrOwnTotal",
    "base": "kBoxRevenueBase", "rshare": "kBoxRateShare", "code": "kBoxCodeChoice",
}
WHEN = {None: "kWhenAlways", "flag": "kWhenFlag", "flags": "kWhenFlags", "mainflags": "kWhenMainFlags",
        "positive": "kWhenPositive", "empty": "kWhenEmpty", "above0": "kWhenAbove0", "one": "kWhenOne",
        "personfirst": "kWhenPersonFirst", "grouplast": "kWhenGroupLast", "fromyear": "kWhenFromYear"}


class Box:
    def __init__(self, slot, writer, field=None, field2=None, when=None, wf=None, wf2=None, first=False, n=0,
                 slot2=0, pre=0, at=None, label=None):
        self.at = at
        # The number printed before the box on the drawn form when it is not the slot's own (the
        # e-declaration's box number); the slot's number still gives the room the box takes.
        self.label = label
        self.slot, self.writer, self.field, self.field2 = slot, writer, field, field2
        self.when, self.wf, self.wf2, self.first, self.n, self.slot2, self.pre = when, wf, wf2, first, n, slot2, pre
        self.page = 0

    def width(self, prepr=False):
        w = self.writer
        if w in ("text", "lines", "ret"):
            return field_width(self.field) if w != "ret" else 2
        if w == "split":
            return (self.n or 28) if prepr else field_width(self.field)
        if w == "cut":
            return self.n
        return {"ident": 13, "date": 10, "daydate": 10, "gtotal": 12, "gown": 12, "base": 11, "rshare": 11, "amt": 11, "amt12": 12, "whole": 11, "count": 2, "share": 7,
                "mark": 1, "choice": 1, "code": 1, "rows": 2, "ptotal": 11, "rtotal": 11, "nth": 1, "x": 1,
                "none": 13}[w]

    def rows(self):
        return 2 if self.writer in ("lines", "split") else 1


def B(slot, writer, field=None, field2=None, **kw):
    return Box(slot, writer, field, field2, **kw)


class Line:
    """A line of the form: its caption and its boxes."""

    def __init__(self, caption, boxes, row=0):
        self.caption, self.boxes, self.row = caption, boxes, row


def L(caption, *boxes, row=0):
    """A line; `row` puts it at that row of the page (or lower when the lines above reach it)."""
    return Line(caption, list(boxes), row)


class Edition:
    def __init__(self, kind, years, name, report, code, slots, pre, count, templates, pages, prepr="none",
                 form_opt=0, sx=(), sy=(), captions=None, stamp=(), stamp_col=120, features=(), dialog=0,
                 title="", width=129, height=63, variants=None, ident_cols=(53, 114), step=1, activity=0,
                 wz_pages=0, footer_name=None, brand="Quillaner", pre_at=None):
        self.step = step
        self.pre_at = pre_at or {}  # slots the pre-printed blank fixes; the flow goes on after them
        self.activity, self.wz_pages = activity, wz_pages
        self.footer_name, self.brand = footer_name or name, brand
        self.kind, self.years, self.name, self.report, self.code = kind, years, name, report, code
        self.slots, self.pre, self.count, self.templates, self.pages = slots, pre, count, templates, pages
        self.prepr, self.form_opt, self.sx, self.sy = prepr, form_opt, sx, sy
        self.captions = captions or {}
        self.stamp, self.stamp_col, self.features = stamp, stamp_col, features
        self.dialog = dialog or len(pages)
        self.title, self.width, self.height = title, width, height
        self.variants = variants  # the variant number each template was drawn for
        self.ident_cols = ident_cols


EDITIONS = []


def amounts(first, fields, writer="amt", **kw):
    return [B(first + i, writer, f, **kw) for i, f in enumerate(fields)]


def O(*ns):
    return ["O%02d" % n for n in ns]


def orange(a, b):
    return ["O%02d" % n for n in range(a, b + 1)]


def row(caption, boxes, per=4):
    """Lines of at most `per` boxes under one caption."""
    out = []
    for i in range(0, len(boxes), per):
        out.append(L(caption if i == 0 else "", *boxes[i:i + per]))
    return out


# ---- PIT/O ------------------------------------------------------------------------------

PITO_TITLE = "PIT/O  INFORMACJA O ODLICZENIACH OD DOCHODU (PRZYCHODU) I OD PODATKU"
PITO_VARIANTS = [2018, 2019, 2020, 2021, 2022, 2023, 2024]
# Items of sections B and C: caption, fields and the first slot per variant
# (None: the variant has no such row).
PITO_ITEMS = [
    ("Darowizny na cele pożytku publicznego (lit. a)", ("O01", "O02"), (11, 11, 11, 11, 11, 11, 11)),
    ("Darowizny na cele kultu religijnego (lit. b)", ("O35", "O36"), (13, 13, 13, 13, 13, 13, 13)),
    ("Darowizny na krwiodawstwo (lit. c)", ("O37", "O38"), (15, 15, 15, 15, 15, 15, 15)),
    ("Darowizny na działalność oświatową (lit. d)", ("O63", "O64"), (None, 17, 17, 17, 17, 17, 17)),
    ("Darowizny na odbudowę pałaców (lit. e)", ("O73", "O74"), (None, None, None, 19, 19, 19, 19)),
    ("Darowizny na przeciwdziałanie COVID-19", ("O69", "O71"), (None, None, 19, 21, 21, None, None)),
    ("Darowizny tabletów i laptopów", ("O70", "O72"), (None, None, 21, 23, 23, None, None)),
    ("Darowizny na podstawie odrębnych ustaw", ("O03", "O04"), (17, 19, 23, 25, 25, 21, 21)),
    ("Wydatki na cele rehabilitacyjne", ("O05", "O06"), (19, 21, 25, 27, 27, 23, 23)),
    ("Zwrot nienależnie pobranych świadczeń", ("O07", "O08"), (21, 23, 27, 29, 29, 25, 25)),
    ("Wydatki za użytkowanie sieci Internet", ("O09", "O10"), (23, 25, 29, 31, 31, 27, 27)),
    ("B6", ("O11", "O12"), (25, 27, 31, 33, 33, 29, 29)),
    ("Wpłaty na IKZE", ("O33", "O34"), (27, 29, 33, 35, 35, 31, 31)),
    ("Składki członkowskie na związki zawodowe", ("O75", "O76"), (None, None, None, None, 37, 33, 33)),
    ("Ulga na zabytki", ("Y.O77", "Y.O78"), (None, None, None, None, 39, 35, 35)),
    ("Ulga na nabycie akcji", ("Y.O79", "Y.O80"), (None, None, None, None, 41, 37, 37)),
    ("KIND1", ("H01",), (29, 31, 35, 37, 43, 39, 39)),
    ("Inne odliczenia od dochodu", ("O13", "O14"), (30, 32, 36, 38, 44, 40, 40)),
    ("Razem odliczenia od dochodu", ("O15", "O16"), (32, 34, 38, 40, 46, 42, 42)),
    ("Ulga na kształcenie uczniów (prawa nabyte)", ("O17", "O18"), (34, 36, 40, 42, 48, 44, 44)),
    ("Składki pracodawcy - umowa aktywizacyjna", ("O19", "O20"), (36, 38, 42, 44, 50, 46, 46)),
    ("CHILDREN", (), (38, 40, 44, 46, 52, 48, 48)),
    ("BOX49", ("A17",), (None, None, None, None, None, None, 49)),
    ("Ulga na dzieci - kwota odliczenia", ("O21", "O22"), (39, 41, 45, 47, 53, 49, 50)),
    ("Ulga abolicyjna", ("O31", "O32"), (41, 43, 47, 49, 55, 51, 52)),
    ("KIND2", ("H02",), (43, 45, 49, 51, 57, 53, 54)),
    ("Inne odliczenia od podatku", ("O23", "O24"), (44, 46, 50, 52, 58, 54, 55)),
    ("Razem odliczenia od podatku", ("O25", "O26"), (46, 48, 52, 54, 60, 56, 57)),
]
PITO_DONEES = [("I01", "G01", "O27", "O28"), ("I02", "G02", "O29", "O30"), ("I03", "G03", "O49", "O50"),
               ("I04", "G04", "O51", "O52"), ("I05", "G05", "O53", "O54"), ("I06", "G06", "O65", "O66"),
               ("I07", "G07", "O67", "O68"), ("I08", "G08", "Y.O85", "Y.O86")]
PITO_CHILDREN = [("D05", "E05", "F07", "DA3"), ("D08", "E06", "F08", "DA4"), ("D11", "E07", "F09", "DA5"),
                 ("D14", "E08", "F10", "DA6"), ("D17", "E09", "F11", "DA7"), ("D20", "E13", "F18", "DA8"),
                 ("D06", "E14", "Y.F19", "DA9"), ("D07", "E15", "Y.F20", "DA0")]
PITO_MONTHS_NEW = [("K03", "K04")] + [("Y.K%02d" % (6 + 2 * i), "Y.K%02d" % (7 + 2 * i)) for i in range(7)]
PITO_MONTHS_OLD = [("K03", "K04"), ("L02", "L03"), ("L04", "L05"), ("O57", "O58"), ("O59", "O60"),
                   ("O61", "O62")]
PITO_CHILD_AMOUNTS = [("O39", "O40"), ("O41", "O42"), ("O43", "O44"), ("O45", "O46"), ("O47", "O48"),
                      ("O55", "O56"), ("Y.O81", "Y.O82"), ("Y.O83", "Y.O84")]
# Per variant: donees, slots per donee, first donee slot, children, slots per
# child, first child slot; the pages by their last slot.
PITO_BLOCKS = {
    2018: (5, 5, 48, 6, 8, 73, (33, 62, 96, 120)),
    2019: (5, 5, 50, 6, 8, 75, (35, 64, 98, 122)),
    2020: (7, 4, 54, 6, 8, 82, (39, 65, 97, 129)),
    2021: (7, 4, 56, 6, 8, 84, (41, 71, 107, 131)),
    2022: (7, 4, 62, 8, 8, 90, (42, 73, 97, 137, 153)),
    2023: (8, 4, 58, 8, 10, 90, (43, 73, 99, 139, 169)),
    2024: (8, 4, 59, 8, 10, 91, (43, 74, 100, 140, 170)),
}
PITO_RES = {
    2018: dict(years=(2018, 2018), slots=292, pre=293, count=120, templates=(294, 295, 296, 297), v=23),
    2019: dict(years=(2019, 2019), slots=743, pre=744, count=122, templates=(745, 746, 747, 297), v=24),
    2020: dict(years=(2020, 2020), slots=750, pre=751, count=129, templates=(752, 753, 754, 755), v=25),
    2021: dict(years=(2021, 2021), slots=934, pre=935, count=131, templates=(936, 937, 938, 939), v=26),
    2022: dict(years=(2022, 2022), slots=1129, pre=0, count=170, templates=(1113, 1114, 1115, 1116, 1117), v=27),
    2023: dict(years=(2023, 2023), slots=2045, pre=0, count=169, templates=(2046, 2047, 2048, 2049, 2050), v=28),
    2024: dict(years=(2024, 9999), slots=2147, pre=0, count=170, templates=(2148, 2149, 2165, 2166, 2167), v=29),
}


# The places the 2024 form gives some boxes (row from 1, column from 0).
PITO_2024_PLACES = {1: (2, 53), 2: (2, 114), 3: (6, 71), 4: (8, 122), 11: (24, 98), 12: (24, 115), 39: (55, 34),
                    48: (11, 73), 49: (11, 87), 59: (24, 22), 91: (46, 18), 101: (4, 18), 170: (36, 118)}


def page_of(last_slots, slot):
    for i, last in enumerate(last_slots):
        if slot <= last:
            return i + 1
    raise AssertionError(slot)


def pito(year):
    vi = PITO_VARIANTS.index(year)
    donees, per_donee, first_donee, children, per_child, first_child, lasts = PITO_BLOCKS[year]
    npages = len(lasts)
    pages = [[] for _ in range(npages)]
    old = year <= 2021
    # Header.
    pages[0] += [L("", B(1, "ident", "D01"), B(2, "ident", "D02")),
                 L("3. Rok", B(3, "text", "L01")), L("4. Nr załącznika", B(4, "text", "LPO")),
                 L("A. Podatnik: nazwisko, imię, data urodzenia", B(5, "text", "F01"), B(6, "text", "E01"),
                   B(7, "date", "DA1")),
                 L("   Małżonek: nazwisko, imię, data urodzenia", B(8, "text", "F02"), B(9, "text", "E02"),
                   B(10, "date", "DA2"))]
    for caption, fields, slots in PITO_ITEMS:
        s = slots[vi]
        if s is None:
            continue
        if caption == "B6":
            caption = "Ulga na nowe technologie" if year == 2018 else "Ulga termomodernizacyjna"
        if caption in ("KIND1", "KIND2"):
            box = B(s, "split" if old else "text", fields[0], first=True)
            line = L("Inne odliczenia - rodzaj" if caption == "KIND1" else "Inne odliczenia od podatku - rodzaj", box)
        elif caption == "CHILDREN":
            box = B(s, "text", "K02", first=True) if year <= 2019 else B(s, "count", "K05", first=True)
            line = L("Ulga na dzieci - liczba dzieci", box)
        elif caption == "BOX49":
            # The mark stands on the row of the number of children.
            pages[page_of(lasts, s) - 1][-1].boxes.append(B(s, "mark", "A17", when="one", wf="K05", first=True))
            continue
        else:
            line = L(caption, *[B(s + i, "amt", f, first=True) for i, f in enumerate(fields)])
        pages[page_of(lasts, s) - 1].append(line)
    for n in range(donees):
        name, country, tp, sp = PITO_DONEES[n]
        s = first_donee + per_donee * n
        cond = dict(when="positive", wf=tp, wf2=sp)
        boxes = [B(s, "text", name, **cond)]
        line1 = L("Obdarowany %d" % (n + 1), *boxes)
        rest = [B(s + 1, "text", country, **cond)]
        if per_donee == 5:
            rest.append(B(s + 2, "none"))
        rest += [B(s + per_donee - 2, "amt", tp, **cond), B(s + per_donee - 1, "amt", sp, **cond)]
        line2 = L("    kraj, kwota podatnika i małżonka", *rest)
        pages[page_of(lasts, s) - 1] += [line1, line2]
    months = PITO_MONTHS_NEW if year >= 2022 else PITO_MONTHS_OLD
    for n in range(children):
        pesel, first, surname, born = PITO_CHILDREN[n]
        s = first_child + per_child * n
        pg = page_of(lasts, s)
        empty = dict(when="empty", wf=pesel)
        line1 = L("Dziecko %d" % (n + 1), B(s, "text", pesel),
                  B(s + 1, "text", first, **empty), B(s + 2, "text", surname, **empty),
                  B(s + 3, "date", born, **empty))
        m1, m2 = months[n]
        a1, a2 = PITO_CHILD_AMOUNTS[n]
        pre = 4 if year == 2020 and n == 1 else 0
        boxes = [B(s + 4, "count", m1), B(s + 5, "count", m2), B(s + 6, "amt", a1, pre=pre),
                 B(s + 7, "amt", a2, pre=pre)]
        if per_child == 10:
            boxes += [B(s + 8, "nth", "D03", n=n + 1), B(s + 9, "nth", "D04", n=n + 1)]
        pages[pg - 1] += [line1, L("    miesiące i kwoty ulgi podatnika i małżonka", *boxes)]
        if year == 2022:
            # The 4+ family marks of the 2022 form stand apart from the blocks.
            m = 153 + 2 * (n + 1)
            mp = page_of(lasts, s) if n == 0 else (4 if n < 6 else 5)
            pages[mp - 1].append(L("    E.%d rodzina 4+: podatnik, małżonek" % (n + 1),
                                   B(m, "nth", "D03", n=n + 1), B(m + 1, "nth", "D04", n=n + 1)))
    if year == 2024:
        for lines in pages:
            for line in lines:
                for b in line.boxes:
                    if b.slot in PITO_2024_PLACES and b.slot > 2:
                        b.at = PITO_2024_PLACES[b.slot]
                    # The other donees and children in the columns of the first.
                    elif b.slot >= 59 and b.slot < 91 and (b.slot - 59) % 4 == 0:
                        b.at = (None, 22)
                    elif b.slot >= 91 and (b.slot - 91) % 10 == 0:
                        b.at = (None, 18)
    r = PITO_RES[year]
    offered = old
    return Edition("6", r["years"], "PIT/O", "PIO", 9, r["slots"], r["pre"] if offered else 0, r["count"],
                   r["templates"], pages, prepr="offered" if offered else "none", form_opt=241 if offered else 0,
                   sx=(235, 236, 237, 292, 340)[:npages], sy=(238, 239, 240, 293, 341)[:npages],
                   captions=dict(taxpayer=7, spouse=71, strikeNip=16, strikePesel=2, spouseStrikeNip=53,
                                 spouseStrikePesel=39, spouseNone=True),
                   stamp=(4,) if year == 2019 else (), title=PITO_TITLE, step=2 if year == 2024 else 1,
                   variants={t: (23 if t == 297 else r["v"]) for t in r["templates"]})


for y in PITO_VARIANTS:
    EDITIONS.append(pito(y))


# ---- PIT/B ------------------------------------------------------------------------------

PITB_TITLE = "PIT/B  INFORMACJA O WYSOKOŚCI DOCHODU (STRATY) Z DZIAŁALNOŚCI GOSPODARCZEJ"
HEAD_B = [L("", B(1, "ident", "D01")), L("2. Rok", B(2, "text", "L01")),
          L("3. Łączna liczba składanych załączników PIT/B", B(3, "rows")),
          L("Nazwisko, pierwsze imię, data urodzenia", B(4, "text", "F01"), B(5, "text", "E01"),
            B(6, "date", "DA1"))]


def company(caption, name, share, nip, first_amount, fields):
    return ([L(caption + " - nazwa", B(name, "lines", fields[0], fields[1])),
             L("    udział (%), NIP", B(share, "share", fields[2]), B(nip, "ident", fields[3]))] +
            row("    przychód, koszty, dochód: spółki i podatnika", amounts(first_amount, fields[4]), 4))


def suspension(first, three):
    name, nip, periods = three
    return [L("Zawieszona działalność - nazwa", B(first, "text", name)),
            L("    NIP, okresy zawieszenia", B(first + 1, "ident", nip)),
            L("", B(first + 2, "text", periods))]


def pitb_new():
    p1 = HEAD_B + row("B. Przychód, koszty, dochód, strata", amounts(7, orange(1, 4)), 4)
    p1 += company("C.1 Spółka", 11, 12, 13, 14, ("I05", "I06", "M01", "D05", orange(7, 12)))
    p1 += row("    strata spółki i podatnika", amounts(20, O(5, 6)), 2)
    p1 += company("C.2 Spółka", 43, 44, 45, 46, ("I08", "I09", "M02", "D07", orange(13, 20)))
    p1 += row("D.1 Razem: przychody, koszty, dochód, strata", amounts(22, orange(25, 28)), 4)
    p2 = row("D.2 Dochód z kwalifikowanych praw IP (5 %)", amounts(26, orange(21, 24)), 4)
    p2 += row("D.3 Razem po doliczeniu", amounts(30, orange(29, 32)), 4)
    p2 += row("E. Przychody i koszty w okresie zawieszenia", amounts(34, O(34, 35)), 2)
    p2 += [L("F. Składki zaliczone do kosztów", B(36, "amt", "O33"))]
    p2 += suspension(37, ("I14", "D11", "H01")) + suspension(40, ("I15", "D12", "H02"))
    return [p1, p2]


def pitb_mid(year):
    p1 = HEAD_B + row("B. Przychód, koszty, dochód, strata", amounts(7, orange(1, 4)), 4)
    p1 += company("C.1 Spółka", 11, 12, 13, 14, ("I05", "I06", "M01", "D05", orange(7, 12)))
    p1 += row("    strata spółki i podatnika", amounts(20, O(5, 6)), 2)
    p1 += company("C.2 Spółka", 41, 42, 43, 44, ("I08", "I09", "M02", "D07", orange(13, 20)))
    d1 = row("D.1 Razem: przychody, koszty, dochód, strata", amounts(22, orange(25, 28)), 4)
    p2 = []
    if year == 2021:
        p1 += d1
    else:
        p2 += d1
    p2 += row("D.2 Dochód z kwalifikowanych praw IP (5 %)", amounts(26, orange(21, 24)), 4)
    p2 += row("D.3 Razem po doliczeniu", amounts(30, orange(29, 32)), 4)
    s = 34
    if year >= 2020:
        p2 += [L("F. Składki zaliczone do kosztów", B(34, "amt", "O33"))]
        s = 35
    p2 += suspension(s, ("I14", "D11", "H01")) + suspension(s + 3, ("I15", "D12", "H02"))
    return [p1, p2]


def activity(caption, first, fields, amount_fields):
    kind, regon, place = fields
    return [L(caption + " - rodzaj", B(first, "text", kind)),
            L("    REGON", B(first + 1, "text", regon)),
            L("    miejsce", B(first + 2, "text", place))] + \
        row("    przychód, koszty, dochód/strata", amounts(first + 3, amount_fields), 3)


def company2018(caption, first, fields, amount_fields):
    name, name2, share, nip, regon, place = fields
    return [L(caption + " - nazwa", B(first, "lines", name, name2)),
            L("    udział, NIP, REGON", B(first + 1, "text", share), B(first + 2, "ident", nip),
              B(first + 3, "text", regon)),
            L("    miejsce", B(first + 4, "text", place))] + \
        row("    przychód, koszty, dochód/strata", amounts(first + 5, amount_fields), 3)


def pitb2018():
    p1 = HEAD_B + activity("B.1 Działalność", 7, ("I01", "D03", "I02"), orange(1, 3))
    p1 += activity("B.2 Działalność", 13, ("I03", "D04", "I04"), orange(4, 6))
    p1 += company2018("C.1 Spółka", 19, ("I05", "I06", "M01", "D05", "D06", "I07"), orange(7, 12))
    p2 = company2018("C.2 Spółka", 30, ("I08", "I09", "M02", "D07", "D08", "I10"), orange(13, 18))
    p2 += company2018("C.3 Spółka", 41, ("I11", "I12", "M03", "D09", "D10", "I13"), orange(19, 24))
    p2 += [L("D. Razem: przychody, koszty", B(52, "ptotal", n=0, when="personfirst"),
             B(53, "ptotal", n=1, when="personfirst")),
           L("    dochód, strata", B(54, "ptotal", n=2, when="personfirst"),
             B(55, "ptotal", n=3, when="personfirst")),
           L("E. Wybór 1", B(56, "choice", "A03", slot2=58)), L("   Wybór 2", B(57, "choice", "A04", slot2=59))]
    return [p1, p2]


PITB_COMMON = dict(prepr="offered", form_opt=204, sx=(200, 201), sy=(202, 203), title=PITB_TITLE,
                   features=("kPrintSpouseQuestion", "kPrintOrdinalFooter", "kPrintTally"), stamp_col=118)
EDITIONS.append(Edition("3", (2018, 2018), "PIT/B", "PIB", 6, 229, 230, 61, (231, 232), pitb2018(),
                        variants={231: 16, 232: 16},
                        **dict(PITB_COMMON, features=("kPrintSpouseQuestion", "kPrintTally"))))
for y, (s, p, t, v) in {2019: (729, 730, (731, 732), 17), 2020: (734, 735, (736, 737), 18),
                        2021: (925, 926, (927, 928), 19)}.items():
    EDITIONS.append(Edition("3", (y, y), "PIT/B", "PIB", 6, s, p, 51, t, pitb_mid(y),
                            variants={t[0]: v, t[1]: v}, **PITB_COMMON))
EDITIONS.append(Edition("3", (2022, 9999), "PIT/B", "PIB", 6, 1080, 0, 53, (1082, 1083), pitb_new(),
                        variants={1082: 20, 1083: 20}, stamp=(1, 2),
                        **dict(PITB_COMMON, prepr="none", form_opt=0)))


# ---- PIT/BR -----------------------------------------------------------------------------

PITBR_TITLE = "PIT/BR  ODLICZENIE KOSZTÓW KWALIFIKOWANYCH (DZIAŁALNOŚĆ BADAWCZO-ROZWOJOWA)"
BR_NO = "ODLICZENIE"


def pitbr_page1(no9, no12):
    st = dict(when="flag", wf="A08")
    p = [L("", B(1, "ident", "D01")), L("4. Rok", B(4, "text", "L01")),
         L("5. Łączna liczba składanych załączników PIT/BR", B(5, "rows")),
         L("Nazwisko, pierwsze imię, data urodzenia", B(6, "text", "F01"), B(7, "text", "E01"),
           B(8, "date", "DA1")),
         L("9. Status centrum badawczo-rozwojowego", B(9, "choice", "A08", slot2=no9)),
         L("   okres statusu: od, do", B(10, "date", "DA0", **st), B(11, "date", "DA2", **st)),
         L("12. Mikro, mały lub średni przedsiębiorca", B(12, "choice", "A02", slot2=no12, **st))]
    without = O(1, 3, 19, 4, 5, 23, 13, 26, 6)
    with_ = O(17, 18, 20, 21, 22, 24, 25, 27, 28)
    names = ["Wynagrodzenia i składki", "Materiały i surowce", "Sprzęt specjalistyczny", "Ekspertyzy i opinie",
             "Odpłatne korzystanie z aparatury", "Usługa korzystania z aparatury", "Patenty i prawa ochronne",
             "Odpisy - prace rozwojowe", "Inne odpisy amortyzacyjne"]
    for i in range(9):
        p.append(L("B.1 " + names[i], B(13 + 2 * i, "amt12", without[i]),
                   B(14 + 2 * i, "amt12", with_[i], **st)))
    p.append(L("    Razem koszty kwalifikowane", B(31, "amt12", "O29"), B(32, "amt12", "O30")))
    return p


def unit(first, k, old):
    f = [("I01", "G01", "F02", "F03", "F04", "F05", "C01", "C02", "F06", "B01"),
         ("I02", "G02", "F07", "F08", "F09", "F10", "C03", "C04", "F11", "B02"),
         ("I03", "G03", "F12", "F13", "F14", "F15", "C05", "C06", "F16", "B03")][k]
    # The marks are read on the person's main row: further rows carry more units under them.
    c = dict(when="mainflags", wf="A03", wf2="A05")
    lines = [L("F.%d Jednostka naukowa - nazwa" % (k + 1), B(first, "text", f[0], **c)),
             L("    kraj, województwo", B(first + 1, "text", f[1], **c), B(first + 2, "text", f[2], **c)),
             L("    powiat, gmina", B(first + 3, "text", f[3], **c), B(first + 4, "text", f[4], **c)),
             L("    ulica, nr domu, nr lokalu", B(first + 5, "text", f[5], **c), B(first + 6, "text", f[6], **c),
               B(first + 7, "text", f[7], **c)),
             L("    miejscowość, kod pocztowy", B(first + 8, "text", f[8], **c), B(first + 9, "text", f[9], **c))]
    if old:
        lines.append(L("    poczta", B(first + 10, "text", ("E02", "E03", "E04")[k], **c)))
    return lines


def pitbr_page2_old():
    return (row("B.2 Kwoty dodatkowe (art. 26e ust. 7 pkt 1, 2)", amounts(33, O(14, 8), "amt12"), 2) +
            row("    Dodatkowe odliczenia", amounts(35, orange(31, 35), "amt12"), 3) +
            [L("B.3 Rok poprzedni: kwota", B(40, "amt12", "O09")), L("    kwota", B(41, "amt12", "O36"))] +
            row("    Razem, odliczone, należne, do zwrotu", amounts(42, O(15, 11, 37, 16), "amt12"), 4) +
            row("C.1 Odliczenia", amounts(46, orange(38, 43), "amt12"), 3))


def pitbr_page3(first, no74, no79, no80, a06):
    return [L("D.1 Spółka - nazwa", B(first, "text", "I04")), L("    NIP", B(first + 1, "text", "D02")),
            L("    Mikro, mały lub średni przedsiębiorca", B(first + 2, "choice", "A09", slot2=no74))] + \
        row("D.1.1 Odliczenia spółki", amounts(first + 3, orange(44, 47), "amt12"), 4) + \
        [L("E. Badania naukowe", B(first + 7, "choice", "A03", slot2=no79)),
         L("   Prace rozwojowe", B(first + 8, "choice", "A04", slot2=no80)),
         L("E.1 Badania podstawowe, badania aplikacyjne", B(first + 9, "mark", "A05"), B(a06, "mark", "A06"))]


BR_COMMON = dict(title=PITBR_TITLE, features=("kPrintTally",))


def pitbr_old(year):
    old = year == 2018
    p3 = pitbr_page3(52, 102, 103, 104, 62) + unit(63, 0, old)
    p4 = unit(74, 1, old) + unit(85, 2, old)
    return [pitbr_page1(100, 101), pitbr_page2_old(), p3, p4]


EDITIONS.append(Edition("8", (2018, 2018), "PIT/BR", "PBR", 12, 446, 447, 104, (448, 449, 450, 451),
                        pitbr_old(2018), prepr="offered", form_opt=282, sx=(278, 279, 300, 301),
                        sy=(280, 281, 302, 303), variants={448: 3, 449: 3, 450: 3, 451: 3}, **BR_COMMON))
EDITIONS.append(Edition("8", (2019, 2020), "PIT/BR", "PBR", 12, 757, 758, 104, (448, 449, 759, 760),
                        pitbr_old(2019), prepr="offered", form_opt=282, sx=(278, 279, 300, 301),
                        sy=(280, 281, 302, 303), stamp=(1, 2), variants={759: 4, 760: 4}, **BR_COMMON))
EDITIONS.append(Edition("8", (2021, 2021), "PIT/BR", "PBR", 12, 757, 1098, 104, (448, 1096, 1097, 760),
                        pitbr_old(2021), prepr="offered", form_opt=282, sx=(278, 279, 300, 301),
                        sy=(280, 281, 302, 303), stamp=(1, 4), variants={1096: 5, 1097: 5}, **BR_COMMON))


def pitbr2022():
    p3 = pitbr_page3(52, 95, 96, 97, 98) + unit(62, 0, False)
    return [pitbr_page1(93, 94), pitbr_page2_old(), p3, unit(72, 1, False) + unit(82, 2, False)]


EDITIONS.append(Edition("8", (2022, 2022), "PIT/BR", "PBR", 12, 1091, 0, 98, (1092, 1093, 1094, 1095),
                        pitbr2022(), sx=(278, 279, 300, 301), sy=(280, 281, 302, 303),
                        variants={t: 6 for t in (1092, 1093, 1094, 1095)}, **BR_COMMON))


def pitbr2023():
    years = ["L02", "L03", "L04", "L05"] + ["Y.L%02d" % i for i in range(6, 14)]
    sums = O(2, 7, 9, 10, 36, 48, 49, 50, 51, 52, 53, 54)
    p2 = (row("B.2 Kwoty dodatkowe (art. 26e ust. 7 pkt 1, 2)", amounts(33, O(14, 8), "amt12"), 2) +
          row("    Dodatkowe odliczenia", amounts(35, orange(31, 35), "amt12"), 3))
    for i in range(12):
        p2.append(L("B.3 Koszty nieodliczone: rok, kwota" if i == 0 else "",
                    B(40 + 2 * i, "text", years[i], when="above0", wf=years[i]), B(41 + 2 * i, "amt12", sums[i])))
    p2 += row("    Razem, odliczone, należne, do zwrotu", amounts(64, O(15, 11, 37, 16), "amt12"), 4)
    p3 = row("C.1 Odliczenia", amounts(68, orange(40, 43), "amt12"), 4) + pitbr_page3(72, 115, 116, 117, 118)
    p4 = unit(82, 0, False) + unit(92, 1, False) + unit(102, 2, False)
    return [pitbr_page1(113, 114), p2, p3, p4]


EDITIONS.append(Edition("8", (2023, 9999), "PIT/BR", "PBR", 12, 2026, 0, 118, (2027, 2028, 2029, 2030),
                        pitbr2023(), sx=(278, 279, 300, 301), sy=(280, 281, 302, 303),
                        variants={t: 7 for t in (2027, 2028, 2029, 2030)}, **BR_COMMON))


# ---- PIT-28/A and PIT-28/B --------------------------------------------------------------

def pit28a():
    p = [L("", B(1, "ident", "D01")), L("2. Rok", B(2, "text", "L01")),
         L("Nazwisko, pierwsze imię, data urodzenia", B(3, "text", "F01"), B(4, "text", "E01"),
           B(5, "date", "DA1")),
         L("6. Rodzaj działalności", B(6, "text", "I01")), L("7. Miejsce działalności", B(7, "lines", "I03", "I02"))]
    p += row("B.2 w. 1: 3,0 / 5,5 / 8,5 / 10 / 17 / 20 %", amounts(8, orange(1, 6)), 3)
    p += row("    w. 2 (najem): 8,5 / 12,5 %", amounts(14, O(7, 16)), 2)
    p += [L("    w. 3 (produkty rolne) 2,0 %", B(16, "amt", "O08")),
          L("    w. 4 (ustalone przez urząd) 2,0 %", B(17, "amt", "O15"))]
    p += row("    w. 4: 3,0 / 5,5 / 8,5 / 10 %", amounts(18, orange(9, 12)), 4)
    p += [L("    w. 4: 12,5 %", B(22, "amt", "O17"))]
    p += row("    w. 4: 17 / 20 %", amounts(23, O(13, 14)), 2)
    return [p]


EDITIONS.append(Edition("1", (2018, 9999), "PIT-28/A", "A28", 2, 26, 27, 24, (28,), [pit28a()[0]],
                        prepr="offered", form_opt=194, sx=(192,), sy=(193,),
                        captions=dict(taxpayer=4, strikeNip=16, strikePesel=2),
                        title="PIT-28/A  INFORMACJA O PRZYCHODACH Z DZIAŁÓW SPECJALNYCH PRODUKCJI ROLNEJ",
                        variants={28: 18}))

HEAD_28B = [L("", B(1, "ident", "D01")), L("2. Rok", B(2, "text", "L01")),
            L("Nazwisko, pierwsze imię, data urodzenia", B(3, "text", "F01"), B(4, "text", "E01"),
              B(5, "date", "DA1")),
            L("6. Łączna liczba załączników PIT-28/B", B(6, "ret", "K07"))]


def company28(caption, first, name, nip, share):
    return [L(caption + " - nazwa", B(first, "lines", name[0], name[1])),
            L("    NIP, udział", B(first + 1, "text", nip), B(first + 2, "text", share))]


def pit28b2021():
    p1 = HEAD_28B + company28("C.1 Spółka", 7, ("I01", "I02"), "D03", "M01")
    p1 += [L("    przychód spółki", B(10, "amt", "O01"))]
    p1 += row("    spółka w. 1 (3,0 ... 17 %)", amounts(11, O(2, 3, 4, 5, 65, 6, 7)), 4)
    p1 += row("    spółka w. 2", amounts(18, O(8, 9, 10, 11, 66, 12, 13)), 4)
    p1 += [L("    przychód podatnika", B(25, "amt", "O14"))]
    p1 += row("    podatnik w. 1", amounts(26, O(15, 16, 17, 18, 67, 19, 20)), 4)
    p1 += row("    podatnik w. 2", amounts(33, O(21, 22, 23, 24, 68, 25, 26)), 4)
    p1 += company28("C.2 Spółka", 40, ("I06", "I07"), "D05", "M02")
    p1 += [L("    przychód spółki", B(43, "amt", "O27"))]
    p1 += row("    spółka w. 1", amounts(44, O(28, 29, 30, 31, 69, 32, 33)), 4)
    p2 = row("    spółka w. 2", amounts(51, O(34, 35, 36, 37, 70, 38, 39)), 4)
    p2 += [L("    przychód podatnika", B(58, "amt", "O40"))]
    p2 += row("    podatnik w. 1", amounts(59, O(41, 42, 43, 44, 71, 45, 46)), 4)
    p2 += row("    podatnik w. 2", amounts(66, O(47, 48, 49, 50, 72, 51, 52)), 4)
    pairs = [(15, 41), (16, 42), (17, 43), (18, 44), (67, 71), (19, 45), (20, 46), (21, 47), (22, 48), (23, 49),
             (24, 50), (68, 72), (25, 51), (26, 52)]
    p2 += row("C.3 Razem", [B(73 + k, "rtotal", "O%02d" % a, "O%02d" % b, first=True)
                            for k, (a, b) in enumerate(pairs)], 4)
    p2 += suspension(87, ("I03", "D04", "H01")) + suspension(90, ("I04", "D06", "H02"))
    return [p1, p2]


def pit28b2019():
    p1 = HEAD_28B + company28("C.1 Spółka", 7, ("I01", "I02"), "D03", "M01")
    p1 += [L("    przychód spółki", B(10, "amt", "O01"))]
    p1 += row("    spółka w. 1 i 2", amounts(11, orange(2, 13)), 4)
    p1 += [L("    przychód podatnika", B(23, "amt", "O14"))]
    p1 += row("    podatnik w. 1 i 2", amounts(24, orange(15, 26)), 4)
    p1 += company28("C.2 Spółka", 54, ("I06", "I07"), "D05", "M02") + [L("    przychód spółki", B(57, "amt", "O27"))]
    p2 = row("    spółka i podatnik", amounts(58, orange(28, 52)), 4)
    p2 += row("C.3 Razem", [B(36 + k, "rtotal", "O%02d" % (15 + k), "O%02d" % (41 + k), first=True)
                            for k in range(12)], 4)
    p2 += suspension(48, ("I03", "D04", "H01")) + suspension(51, ("I04", "D06", "H02"))
    return [p1, p2]


def pit28b2018():
    p1 = HEAD_28B + company28("C.1 Spółka", 7, ("I01", "I02"), "D03", "M01")
    p1 += [L("    przychód spółki", B(10, "amt", "O01"))] + row("    spółka i podatnik", amounts(11, orange(2, 26)), 4)
    p2 = company28("C.2 Spółka", 36, ("I06", "I07"), "D05", "M02")
    p2 += row("    spółka i podatnik", amounts(39, orange(27, 52)), 4)
    p2 += row("C.3 Razem", amounts(65, orange(53, 64)), 4)
    return [p1, p2]


B28 = dict(prepr="offered", form_opt=199, sx=(195, 196), sy=(197, 198),
           title="PIT-28/B  INFORMACJA O PRZYCHODACH ZE SPÓŁKI")
EDITIONS.append(Edition("2", (2018, 2018), "PIT-28/B", "B28", 3, 43, 44, 76, (45, 46), pit28b2018(),
                        stamp=(1, 2), variants={45: 12, 46: 12}, **B28))
EDITIONS.append(Edition("2", (2019, 2020), "PIT-28/B", "B28", 3, 611, 612, 82, (613, 614), pit28b2019(),
                        stamp=(1, 2), variants={613: 16, 614: 16}, **B28))
EDITIONS.append(Edition("2", (2021, 2021), "PIT-28/B", "B28", 3, 967, 968, 92, (969, 970), pit28b2021(),
                        variants={969: 18, 970: 18}, **B28))


# The PIT-28/B of 2022 on: nine rate columns (3 % to 17 %); the partnership's
# revenue by rate its revenue base times the rate's part of its total (the
# 12.5 % cell none).
RATES28 = "3,0 / 5,5 / 8,5 / 10 / 12 / 12,5 / 14 / 15 / 17 %"


def shares28(first, n, fields, not_below_zero):
    return [B(first + i, "rshare", f[0] if f else None, f[1] if f and len(f) > 1 else None, n=n,
              slot2=1 if not_below_zero else 0) for i, f in enumerate(fields)]


def partnership28(first, n, name, nip, share, rate_fields, art17, taxpayer_total, business, taxpayer_art17, nbz):
    out = [L("    nazwa spółki", B(first, "lines", name[0], name[1])),
           L("    NIP, udział", B(first + 1, "text", nip), B(first + 2, "share", share)),
           L("    przychód spółki", B(first + 3, "base", n=n, slot2=1 if nbz else 0))]
    out += row("    przychody spółki " + RATES28, shares28(first + 4, n, rate_fields, nbz), 4)
    out += row("    art. 17", amounts(first + 13, art17), 4)
    out += [L("    przychód podatnika", B(first + 22, "amt", taxpayer_total))]
    out += row("    podatnik w. 1", amounts(first + 23, business), 4)
    out += row("    podatnik w. 2", amounts(first + 32, taxpayer_art17), 4)
    return out


def pit28b2022(variant):
    nbz = variant == 20
    # Variant 20 keeps page 1's boxes two rows lower.
    top = [L("")] * 2 if variant == 20 else []
    head = [L("", B(1, "ident", "D01"))] + top + [L("2. Rok", B(2, "text", "L01")),
            L("Nazwisko, pierwsze imię, data urodzenia", B(3, "text", "F01"), B(4, "text", "E01"),
              B(5, "date", "DA1")),
            L("6. Łączna liczba załączników PIT-28/B", B(6, "ret", "K07"))]
    p1 = head + [L("C.1 Spółka 1")] + partnership28(
        7, 1, ("I01", "I02"), "D03", "M01",
        [("O02",), ("O03",), ("O04", "Y.O99"), ("O05",), ("O75",), None, ("O76",), ("O06",), ("O07",)],
        ["O08", "O09", "O10", "O11", "Y.O77", "O66", "Y.O78", "O12", "O13"], "O14",
        ["O15", "O16", "O17", "O18", "Y.O79", "O67", "Y.O80", "O19", "O20"],
        ["O21", "O22", "O23", "O24", "Y.O81", "O68", "Y.O82", "O25", "O26"], nbz)
    p2 = [L("C.2 Spółka 2")] + partnership28(
        48, 2, ("I06", "I07"), "D05", "M02",
        [("O28",), ("O29",), ("O30", "Y.O102"), ("O31",), ("Y.O83",), None, ("Y.O84",), ("O32",), ("O33",)],
        ["O34", "O35", "O36", "O37", "Y.O85", "O70", "Y.O86", "O38", "O39"], "O40",
        ["O41", "O42", "O43", "O44", "Y.O87", "O71", "Y.O88", "O45", "O46"],
        ["O47", "O48", "O49", "O50", "Y.O89", "O72", "Y.O90", "O51", "O52"], nbz)
    row1 = [("O15", "O41"), ("O16", "O42"), ("O17", "O43"), ("O18", "O44"), ("Y.O79", "Y.O87"), ("O67", "O71"),
            ("Y.O80", "Y.O88"), ("O19", "O45"), ("O20", "O46")]
    row2 = [("O21", "O47"), ("O22", "O48"), ("O23", "O49"), ("O24", "O50"), ("Y.O81", "Y.O89"), ("O68", "O72"),
            ("Y.O82", "Y.O90"), ("O25", "O51"), ("O26", "O52")]
    p2 += row("D. Razem w. 1", [B(89 + k, "rtotal", a, b, first=True) for k, (a, b) in enumerate(row1)], 4)
    p2 += row("   Razem w. 2", [B(98 + k, "rtotal", a, b, first=True) for k, (a, b) in enumerate(row2)], 4)
    p2 += [L("E. Zawieszenie działalności")]
    p2 += [L("    spółka 1", B(107, "text", "I03")), L("    NIP, okresy", B(108, "text", "D04"), B(109, "text", "H01")),
           L("    spółka 2", B(110, "text", "I04")), L("    NIP, okresy", B(111, "text", "D06"), B(112, "text", "H02"))]
    return [p1, p2]


EDITIONS.append(Edition("2", (2022, 2022), "PIT-28/B", "B28", 3, 1142, 0, 112, (1143, 1144), pit28b2022(19),
                        variants={1143: 19, 1144: 19}, sx=(195, 196), sy=(197, 198),
                        title="PIT-28/B  INFORMACJA O PRZYCHODACH ZE SPÓŁKI"))
EDITIONS.append(Edition("2", (2023, 9999), "PIT-28/B", "B28", 3, 2118, 0, 112, (2116, 2117), pit28b2022(20),
                        variants={2116: 20, 2117: 20}, sx=(195, 196), sy=(197, 198),
                        title="PIT-28/B  INFORMACJA O PRZYCHODACH ZE SPÓŁKI"))


# ---- PIT/D, PIT/M, PIT/UZ, PIT/ZG -------------------------------------------------------

def pitd():
    p1 = [L("", B(1, "ident", "D01"), B(2, "ident", "D02")), L("3. Rok", B(3, "text", "L01")),
          L("A.1 Podatnik: nazwisko, imię, data urodzenia", B(4, "text", "F01"), B(5, "text", "E01"),
            B(6, "date", "DA1")),
          L("A.2 Małżonek: nazwisko, imię, data urodzenia", B(7, "text", "F07"), B(8, "text", "E04"),
            B(9, "date", "DA2"))]
    p1 += row("B.1 Odsetki: zapłacone, od przychodu, od dochodu", amounts(10, orange(1, 3)), 3)
    p1 += row("B.1.1 Wydatki mieszkaniowe małżonków", amounts(13, orange(4, 7)), 4)
    p1 += [L("B.2 Rodzaj wydatków", B(17, "text", "H01"))]
    p1 += row("    wydatki roku, nieodliczone", amounts(18, O(8, 9)), 2)
    p1 += row("B.3 Razem, od przychodu, od dochodu", amounts(20, orange(10, 12)), 3)
    p2 = row("C. Pozostałe kwoty", amounts(23, orange(13, 25)), 4)
    return [p1, p2]


D_COMMON = dict(form_opt=209, sx=(205, 206), sy=(207, 208),
                captions=dict(taxpayer=6, spouse=71, spouseNone=True),
                title="PIT/D  INFORMACJA O WYSOKOŚCI ODLICZEŃ WYDATKÓW MIESZKANIOWYCH")
EDITIONS.append(Edition("4", (2018, 2019), "PIT/D", "PID", 7, 245, 0, 35, (247, 248), pitd(), prepr="unused",
                        stamp=(1, 2), variants={247: 27, 248: 27}, **D_COMMON))
EDITIONS.append(Edition("4", (2020, 2022), "PIT/D", "PID", 7, 245, 0, 35, (247, 248), pitd(), stamp=(1, 2),
                        **D_COMMON))
EDITIONS.append(Edition("4", (2023, 9999), "PIT/D", "PID", 7, 2031, 0, 35, (2032, 2033), pitd(),
                        variants={2032: 31, 2033: 31}, **D_COMMON))

M_HEAD = [L("", B(1, "ident", "D01")), L("2. Rok", B(2, "text", "L01")),
          L("Nazwisko, pierwsze imię, data urodzenia", B(3, "text", "F01"), B(4, "text", "E01"),
            B(5, "date", "DA1"))]


def m_row(caption, first, fields, whole):
    return row(caption, [B(first + i, "whole" if f in whole else "amt", f) for i, f in enumerate(fields)], 5)


def pitm_old():
    p = list(M_HEAD)
    p += m_row("B.1 Przychód, koszty, zaliczka, dochód, strata", 6, orange(1, 20), O(3, 8, 13, 18))
    p += m_row("    razem: dochód, zaliczka", 26, O(21, 22), O(22))
    p += m_row("B.2 Przychód, koszty, zaliczka, dochód, strata", 28, orange(25, 44), O(27, 32, 37, 42))
    p += m_row("    razem: dochód, zaliczka", 48, O(45, 46), O(46))
    p += m_row("    połowa dochodu i zaliczki", 50, O(47, 48), O(48))
    p += m_row("B.3 Dochód łączony z rodzicami, zaliczka", 52, O(23, 24), O(24))
    return [p]


def pitm2022():
    p = list(M_HEAD)
    p += m_row("B.1 Najem lub dzierżawa", 6, orange(4, 7), ())
    p += m_row("    Prawa majątkowe", 10, orange(9, 13), O(13))
    p += m_row("    Inne źródła", 15, orange(14, 18), O(18))
    p += m_row("    Razem", 20, orange(19, 22), O(22))
    p += m_row("B.2 Najem lub dzierżawa", 24, orange(28, 31), ())
    p += m_row("    Prawa majątkowe", 28, orange(33, 37), O(37))
    p += m_row("    Inne źródła", 33, orange(38, 42), O(42))
    p += m_row("    Razem", 38, orange(43, 46), O(46))
    p += m_row("    połowa dochodu i zaliczki", 42, O(47, 48), O(48))
    p += m_row("B.3 Dochód łączony z rodzicami, zaliczka", 44, O(23, 24), O(24))
    return [p]


def pitm2023():
    p = list(M_HEAD)
    p += m_row("B.1 Prawa majątkowe", 6, orange(9, 13), O(13))
    p += m_row("    Inne źródła", 11, orange(14, 18), O(18))
    p += m_row("    Razem", 16, orange(19, 22), O(22))
    p += m_row("B.2 Prawa majątkowe", 20, orange(33, 37), O(37))
    p += m_row("    Inne źródła", 25, orange(38, 42), O(42))
    p += m_row("    Razem", 30, orange(43, 46), O(46))
    p += m_row("    połowa dochodu i zaliczki", 34, O(47, 48), O(48))
    p += m_row("B.3 Dochód łączony z rodzicami, zaliczka", 36, O(23, 24), O(24))
    return [p]


M_COMMON = dict(form_opt=212, sx=(210,), sy=(211,), captions=dict(taxpayer=7),
                title="PIT/M  INFORMACJA O DOCHODACH MAŁOLETNICH DZIECI")
EDITIONS.append(Edition("5", (2018, 2020), "PIT/M", "PIM", 8, 255, 0, 53, (257,), pitm_old(), prepr="unused",
                        variants={257: 7}, **M_COMMON))
EDITIONS.append(Edition("5", (2021, 2021), "PIT/M", "PIM", 8, 930, 0, 53, (932,), pitm_old(), prepr="unused",
                        variants={932: 8}, **M_COMMON))
EDITIONS.append(Edition("5", (2022, 2022), "PIT/M", "PIM", 8, 1127, 0, 45, (1128,), pitm2022(),
                        variants={1128: 9}, **M_COMMON))
EDITIONS.append(Edition("5", (2023, 9999), "PIT/M", "PIM", 8, 2036, 0, 37, (2037,), pitm2023(),
                        variants={2037: 10}, **M_COMMON))


def pituz():
    p = [L("", B(1, "text", "D01"), B(2, "text", "D02")),
         L("A. 3. Zeznanie PIT-36", B(3, "x")),
         L("B.1 Podatnik: nazwisko, imię, data urodzenia", B(4, "text", "F01"), B(5, "text", "E01"),
           B(6, "date", "DA1")),
         L("B.2 Małżonek: nazwisko, imię, data urodzenia", B(7, "text", "F02"), B(8, "text", "E02"),
           B(9, "date", "DA2"))]
    p += row("C. Składki społeczne i zdrowotne", amounts(10, O(1, 2)), 2)
    p += row("   Różnica odliczenia należnego i dokonanego", amounts(12, O(3, 4)), 2)
    p += row("   Różnica, do zapłaty, po zmniejszeniu", amounts(14, orange(5, 7)), 3)
    p += row("   Nadpłata, razem do zwrotu", amounts(17, O(8, 9)), 2)
    return [p]


EDITIONS.append(Edition("7", (0, 9999), "PIT/UZ", "PUZ", 10, 299, 300, 18, (301,), pituz(), prepr="offered",
                        form_opt=215, sx=(213,), sy=(214,), width=128, height=56,
                        captions=dict(taxpayer=3, spouse=67, strikeNip=16, strikePesel=2, spouseStrikeNip=54,
                                      spouseStrikePesel=40),
                        title="PIT/UZ  INFORMACJA O KWOCIE RÓŻNICY MIĘDZY ODLICZENIEM NALEŻNYM A DOKONANYM",
                        variants={301: 1}, stamp_col=119))


def zg_head(country):
    """Boxes 1 to 7 of PIT/ZG: the taxpayer, the year, the country and its code."""
    return [L("", B(1, "ident", "D01")), L("2. Rok", B(2, "text", "L01")),
            L("Nazwisko, pierwsze imię, data urodzenia", B(3, "text", "F01"), B(4, "text", "E01"),
              B(5, "date", "DA1")),
            L(country, B(6, "text", "F02"), B(7, "text", "B01"))]


def pitzg():
    p = zg_head("6. Państwo uzyskania dochodu, 7. kod")
    p += row("C.1 w. 1 Stosunek pracy", amounts(8, orange(1, 3)), 4)
    p += row("    w. 2 Działalność gospodarcza", amounts(11, orange(4, 7)), 4)
    p += row("    w. 3 Działalność wykonywana osobiście", amounts(15, orange(8, 10)), 4)
    p += row("    w. 4 Prawa autorskie", amounts(18, orange(14, 16)), 4)
    p += row("    w. 5 Inne źródła", amounts(21, orange(17, 19)), 4)
    p += row("    w. 6 Razem", amounts(24, orange(20, 22)), 4)
    p += row("C.2 PIT-36L", amounts(27, O(23, 24)), 4)
    p += row("C.3 PIT-38", amounts(29, orange(25, 28)), 4)
    return [p]


EDITIONS.append(Edition("b", (2023, 9999), "PIT/ZG", "ZG_", 15, 2052, 0, 32, (2053,), pitzg(),
                        sx=(323,), sy=(325,), captions=dict(taxpayer=8),
                        title="PIT/ZG  INFORMACJA O WYSOKOŚCI DOCHODU Z ZAGRANICY I PODATKU ZAPŁACONEGO",
                        variants={2053: 8}))


def pitzg7():
    p = zg_head("Państwo uzyskania dochodu i jego kod") + [L("C.1 Dochody (przychody) i podatek zapłacony za granicą")]
    p += row("    w. 1 Stosunek pracy", amounts(8, orange(1, 3)), 4)
    p += row("    w. 2 Działalność gospodarcza", amounts(11, orange(4, 7)), 4)
    p += row("    w. 3 Działalność wykonywana osobiście", amounts(15, orange(8, 10)), 4)
    p += row("    w. 4 Najem, podnajem, dzierżawa", amounts(18, orange(11, 13)), 4)
    p += row("    w. 5 Prawa autorskie i prawa pokrewne", amounts(21, orange(14, 16)), 4)
    p += row("    w. 6 Inne źródła", amounts(24, orange(17, 19)), 4)
    p += row("    w. 7 Razem", amounts(27, orange(20, 22)), 4)
    p += row("C.2 PIT-36L: dochód, podatek zapłacony za granicą", amounts(30, O(23, 24)), 4)
    p += row("C.3 PIT-38", amounts(32, orange(25, 28)), 4)
    p2 = [L("C.4"), L("   Dochody zwolnione od podatku, metoda proporcjonalnego odliczenia", B(36, "none"),
                      B(37, "none"))]
    return [p, p2]


# Every working year but those of the later editions.
EDITIONS.append(Edition("b", (0, 2022), "PIT/ZG", "ZG_", 15, 886, 0, 37, (888, 889), pitzg7(),
                        sx=(323, 324), sy=(325, 326), captions=dict(taxpayer=8), footer_name="PIT/ZG ", brand="QUILLANER",
                        title="PIT/ZG  INFORMACJA O WYSOKOŚCI DOCHODU Z ZAGRANICY I PODATKU ZAPŁACONEGO",
                        variants={888: 7, 889: 7}))


# ---- PIT/O of the working years before 2018 -----------------------------------------------
# Variant A up to 2013, B in 2014 and 2015 (with the children's reliefs), C
# in 2016 and 2017 (a fourth page, five donees and a sixth child).
PITO_OLD_DONEES = [("I01", "G01", "F03", "F04", "C01", "C02", "B01", "E03", "O27", "O28"),
                   ("I02", "G02", "F05", "F06", "C03", "C04", "B02", "E04", "O29", "O30"),
                   ("I03", "G03", "F12", "F13", "C05", "C06", "B03", "E10", "O49", "O50"),
                   ("I04", "G04", "F14", "F15", "C07", "C08", "B04", "E11", "O51", "O52"),
                   ("I05", "G05", "F16", "F17", "C09", "C10", "B05", "E12", "O53", "O54")]
PITO_OLD_CHILDREN = [("D05", "E05", "F07", "DA3", "A01", "D06", "A02", "D07", "O39", "O40"),
                     ("D08", "E06", "F08", "DA4", "A03", "D09", "A04", "D10", "O41", "O42"),
                     ("D11", "E07", "F09", "DA5", "A05", "D12", "A06", "D13", "O43", "O44"),
                     ("D14", "E08", "F10", "DA6", "A07", "D15", "A08", "D16", "O45", "O46"),
                     ("D17", "E09", "F11", "DA7", "A09", "D18", "A10", "D19", "O47", "O48"),
                     ("D20", "E13", "F18", "DA8", "A15", "D21", "A16", "D22", "O55", "O56")]


def pito_old_donee(k, first):
    f = PITO_OLD_DONEES[k]
    return [L("D. Obdarowany %d - nazwa" % (k + 1), B(first, "text", f[0])),
            L("    kraj, miejscowość", B(first + 1, "text", f[1]), B(first + 2, "text", f[2])),
            L("    ulica, nr domu, nr lokalu", B(first + 3, "text", f[3]), B(first + 4, "text", f[4]),
              B(first + 5, "text", f[5])),
            L("    kod, poczta", B(first + 6, "text", f[6]), B(first + 7, "text", f[7])),
            L("    kwota podatnika i małżonka", B(first + 8, "amt", f[8]), B(first + 9, "amt", f[9]))]


def pito_old_months(caption, first, field):
    return [L(caption + " I-VI", *[B(first + i, "nth", field, n=i + 1) for i in range(6)]),
            L("    VII-XII", *[B(first + 6 + i, "nth", field, n=i + 7) for i in range(6)])]


def pito_old_child(k, first, layout):
    """Child k from `first`: "AB" the marks then both months (variants A, B), "C" each mark before its months."""
    pesel, name, surname, born, tmark, tmonths, smark, smonths, tamt, samt = PITO_OLD_CHILDREN[k]
    empty = dict(when="empty", wf=pesel)
    lines = [L("E. Dziecko %d - PESEL" % (k + 1), B(first, "text", pesel)),
             L("    imię, nazwisko, data urodzenia", B(first + 1, "text", name, **empty),
               B(first + 2, "text", surname, **empty), B(first + 3, "date", born, **empty))]
    if layout == "C":
        lines += [L("    podatnik: cały rok", B(first + 4, "mark", tmark))]
        lines += pito_old_months("    podatnik: miesiące", first + 5, tmonths)
        lines += [L("    małżonek: cały rok", B(first + 17, "mark", smark))]
        lines += pito_old_months("    małżonek: miesiące", first + 18, smonths)
        lines += [L("    kwota ulgi podatnika i małżonka", B(first + 30, "amt", tamt), B(first + 31, "amt", samt))]
    else:
        lines += [L("    cały rok: podatnik, małżonek", B(first + 4, "mark", tmark), B(first + 5, "mark", smark))]
        lines += pito_old_months("    podatnik: miesiące", first + 6, tmonths)
        lines += pito_old_months("    małżonek: miesiące", first + 18, smonths)
    return lines


def pito_old(variant):
    c = variant == "C"
    second = (294, 295) if c else (70, 71)
    pair = lambda caption, a, f1, f2: L(caption, B(a, "amt", f1, first=True), B(a + 1, "amt", f2, first=True))
    p1 = [L("", B(1, "ident", "D01"), B(2, "ident", "D02")),
          L("3. Rok", B(3, "text", "L01")), L("4. Nr załącznika", B(4, "text", "LPO")),
          L("A. Podatnik: nazwisko, imię, data urodzenia", B(5, "text", "F01"), B(6, "text", "E01"),
            B(7, "date", "DA1")),
          L("   Małżonek: nazwisko, imię, data urodzenia", B(8, "text", "F02"), B(9, "text", "E02"),
            B(10, "date", "DA2")),
          pair("B. Darowizny na cele pożytku publicznego", 11, "O01", "O02"),
          pair("   Darowizny na cele kultu religijnego", 13, "O35", "O36"),
          pair("   Darowizny na cele krwiodawstwa", 15, "O37", "O38"),
          pair("   Darowizny na podstawie odrębnych ustaw", 17, "O03", "O04"),
          pair("   Wydatki na cele rehabilitacyjne", 19, "O05", "O06"),
          pair("   Zwrot nienależnie pobranych świadczeń", 21, "O07", "O08"),
          L("   Internet podatnika: 1. za rok ubiegły, 2. za rok (lata) wcześniejszy",
            B(23, "mark", "A11", first=True), B(second[0], "mark", "A12", first=True)),
          L("   Internet małżonka: 1. za rok ubiegły, 2. za rok (lata) wcześniejszy",
            B(24, "mark", "A13", first=True), B(second[1], "mark", "A14", first=True)),
          pair("   Wydatki za użytkowanie sieci Internet", 25, "O09", "O10"),
          pair("   Wydatki na nowe technologie", 27, "O11", "O12"),
          pair("   Wpłaty na IKZE", 29, "O33", "O34"),
          L("   Inne odliczenia - rodzaj", B(31, "split", "H01", first=True)),
          pair("   Inne odliczenia od dochodu", 32, "O13", "O14"),
          pair("   Razem odliczenia od dochodu", 34, "O15", "O16")]
    p2 = [pair("C. Ulga na kształcenie uczniów", 36, "O17", "O18"),
          pair("   Składki - umowa aktywizacyjna", 38, "O19", "O20"),
          L("   Ulga na dzieci - liczba dzieci", B(40, "text", "K02", first=True)),
          pair("   Ulga na dzieci - kwota odliczenia", 41, "O21", "O22"),
          pair("   Ulga z art. 27g", 43, "O31", "O32"),
          L("   Inne odliczenia od podatku - rodzaj", B(45, "split", "H02", first=True)),
          pair("   Inne odliczenia od podatku", 46, "O23", "O24"),
          pair("   Razem odliczenia od podatku", 48, "O25", "O26")]
    p2 += pito_old_donee(0, 50) + pito_old_donee(1, 60)
    if not c:
        p3 = []
        for k in range(5):
            p3 += pito_old_child(k, 100 + 30 * k, "AB")
            if variant == "B":
                p3 += [L("    kwota ulgi podatnika i małżonka", B(80 + 2 * k, "amt", PITO_OLD_CHILDREN[k][8]),
                         B(81 + 2 * k, "amt", PITO_OLD_CHILDREN[k][9]))]
        return [p1, p2, p3]
    p3 = pito_old_donee(2, 70) + pito_old_donee(3, 80) + pito_old_donee(4, 90) + pito_old_child(0, 100, "C")
    p4 = []
    for k in range(1, 6):
        p4 += pito_old_child(k, 132 + 32 * (k - 1), "C")
    return [p1, p2, p3, p4]


PITO_OLD = dict(prepr="offered", form_opt=241, captions=dict(taxpayer=7, spouse=71, strikeNip=16, strikePesel=2,
                                                             spouseStrikeNip=53, spouseStrikePesel=39,
                                                             spouseNone=True),
                title=PITO_TITLE, stamp_col=120)
EDITIONS.append(Edition("6", (0, 2013), "PIT/O", "PIO", 9, 262, 263, 249, (264, 265, 266), pito_old("A"),
                        sx=(235, 236, 237), sy=(238, 239, 240), variants={264: 19, 265: 19, 266: 19}, **PITO_OLD))
EDITIONS.append(Edition("6", (2014, 2015), "PIT/O", "PIO", 9, 270, 271, 249, (264, 265, 272), pito_old("B"),
                        sx=(235, 236, 237), sy=(238, 239, 240), stamp=(1, 2, 3), variants={272: 20}, **PITO_OLD))
EDITIONS.append(Edition("6", (2016, 2017), "PIT/O", "PIO", 9, 281, 282, 295, (283, 284, 285, 286), pito_old("C"),
                        sx=(235, 236, 237, 292), sy=(238, 239, 240, 293), variants={t: 22 for t in (283, 284, 285, 286)},
                        **PITO_OLD))


# ---- the forms of the working years before 2018 -----------------------------------------
# Every one offers the pre-printed form and obeys the answer; the working
# year's variant number is stamped on the drawn pages.

def pit28a_old(year):
    p = [L("", B(1, "ident", "D01")), L("2. Rok", B(2, "text", "L01")),
         L("Nazwisko, pierwsze imię, data urodzenia", B(3, "text", "F01"), B(4, "text", "E01"),
           B(5, "date", "DA1")),
         L("6. Rodzaj działalności", B(6, "text", "I01")), L("7. Miejsce działalności", B(7, "lines", "I03", "I02"))]
    p += row("B.2 Działalność: 3,0 / 5,5 / 8,5 / 10 / 17 / 20 %", amounts(8, orange(1, 6)), 3)
    p += [L("    Najem i dzierżawa 8,5 %", B(14, "amt", "O07"))]
    if year <= 2014:
        p += row("    Ustalone przez urząd: 3,0 / 5,5 / 8,5 / 10 / 17 / 20 %", amounts(15, orange(9, 14)), 3)
    else:
        # Filled from 2016; 2015 leaves them empty.
        two = [B(15, "amt", "O08", when="fromyear", n=16), B(16, "amt", "O15", when="fromyear", n=16)]
        p += [L("    Produkty rolne 2,0 %, ustalone przez urząd 2,0 %", *two)]
        p += row("    Ustalone przez urząd: 3,0 / 5,5 / 8,5 / 10 / 17 / 20 %", amounts(17, orange(9, 14)), 3)
    return [p]


A28_OLD = dict(prepr="offered", form_opt=194, sx=(192,), sy=(193,), stamp=(1,), stamp_col=119,
               title="PIT-28/A  INFORMACJA O PRZYCHODACH Z DZIAŁÓW SPECJALNYCH PRODUKCJI ROLNEJ")
EDITIONS.append(Edition("1", (0, 2014), "PIT-28/A", "A28", 2, 13, 14, 22, (15,), pit28a_old(2014),
                        captions=dict(taxpayer=8, strikeNip=16, strikePesel=2), variants={15: 14}, **A28_OLD))
EDITIONS.append(Edition("1", (2015, 2017), "PIT-28/A", "A28", 2, 17, 18, 22, (19,), pit28a_old(2015),
                        captions=dict(taxpayer=4, strikeNip=16, strikePesel=2), variants={19: 16}, **A28_OLD))

EDITIONS.append(Edition("2", (0, 2017), "PIT-28/B", "B28", 3, 34, 35, 76, (36, 37), pit28b2018(),
                        stamp=(1, 2), variants={36: 12, 37: 12}, **B28))


def pitb_old(year):
    p1 = HEAD_B + activity("B.1 Działalność", 7, ("I01", "D03", "I02"), orange(1, 3))
    p1 += activity("B.2 Działalność", 13, ("I03", "D04", "I04"), orange(4, 6))
    c1 = company2018("C.1 Spółka", 19, ("I05", "I06", "M01", "D05", "D06", "I07"), orange(7, 12))
    # Up to 2016 the first partnership's amounts open page 2.
    p1 += c1 if year == 2017 else c1[:3]
    p2 = [] if year == 2017 else c1[3:]
    p2 += company2018("C.2 Spółka", 30, ("I08", "I09", "M02", "D07", "D08", "I10"), orange(13, 18))
    p2 += company2018("C.3 Spółka", 41, ("I11", "I12", "M03", "D09", "D10", "I13"), orange(19, 24))
    p2 += [L("D. Razem: przychody, koszty", B(52, "ptotal", n=0, when="personfirst"),
             B(53, "ptotal", n=1, when="personfirst")),
           L("    dochód, strata", B(54, "ptotal", n=2, when="personfirst"),
             B(55, "ptotal", n=3, when="personfirst"))]
    if year == 2017:
        p2 += [L("E. Dokumentacja podatkowa", B(56, "choice", "A02", slot2=59)),
               L("   Art. 25a ust. 2d", B(57, "choice", "A03", slot2=60)),
               L("   Art. 25a ust. 2b pkt 2", B(58, "choice", "A04", slot2=61))]
    return [p1, p2]


PITB_OLD = dict(PITB_COMMON, features=("kPrintSpouseQuestion", "kPrintTally"), stamp=(1, 2), stamp_col=120)
EDITIONS.append(Edition("3", (0, 2016), "PIT/B", "PIB", 6, 216, 217, 61, (218, 219), pitb_old(2016),
                        variants={218: 12, 219: 12}, **PITB_OLD))
EDITIONS.append(Edition("3", (2017, 2017), "PIT/B", "PIB", 6, 221, 222, 61, (223, 224), pitb_old(2017),
                        variants={223: 15, 224: 15}, **PITB_OLD))


def pitd_old():
    pages = pitd()
    for line in pages[0]:
        for i, b in enumerate(line.boxes):
            if b.slot == 17:
                # The kind of expense over two lines of 34 on the pre-printed form.
                line.boxes[i] = B(17, "split", "H01", n=34)
    return pages


EDITIONS.append(Edition("4", (0, 2017), "PIT/D", "PID", 7, 237, 238, 35, (239, 240), pitd_old(), prepr="offered",
                        stamp=(1, 2), variants={239: 23, 240: 23},
                        **dict(D_COMMON, captions=dict(taxpayer=6, spouse=71, spouseNone=True, strikeNip=16,
                                                       strikePesel=2, spouseStrikeNip=53, spouseStrikePesel=39))))


def pitm2014():
    p = list(M_HEAD)
    p += m_row("B.1 Przychód, koszty, zaliczka, dochód, strata", 6, orange(1, 20), O(3, 8, 13, 18))
    p += m_row("    razem: dochód, zaliczka", 26, O(21, 22), O(22))
    p += [L("28. Dochody przypadają: 1. obojgu rodzicom, 2. jednemu", B(28, "code", "A01", n=ord("1"), slot2=40)),
          L("Dochód i zaliczka doliczane", B(29, "text", "O23"), B(30, "text", "O24"))]
    return [p]


M_OLD = dict(M_COMMON, captions=dict(taxpayer=7, strikeNip=16, strikePesel=2), prepr="offered", stamp=(1,),
             stamp_col=120)
EDITIONS.append(Edition("5", (0, 2014), "PIT/M", "PIM", 8, 250, 251, 53, (252,), pitm2014(), variants={252: 5},
                        **M_OLD))
EDITIONS.append(Edition("5", (2015, 2017), "PIT/M", "PIM", 8, 255, 256, 53, (257,), pitm_old(), variants={257: 7},
                        **M_OLD))


def pitbr_before2018(year):
    old = year <= 2016
    no7, no23, no24 = (60, 61, 62) if old else (62, 63, 64)
    research, first_kind = (19, 21) if old else (23, 25)
    p = [L("", B(1, "ident", "D01")), L("2. Rok", B(2, "text", "L01")),
         L("3. Numer załącznika PIT/BR", B(3, "rows")),
         L("Nazwisko, pierwsze imię, data urodzenia", B(4, "text", "F01"), B(5, "text", "E01"),
           B(6, "date", "DA1")),
         L("7. Mikro, mały lub średni przedsiębiorca", B(7, "choice", "A02", slot2=no7))]
    if old:
        p += row("B. Koszty kwalifikowane i odliczenia", amounts(8, orange(1, 11), "amt12"), 3)
    else:
        fields = O(1, 2, 3, 4, 5, 13, 14, 6, 7, 8, 15, 9, 10, 11, 16)
        p += row("B. Koszty kwalifikowane i odliczenia", amounts(8, fields, "amt12"), 3)
    p += [L("C. Badania naukowe", B(research, "choice", "A03", slot2=no23)),
          L("   Prace rozwojowe", B(research + 1, "choice", "A04", slot2=no24))]
    st = dict(when="flag", wf="A03")
    kinds = (B(first_kind, "mark", "A05", **st), B(63 if old else 26, "mark", "A06", **st),
             B(64 if old else 27, "mark", "A07", **st))
    p += [L("   Badania podstawowe, aplikacyjne, przemysłowe", *kinds)]
    first_unit = 22 if old else 28
    p2 = unit(first_unit, 0, True) + unit(first_unit + 11, 1, True) + unit(first_unit + 22, 2, True)
    return [p, p2]


BR_OLD = dict(BR_COMMON, prepr="offered", form_opt=282, sx=(278, 279), sy=(280, 281), stamp=(1, 2), stamp_col=120)
EDITIONS.append(Edition("8", (0, 2016), "PIT/BR", "PBR", 12, 430, 431, 65, (432, 433), pitbr_before2018(2016),
                        variants={432: 1, 433: 1}, **BR_OLD))
EDITIONS.append(Edition("8", (2017, 2017), "PIT/BR", "PBR", 12, 436, 437, 65, (438, 439), pitbr_before2018(2017),
                        variants={438: 2, 439: 2}, **BR_OLD))


# ---- PIT/WZ and PIT/WZR from 2021 ---------------------------------------------------------

# Entry k: name, the party's NIP, document number, date (a day number) and
# amount; the section sums after entries 2, 4, 6 and 8.
WZ_DATES = [1, 4, 7, 10, 13, 18, 23, 28]
WZ_AMOUNTS = [3, 6, 9, 12, 16, 21, 26, 31]
WZ_SECTIONS = {"a": {1: "BCDE", 2: "FGHI", 3: "JKLM"}, "9": {1: "BCDE", 2: "FGHI", 3: "FGHI"}}
WZ_CAPTIONS = ["należności nieuregulowane", "zobowiązania nieuregulowane",
               "należności uregulowane lub zbyte", "zobowiązania uregulowane"]


# The first box number of each group of sections as the e-declaration numbers them: a section's
# entries stand under its five boxes and its sum after them.
WZ_NUMBERS = {"a": {1: 7, 2: 31, 3: 55}, "9": {1: 7, 2: 31, 3: 31}}


def wz_number(base, k, j):
    """The printed number of box j (0-4, 5 the sum) of entry k's section."""
    return base + 6 * ((k - 1) // 2) + j


def wz_entry(k, first, base):
    amount = "O%02d" % WZ_AMOUNTS[k - 1]
    when = dict(when="above0", wf=amount)
    return [L("   %d. kontrahent, NIP" % k, B(first, "text", "I%02d" % (2 * k - 1), label=wz_number(base, k, 0), **when),
              B(first + 1, "ident", "D%02d" % (k + 1), label=wz_number(base, k, 1), **when)),
            L("      dokument, data, kwota", B(first + 2, "cut", "I%02d" % (2 * k), n=48, label=wz_number(base, k, 2),
                                               **when),
              B(first + 3, "daydate", "O%02d" % WZ_DATES[k - 1], label=wz_number(base, k, 3), **when),
              B(first + 4, "amt12", amount, label=wz_number(base, k, 4), **when))]


def wz_sum(slot, k, base):
    return L("   Suma", B(slot, "gtotal", "O%02d" % WZ_AMOUNTS[k - 2], "O%02d" % WZ_AMOUNTS[k - 1],
                         when="grouplast", label=wz_number(base, k, 5)))


def pitwz2021(kind, activity):
    letters = WZ_SECTIONS[kind][activity]
    head = [L("", B(1, "ident", "D01")), L("2. Rok, 3. numer załącznika", B(2, "text", "L01"), B(3, "text", "LPO")),
            L("Nazwisko, pierwsze imię, data urodzenia", B(4, "text", "F01"), B(5, "text", "E01"),
              B(6, "date", "DA1"))]
    n = WZ_NUMBERS[kind][activity]
    p1 = head + [L(WZ_NOTE[kind])] + [L("%s. %s" % (letters[0], WZ_CAPTIONS[0]), )] + wz_entry(1, 7, n) + \
        wz_entry(2, 12, n) + [wz_sum(17, 2, n)]
    p1 += [L("%s. %s" % (letters[1], WZ_CAPTIONS[1]), )] + wz_entry(3, 18, n)
    p2 = wz_entry(4, 23, n) + [wz_sum(28, 4, n)]
    p2 += [L("%s. %s" % (letters[2], WZ_CAPTIONS[2]), )] + wz_entry(5, 29, n) + wz_entry(6, 34, n) + [wz_sum(39, 6, n)]
    p2 += [L("%s. %s" % (letters[3], WZ_CAPTIONS[3]), )] + wz_entry(7, 40, n) + wz_entry(8, 45, n) + [wz_sum(50, 8, n)]
    return [p1, p2]


WZ_TITLE = {"a": "PIT/WZ  INFORMACJA O WYSOKOŚCI ZMNIEJSZEŃ I ZWIĘKSZEŃ PODSTAWY OPODATKOWANIA",
            "9": "PIT/WZR  INFORMACJA O WYSOKOŚCI ZMNIEJSZEŃ I ZWIĘKSZEŃ PRZYCHODU"}
WZ_NOTE = {"a": "Załącznik do zeznań: PIT-36, PIT-36S, PIT-36L i PIT-36LS.", "9": "Załącznik do zeznań PIT-28."}
# The templates of each kind and activity; PIT/WZR of activity 1 takes two
# ids of its own (the usual pair is taken by older screens).
WZ_TEMPLATES = {("a", 1): (953, 954), ("a", 2): (955, 956), ("a", 3): (957, 958), ("9", 1): (960, 963),
                ("9", 2): (955, 956), ("9", 3): (961, 962)}
# The dialog's page code: which official pages get offset lines.
WZ_PAGE_CODE = {("a", 1): 2, ("a", 2): 3, ("a", 3): 4, ("9", 1): 2, ("9", 2): 2, ("9", 3): 3}
WZ_SHIFTS = dict(sx=(350, 351, 352, 353, 354, 355), sy=(356, 357, 358, 359, 360, 361))

for _kind, _name, _report, _code in (("a", "PIT/WZ", "WZ_", 14), ("9", "PIT/WZR", "WZR", 13)):
    for _activity in (1, 2, 3):
        _t = WZ_TEMPLATES[(_kind, _activity)]
        EDITIONS.append(Edition(_kind, (2021, 9999), _name, _report, _code, 959, 0, 50, _t,
                                pitwz2021(_kind, _activity), title=WZ_TITLE[_kind], variants={_t[0]: 2, _t[1]: 2},
                                activity=_activity, wz_pages=WZ_PAGE_CODE[(_kind, _activity)], dialog=2,
                                features=("kPrintGroups",),
                                footer_name=_name + " ",
                                brand="QUILLANER" if (_kind, _activity) != ("9", 1) else "QuillanerWIN",
                                **WZ_SHIFTS))


# ---- PIT/WZ and PIT/WZR up to 2020 -------------------------------------------------------

# Entry k: its first slot, its dates (issued, due and, in sections D and E,
# settled) and its amounts (in D and E: within the tax year and after it).
WZ20_FIRST = [7, 13, 20, 26, 33, 41, 50, 58]
WZ20_DATES = [(1, 2), (4, 5), (7, 8), (10, 11), (13, 14, 15), (18, 19, 20), (23, 24, 25), (28, 29, 30)]
WZ20_AMOUNTS = [(3,), (6,), (9,), (12,), (16, 17), (21, 22), (26, 27), (31, 32)]
WZ20_DATE_CAPTIONS = ["data wystawienia faktury", "termin zapłaty", "data uregulowania lub zbycia"]
WZ20_AMOUNT_CAPTIONS = {1: ["kwota"], 2: ["kwota - w roku podatkowym", "kwota - po roku podatkowym"]}
# The values of a name and of an amount stand in these columns.
WZ20_NAME_COL, WZ20_AMOUNT_COL = 7, 111


def wz2020_entry(k, text=True, amount=True, row=0):
    """Entry k, one box a line: name, NIP, document number, dates, amounts;
    written when one of its amounts is above 0."""
    first = WZ20_FIRST[k - 1]
    amounts_ = ["O%02d" % n for n in WZ20_AMOUNTS[k - 1]]
    when = dict(when="positive", wf=amounts_[0], wf2=amounts_[1] if len(amounts_) > 1 else None)
    dates = ["O%02d" % n for n in WZ20_DATES[k - 1]]
    lines = []
    if text:
        lines += [L("   %d. Kontrahent: nazwa (firma), NIP; numer dokumentu" % k, row=row),
                  L("", B(first, "text", "I%02d" % (2 * k - 1), at=(None, WZ20_NAME_COL), **when)),
                  L("      NIP kontrahenta", B(first + 1, "ident", "D%02d" % (k + 1), **when)),
                  L("      numer faktury (dokumentu)", B(first + 2, "cut", "I%02d" % (2 * k), n=48, **when))]
        lines += [L("      " + WZ20_DATE_CAPTIONS[i], B(first + 3 + i, "daydate", d, **when))
                  for i, d in enumerate(dates)]
    if amount:
        slot = first + 3 + len(dates)
        lines += [L("      " + c, B(slot + i, "amt12", a, at=(None, WZ20_AMOUNT_COL), **when))
                  for i, (c, a) in enumerate(zip(WZ20_AMOUNT_CAPTIONS[len(amounts_)], amounts_))]
    return lines


def wz2020_sum(slot, fields, at=None):
    """A section sum: over the person's rows on the last of them, else the row's own."""
    return L("   Suma kwot", B(slot, "gown", "O%02d" % fields[0], "O%02d" % fields[1],
                                at=at or (None, WZ20_AMOUNT_COL)))


WZ20_SECTIONS = {"a": ["B. WIERZYTELNOŚCI NIEUREGULOWANE (ZMNIEJSZENIE PODSTAWY OPODATKOWANIA)",
                       "C. ZOBOWIĄZANIA NIEUREGULOWANE (ZWIĘKSZENIE PODSTAWY OPODATKOWANIA)",
                       "D. WIERZYTELNOŚCI UREGULOWANE LUB ZBYTE (ZWIĘKSZENIE PODSTAWY OPODATKOWANIA)",
                       "E. ZOBOWIĄZANIA UREGULOWANE (ZMNIEJSZENIE PODSTAWY OPODATKOWANIA)"],
                 "9": ["B. WIERZYTELNOŚCI NIEUREGULOWANE (ZMNIEJSZENIE PRZYCHODU)",
                       "C. ZOBOWIĄZANIA NIEUREGULOWANE (ZWIĘKSZENIE PRZYCHODU)",
                       "D. WIERZYTELNOŚCI UREGULOWANE LUB ZBYTE (ZWIĘKSZENIE PRZYCHODU)",
                       "E. ZOBOWIĄZANIA UREGULOWANE (ZMNIEJSZENIE PRZYCHODU)"]}


def pitwz2020(kind):
    """PIT/WZ on three pages, PIT/WZR on two; page 1 of PIT/WZR takes entry 4
    without its amount."""
    sec = WZ20_SECTIONS[kind]
    head = [L("", B(1, "ident", "D01")), L("2. Rok, 3. numer załącznika", B(2, "text", "L01"), B(3, "text", "LPO")),
            L("Nazwisko, pierwsze imię, data urodzenia", B(4, "text", "F01"), B(5, "text", "E01"),
              B(6, "date", "DA1")), L(WZ_NOTE[kind])]
    # Entry 1's name on row 23, its amount on row 28.
    p1 = head + [L(sec[0], row=21)] + wz2020_entry(1, row=22) + wz2020_entry(2) + [wz2020_sum(19, (3, 6))]
    p1 += [L(sec[1])] + wz2020_entry(3)
    sum_c = [wz2020_sum(32, (9, 12))]
    d = [L(sec[2])] + wz2020_entry(5) + wz2020_entry(6) + [wz2020_sum(49, (17, 22))]
    e = [L(sec[3])] + wz2020_entry(7)
    if kind == "9":
        p1 += wz2020_entry(4, amount=False)
        p2 = wz2020_entry(4, text=False) + sum_c + d + e + wz2020_entry(8) + [wz2020_sum(66, (27, 32))]
        return [p1, p2]
    p2 = wz2020_entry(4) + sum_c + d + e
    p3 = [L(sec[3] + " (cd.)")] + wz2020_entry(8) + [wz2020_sum(66, (27, 32), at=(15, WZ20_AMOUNT_COL))]
    return [p1, p2, p3]


# The offsets of the pages are the family's (those of the later forms' first pages).
EDITIONS.append(Edition("a", (0, 2020), "PIT/WZ", "WZ_", 14, 765, 766, 66, (767, 768, 769), pitwz2020("a"),
                        prepr="offered", form_opt=88, sx=(350, 351, 352), sy=(356, 357, 358), title=WZ_TITLE["a"],
                        variants={767: 1, 768: 1, 769: 1}, features=("kPrintGroups",), footer_name="PIT/WZ ",
                        brand="QUILLANER", pre_at={1: (2, 14), 4: (18, 5)}))
EDITIONS.append(Edition("9", (0, 2020), "PIT/WZR", "WZR", 13, 774, 775, 66, (776, 777), pitwz2020("9"),
                        prepr="offered", form_opt=89, sx=(350, 351), sy=(356, 357), title=WZ_TITLE["9"],
                        variants={776: 1, 777: 1}, features=("kPrintGroups",), footer_name="PIT/WZR  ",
                        brand="QUILLANER", pre_at={1: (2, 14), 4: (18, 5)}))


# ---- layout -----------------------------------------------------------------------------

def box_label(b):
    return "%d." % b.slot


def box_span(b):
    """Columns a drawn box takes: its number, a blank, the value (a choice: both brackets)."""
    if b.writer in ("choice", "code"):
        return len(box_label(b)) + len(" tak [ ] nie [ ]")
    if b.writer in ("mark", "nth", "x"):
        return len(box_label(b)) + 4
    return len(box_label(b)) + 1 + b.width() + 1


def value_offset(b):
    """Where a drawn box's value stands after the box's start."""
    if b.writer in ("choice", "code"):
        return len(box_label(b)) + 6
    if b.writer in ("mark", "nth", "x"):
        return len(box_label(b)) + 2
    return len(box_label(b)) + 1


def place_drawn(page, slots, b, row, col):
    lab = box_label(b)
    # A printed number of another width ends where the slot's own would.
    text = lab if b.label is None else "%d." % b.label
    page.put(row, col + len(lab) - len(text), text)
    if b.writer in ("choice", "code"):
        page.put(row, col + len(lab), " tak [ ] nie [ ]" if b.writer == "choice" else " 1.  [ ] 2.  [ ]")
        slots[b.slot] = (row, col + len(lab) + 6)
        slots[b.slot2] = (row, col + len(lab) + 14)
    elif b.writer in ("mark", "nth", "x"):
        page.put(row, col + len(lab), " [ ]")
        slots[b.slot] = (row, col + len(lab) + 2)
    else:
        slots[b.slot] = (row, col + len(lab) + 1)


def draw(ed, pno, lines, width, height):
    """The drawn template of page pno and the slots it places."""
    page = Page(width, height)
    slots = {}
    page.put(1, 2, ed.title[:width - 4] if pno == 1 else "%s  (strona %d)" % (ed.name, pno))
    row = 3
    for line in lines:
        row = max(row, line.row)
        if line.boxes and line.boxes[0].slot == 1:
            # The identifiers on line 2: the caption is the print's where the form has one.
            cap = ed.captions.get("taxpayer")
            if cap is not None:
                page.put(2, cap - 3, "1.")
            else:
                page.put(2, 2, "1. Identyfikator podatkowy podatnika")
            slots[1] = (2, ed.ident_cols[0])
            if len(line.boxes) > 1:
                page.put(2, ed.captions["spouse"] - 3, "2.")
                slots[2] = (2, ed.ident_cols[1])
            continue
        spans = [box_span(b) for b in line.boxes]
        total = sum(spans)
        tall = max([b.rows() for b in line.boxes] + [1])
        anchors = [i for i, b in enumerate(line.boxes) if b.at]
        if anchors and line.boxes[anchors[0]].at[0] is None:
            # Only the column given: the line stays on its row.
            line.boxes[anchors[0]].at = (row, line.boxes[anchors[0]].at[1])
        if anchors:
            # A box the form fixes: the line on its row, the boxes before it
            # ending at its start, those after it following.
            k = anchors[0]
            anchor = line.boxes[k]
            assert anchor.at[0] >= row, (ed.name, anchor.slot, anchor.at, row)
            row = anchor.at[0]
            col = anchor.at[1] - value_offset(anchor) - sum(spans[:k])
            assert col >= 2 + len(line.caption) + 1, (ed.name, anchor.slot, col)
            assert col + total <= width, (ed.name, anchor.slot)
            if line.caption:
                page.put(row, 2, line.caption)
        elif line.caption and 2 + len(line.caption) + 2 + total <= width - 2:
            page.put(row, 2, line.caption)
            col = width - 2 - total
        else:
            if line.caption:
                page.put(row, 2, line.caption)
                row += 1
            col = 6
            assert col + total <= width - 1, (ed.name, line.caption)
        for b, s in zip(line.boxes, spans):
            if b.at:
                assert b.at[1] - value_offset(b) >= col, (ed.name, b.slot)
                col = b.at[1] - value_offset(b)
            if b.writer == "none":
                page.put(row, col, box_label(b))
                slots[b.slot] = (row, col + len(box_label(b)) + 1)
            else:
                place_drawn(page, slots, b, row, col)
            col += s
        for b in line.boxes:
            assert not b.at or slots[b.slot] == b.at, (ed.name, b.slot, slots[b.slot], b.at)
        row += tall + ed.step - 1
        assert row <= height, (ed.name, ed.years, pno, row)
    return page, slots


def footer(page, ed, pno, variant):
    stamp = ed.stamp_col
    text = "%s(%d)  %d/%d" % (ed.footer_name, variant, pno, len(ed.pages))
    start = stamp - len(ed.footer_name) - 1
    page.put(page.h, 10, ed.brand)
    page.put(page.h, start, text)


def place_preprinted(ed, pno, boxes):
    """Slots of the pre-printed blank: the values flow over the rows in box order."""
    slots = {}
    row, col = 3, 2
    for b in boxes:
        if b.slot in (1, 2):
            slots[b.slot] = ed.pre_at.get(b.slot, (2, 2 if b.slot == 1 else 40))
            continue
        if b.slot in ed.pre_at:
            row, col = ed.pre_at[b.slot]
        w = b.width(prepr=True)
        if col + w > PW - 2:
            row, col = row + 1, 2
        slots[b.slot] = (row, col)
        if b.writer in ("choice", "code"):
            col += 2
            slots[b.slot2] = (row, col)
        if b.rows() == 2:
            row, col = row + 2, 2
        else:
            col += w + 2
        assert row <= PH, (ed.name, pno)
    return slots


def boxes_of(ed):
    out = []
    for pno, lines in enumerate(ed.pages, start=1):
        for line in lines:
            for b in line.boxes:
                b.page = pno
                out.append(b)
    return out


def write_slots(path, slots, count, title):
    lines = ["# %s: slot row (from 1) and column (from 0)" % title, "slots %d" % count]
    for n in sorted(slots):
        assert 1 <= n <= count, (title, n)
        lines.append("%d %d %d" % (n, slots[n][0], slots[n][1]))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def res_name(n, name):
    return "%s/%d-%s" % (OUT, n, name)


def slug(ed):
    return ed.name.lower().replace("/", "").replace("-", "")


def since(ed):
    """The edition's first year in its resources' names ("upto2016" for the older ones)."""
    if ed.years[0] == 0 and ed.years[1] < 2018:
        return "upto%d" % ed.years[1]
    return str(ed.years[0] or 2018)


def main():
    drawn_done = {}
    slot_done = {}
    for ed in EDITIONS:
        boxes = boxes_of(ed)
        drawn_slots = {}
        for pno, lines in enumerate(ed.pages, start=1):
            page, slots = draw(ed, pno, lines, ed.width, ed.height)
            tid = ed.templates[pno - 1]
            variant = (ed.variants or {}).get(tid)
            if tid in drawn_done:
                # A shared template: its boxes in the same order take its places,
                # whatever their numbers.
                old = list(drawn_done[tid].values())
                assert len(old) == len(slots), (ed.name, ed.years, tid)
                slots = dict(zip(slots.keys(), old))
            else:
                assert variant is not None, (ed.name, tid)
                footer(page, ed, pno, variant)
                with open(res_name(tid, "%s_%s_page%d.page" % (slug(ed), since(ed), pno)), "w",
                          encoding="utf-8") as f:
                    f.write(page.text())
                drawn_done[tid] = slots
            drawn_slots.update(slots)
        for key, slots in ((ed.slots, drawn_slots),):
            if key in slot_done:
                assert slot_done[key] == slots, (ed.name, ed.years, key)
                continue
            slot_done[key] = slots
            write_slots(res_name(key, "%s_%s_slots.slots" % (slug(ed), since(ed))), slots, ed.count,
                        "%s from %d, drawn form" % (ed.name, ed.years[0] or 2018))
        if ed.pre:
            pre = {}
            for pno in range(1, len(ed.pages) + 1):
                pre.update(place_preprinted(ed, pno, [b for b in boxes if (b.pre or b.page) == pno]))
            if ed.pre in slot_done:
                assert slot_done[ed.pre] == pre, (ed.name, ed.pre)
            else:
                slot_done[ed.pre] = pre
                write_slots(res_name(ed.pre, "%s_%s_preprinted_slots.slots" % (slug(ed), since(ed))),
                            pre, ed.count, "%s from %d, pre-printed form" % (ed.name, ed.years[0] or 2018))
    write_cpp()


def cstr(s):
    return '"%s"' % s if s else "nullptr"


def write_cpp():
    out = ["// Made by tools/formgen/attachment_forms.py from its form tables; change them there.",
           '#include "modules/tax/attachments/print/attachment_print.h"', "",
           '#include "modules/tax/returns/tax_resources.h"', "", "namespace {", ""]
    names = []
    seen = {}  # the editions whose boxes are alike share one table
    for i, ed in enumerate(EDITIONS):
        rows = tuple("    {%d, %d, %d, %s, %s, %s, %d, %d, %s, %s, %s, %s}," % (
            b.slot, b.page, b.pre, WRITERS[b.writer], WHEN[b.when], "true" if b.first else "false", b.n,
            b.slot2, cstr(b.field), cstr(b.field2), cstr(b.wf), cstr(b.wf2))
            for b in boxes_of(ed) if b.writer != "none")
        if rows in seen:
            names.append(seen[rows])
            continue
        name = "k%s%dBoxes" % (slug(ed).capitalize(), ed.years[0] or 0)
        name = name.replace("Pit28a", "Pit28A").replace("Pit28b", "Pit28B")
        seen[rows] = name
        names.append(name)
        out.append("// %s, from %d." % (ed.name, ed.years[0]))
        out.append("const AttachmentBox %s[] = {" % name)
        out += rows
        out.append("};")
        out.append("")
    out += ["}  // namespace", "", "const AttachmentPrintForm kAttachmentPrintForms[] = {"]
    for ed, name in zip(EDITIONS, names):
        def res(n):
            return "TaxResource<%d>" % n if n else "nullptr"
        tmpl = ", ".join(res(t) for t in ed.templates) + ", nullptr" * (5 - len(ed.templates))
        sx = ", ".join(str(x) for x in ed.sx) + ", 0" * (6 - len(ed.sx))
        sy = ", ".join(str(y) for y in ed.sy) + ", 0" * (6 - len(ed.sy))
        c = ed.captions
        caps = "{%d, %d, %d, %d, %d, %d, %s}" % (
            c.get("taxpayer", -1), c.get("spouse", -1), c.get("strikeNip", -1), c.get("strikePesel", -1),
            c.get("spouseStrikeNip", -1), c.get("spouseStrikePesel", -1), "true" if c.get("spouseNone") else "false")
        stamp = sum(1 << (p - 1) for p in ed.stamp)
        feats = " | ".join(ed.features) if ed.features else "0"
        pre = {"none": "kPrePrintedNone", "offered": "kPrePrintedOffered", "unused": "kPrePrintedUnused"}[ed.prepr]
        out.append("    {'%s', %d, %d, \"%s\", \"%s\", %d, %d, %d, %s, %d, %d, %s, %s, %d,\n"
                   "     {%s}, %d, {%s}, {%s},\n     %s, %d, %d, %s, %s, sizeof %s / sizeof %s[0], %d, %d}," % (
                       ed.kind, ed.years[0], ed.years[1], ed.name, ed.report, ed.code, len(ed.pages), ed.dialog, pre,
                       ed.width, ed.height, res(ed.slots), res(ed.pre if ed.prepr == "offered" else 0), ed.count,
                       tmpl, ed.form_opt if ed.prepr != "none" else 0, sx, sy, caps, stamp, ed.stamp_col, feats,
                       name, name, name, ed.activity, ed.wz_pages))
    out += ["};", "const int kAttachmentPrintFormCount = sizeof kAttachmentPrintForms / sizeof kAttachmentPrintForms[0];",
            ""]
    with open(CPP, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
