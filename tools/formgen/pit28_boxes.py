#!/usr/bin/env python3
"""Writes the element tables of the PIT-28 e-declarations of variants 17 to
26 and of the PIT-28S of 2018 (modules/tax/pit28/pit28_boxes.cpp): every box
in document order with its field ("N." the amounts row), its rule and the
condition it is written under.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""

import re

CPP = "modules/tax/pit28/pit28_boxes.cpp"

RULES = {"A": "kPit28Always", "Z": "kPit28SkipZero", "T": "kPit28Text", "F": "kPit28Flag",
         "rev": "kPit28Revenue", "one": "kPit28One", "join": "kPit28Joined", "country": "kPit28Country",
         "digits": "kPit28Digits", "dec1": "kPit28OneDecimal", "kind": "kPit28CorrectionKind",
         "shares": "kPit28SharesTotal"}
WHEN = {None: "kPit28WhenAlways", "ticked": "kPit28WhenTicked", "pos": "kPit28WhenPositive",
        "either": "kPit28WhenEitherPositive", "zero": "kPit28WhenZero", "nonzero": "kPit28WhenNotZero",
        "pitd": "kPit28WhenPitDGroup", "account": "kPit28WhenAccount", "foreign": "kPit28WhenForeignAccount",
        "correction": "kPit28WhenCorrection", "own": "kPit28WhenOwnRevenue",
        "partnership": "kPit28WhenPartnershipRevenue", "topay24": "kPit28WhenToPayOlder",
        "one": "kPit28WhenOne", "nonzeropos": "kPit28WhenNotZeroAndPositive", "filer": "kPit28WhenA03Filer",
        "filernopitd": "kPit28WhenA03FilerNoPitD", "filernotone": "kPit28WhenA03FilerPitDNotOne"}


class Box:
    def __init__(self, box, field, rule, when=None, wf=None, wf2=None, suffix="", n=0, field2=None):
        self.box, self.field, self.rule, self.when, self.wf, self.wf2 = box, field, rule, when, wf, wf2
        self.suffix, self.n, self.field2 = suffix, n, field2


def run(first, fields, rule="Z", last=None, **kw):
    """Boxes from `first` over the fields; the last one by rule `last` when given."""
    out = []
    for i, f in enumerate(fields):
        r = last if last and i == len(fields) - 1 else rule
        out.append(Box(first + i, f, r, **kw))
    return out


def O(*ns, pool="O", table=""):
    return ["%s%s%02d" % (table, pool, n) for n in ns]


def N(*names):
    return ["N." + n for n in names]


OWN = ["O01", "O02", "O03", "O04", "N.O89", "O05", "N.O90", "O06", "O07"]
PARTNERSHIP = ["O09", "O10", "O11", "O12", "N.O91", "O13", "N.O92", "O14", "O15"]
LINE5 = ["O22", "O23", "O24", "O25", "O26", "O27", "N.O93", "O28", "O29", "N.O94", "O30", "O31"]
LINE6 = ["O33", "O34", "O35", "O36", "O37", "N.O95", "O38", "N.O96", "O39", "O40"]
SHARE5 = ["M01", "M02", "M03", "M04", "M05", "M06", "N.O97", "M07", "M08", "N.O98", "M09", "M10"]
SHARE6 = ["M11", "M12", "M13", "M14", "O42", "N.O99", "O43", "N.O100", "O44", "O45"]
F1 = ["O55", "O56", "O57", "O58", "O59", "O60", "N.O101", "O61", "O62", "N.O102", "O63", "O64", "O65"]
F2 = N("O01", "O02", "O03", "O04", "O103", "O05", "O104", "O06", "O07", "O08")
G = N("O09", "O10", "O11", "O12", "O13", "O14", "O105", "O15", "O16", "O106", "O17", "O18", "O19")
H1 = N("O23", "O24", "O25", "O26", "O27", "O107", "O28", "O108", "O29", "O30", "O31")
H2 = N("O35", "O36", "O37", "O38", "O39", "O109", "O40", "O110", "O41", "O42", "O43")
I = N("O46", "O47", "O48", "O49", "O50", "O111", "O51", "O112", "O52", "O53", "O54")
J2 = N("O57", "O58", "O59", "O60", "O61", "O113", "O62", "O114", "O63", "O64", "O65")
K = ["N01", "N02", "N03", "N04", "N05", "N06", "N30", "N07", "N08", "N31", "N09", "N10", "N11"]
LUMP = N("O68", "O69", "O70", "O71", "O72", "O73", "O117", "O74", "O75", "O118", "O76", "O77", "O78")
MONTHS = ["N17", "N18", "N19", "N20", "N21", "N22", "N23", "N24", "N25", "N26", "N27", "N29"]


def reliefs():
    out = []
    for box, flag, amount in ((19, "A10", "O66"), (21, "A11", "O67"), (23, "A12", "O68")):
        out += [Box(box, flag, "F"), Box(box + 1, amount, "A", "ticked", flag)]
    return out


def middle():
    """Boxes 45 to 255, the same in variants 25 and 26."""
    b = run(45, ["O17", "O18", "O19"], "Z", last="A", when="pos", wf="O19")
    b += run(48, ["O20", "O21"], "A", when="pos", wf="O20")
    b += run(50, LINE5 + ["O32"], "Z", last="A")
    b += run(63, LINE6 + ["O41"], "Z", last="A")
    b += run(74, SHARE5) + run(86, SHARE6)
    b += run(96, ["O46", "O47", "O48", "O49"], "Z", last="A")
    b += run(100, ["O50", "O51", "O52", "O53", "N.O84", "O54", "O69"])
    b += run(107, F1) + run(120, F2)
    b += run(130, G + ["N.O20"], "Z", last="A")
    b += run(144, ["N.O22"] + H1 + ["N.O32"], "Z", last="A", when="pos", wf="N.O22")
    b += run(157, ["N.O34"] + H2 + ["N.O44"], "Z", last="A", when="pos", wf="N.O34")
    b += run(170, ["N.O45"] + I)
    b += [Box(182, "N.O55", "A"), Box(183, "N.O56", "Z")]
    b += run(184, J2, when="pos", wf="N.O56")
    b += run(195, K) + run(208, ["N.O66", "N.O67"]) + run(210, LUMP)
    b += [Box(223, "N.O79", "A"),
          Box(224, "N.O80", "A", "either", "N.O80", "N.O81"), Box(225, "N.O81", "Z", "either", "N.O80", "N.O81"),
          Box(226, "N.O82", "Z"), Box(227, "N.O83", "A"),
          Box(228, "N.O85", "Z"), Box(229, "N.O86", "A"), Box(230, "N.O87", "Z"),
          Box(231, "N12", "A"),
          Box(232, "L02", "Z", "pos", "N13"), Box(233, "N13", "Z", "pos", "N13"),
          Box(234, "A03", "T"), Box(235, "N14", "Z"),
          Box(236, "N15", "A", "zero", "N16"), Box(237, "N16", "A", "pos", "N16")]
    b += run(238, MONTHS)
    b += [Box(250, "O70", "Z")]
    b += [Box(251, "F07", "T", "pos", "N.O88"), Box(252, "N.O88", "dec1", "pos", "N.O88"),
          Box(253, "I10", "T", "pos", "N.O88"), Box(254, "A04", "F", "pos", "N.O88"), Box(255, "I02", "T"),
          Box(256, "K01", "F", "pos", "K01"), Box(257, None, "one", "nonzero", "K02")]
    return b


def pitd_group(first):
    return [Box(first, "A05", "T", "pitd"), Box(first + 1, "A06", "T", "pitd"),
            Box(first + 2, "H02", "join", "pitd", field2="H03")]


def account(holder, country, swift, currency, iban):
    """The account group: holder, the bank's country and SWIFT, the currency, the IBAN."""
    (hb, hs), (cb, cs), (sb, ss), (ub, us), (ib, is_) = holder, country, swift, currency, iban
    return [Box(hb, "I09", "T", "account", suffix=hs), Box(cb, "G02", "country", "foreign", suffix=cs),
            Box(sb, "C03", "T", "foreign", suffix=ss), Box(ub, "B02", "T", "account", suffix=us),
            Box(ib, "H05", "digits", "account", suffix=is_)]


def v26():
    b = [Box(6, "A02", "kind", "correction", suffix="A")] + reliefs()
    b += [Box(25 + i, None, "rev", "own", n=i) for i in range(10)]
    b += [Box(35 + i, None, "rev", "partnership", n=10 + i) for i in range(10)]
    b += middle() + pitd_group(260) + [Box(259, "K07", "F")]
    b += run(263, ["A07", "A08", "A09"], "F")
    b += account((266, ""), (267, "A"), (269, "_2"), (268, ""), (269, "_1"))
    return b


def v25():
    b = [Box(6, "A02", "kind", "correction", suffix="A")] + reliefs()
    b += run(25, OWN + ["O08"], "Z", last="A", when="pos", wf="O08")
    b += run(35, PARTNERSHIP + ["O16"], "Z", last="A", when="pos", wf="O16")
    b += middle() + pitd_group(261) + [Box(259, "K07", "F"), Box(260, "K08", "F")]
    b += run(264, ["A07", "A08", "A09"], "F")
    b += account((267, ""), (268, "A"), (270, "_2"), (269, ""), (270, "_1"))
    return b


def v24():
    b = [Box(6, "A02", "kind", "correction", suffix="A")]
    b += run(19, O(*range(1, 9)), "Z", last="A", when="pos", wf="O08")
    b += run(27, O(*range(9, 17)), "Z", last="A", when="pos", wf="O16")
    b += run(35, ["O17", "O18", "O19"], "Z", last="A", when="pos", wf="O19")
    b += run(38, ["O20", "O21"], "A", when="pos", wf="O20")
    b += run(40, O(*range(22, 33)), "Z", last="A")
    b += run(51, O(*range(33, 42)), "Z", last="A")
    b += run(60, ["M%02d" % n for n in range(1, 15)] + O(42, 43, 44, 45))
    b += [Box(78 + i, f, "A" if f == "O49" else "Z") for i, f in enumerate(O(*range(46, 66)))]
    b += run(98, O(*range(1, 21), table="N."), "Z", last="A")
    b += run(118, O(*range(22, 33), table="N."), "Z", last="A", when="pos", wf="N.O22")
    b += run(129, O(*range(34, 45), table="N."), "Z", last="A", when="pos", wf="N.O34")
    b += [Box(140, "N.O45", "Z")]
    b += run(141, O(*range(46, 55), table="N."))
    b += [Box(150, "N.O55", "A"), Box(151, "N.O56", "Z")]
    b += run(152, O(*range(57, 66), table="N."), when="pos", wf="N.O56")
    b += run(161, ["N%02d" % n for n in range(1, 12)])
    b += run(172, O(*range(66, 80), table="N."), "Z", last="A")
    b += [Box(186, "N.O80", "A", "either", "N.O80", "N.O81"), Box(187, "N.O81", "Z", "either", "N.O80", "N.O81"),
          Box(188, "N.O82", "Z"), Box(189, "N.O83", "A"), Box(190, "N.O84", "Z"), Box(191, "N.O85", "Z"),
          Box(192, "N.O86", "A"), Box(193, "N.O87", "Z"),
          Box(194, "N12", "A"), Box(195, "L02", "Z", "pos", "N13"), Box(196, "N13", "Z", "pos", "N13"),
          Box(197, "A03", "T"), Box(198, "N14", "Z"), Box(199, "N15", "A", "topay24"),
          Box(200, "N16", "A", "pos", "N16")]
    b += run(201, ["N%02d" % n for n in range(17, 30)])
    b += [Box(214, "F07", "T", "pos", "N.O88"), Box(215, "N.O88", "dec1", "pos", "N.O88"),
          Box(216, "I10", "T", "pos", "N.O88"), Box(217, "A04", "F", "pos", "N.O88"), Box(218, "I02", "T"),
          Box(219, "K01", "F", "pos", "K01"), Box(220, None, "one", "nonzero", "K02")]
    b += pitd_group(224) + [Box(222, "K07", "F"), Box(223, "K08", "F")]
    b += run(227, ["A07", "A08", "A09"], "F")
    b += account((230, ""), (231, "A"), (232, "_2"), (233, ""), (232, "_1"))
    # The older order: the IBAN before the currency.
    b[-2], b[-1] = b[-1], b[-2]
    return b


# The e-declarations of 2018 to 2020 and the PIT-28S of 2018: each row the
# field, the rule, the boxes of 2018, 2019, 2020 and of the PIT-28S (None:
# not written that year; a text: the element's name after "P_") and the
# condition.
def rows_2018(*spec):
    out = []
    for row in spec:
        field, rule, numbers = row[0], row[1], row[2]
        kw = row[3] if len(row) > 3 else {}
        if isinstance(field, list):
            for i, f in enumerate(field):
                out.append((f, rule, tuple(None if n is None else n + i for n in numbers), kw))
        else:
            out.append((field, rule, numbers, kw))
    return out


def table_2018():
    pos = lambda f: {"when": "pos", "wf": f}  # noqa: E731
    return rows_2018(
        (O(1, 2, 3, 4, 5, 6), "Z", (20, 19, 19, 20), pos("O07")), ("O07", "A", (26, 25, 25, 26), pos("O07")),
        (O(8, 9, 10, 11, 12, 13), "Z", (27, 26, 26, 27), pos("O14")), ("O14", "A", (33, 32, 32, 33), pos("O14")),
        ("O15", "A", (34, 33, 33, None), pos("O17")), ("N.O05", "A", (35, 34, 34, None), pos("O17")),
        ("O17", "A", (36, 35, 35, None), pos("O17")),
        ("O70", "A", (37, 36, 36, None), pos("O70")), ("O71", "A", (38, 37, 37, None), pos("O70")),
        ("N.O01", "Z", (39, 38, 38, None)), (O(18, 19, 20, 21), "Z", (40, 39, 39, 40)),
        ("N.O06", "Z", (44, 43, 43, None)), (O(22, 23), "Z", (45, 44, 44, 45)), ("O24", "A", (47, 46, 46, 47)),
        ("N.O02", "Z", (48, 47, 47, 48)), (O(25, 26, 27, 28), "Z", (49, 48, 48, 49)),
        ("N.O07", "Z", (53, 52, 52, 53)), (O(29, 30), "Z", (54, 53, 53, 54)), ("O31", "A", (56, 55, 55, 56)),
        ("M13", "Z", (57, 56, 56, None)), (O(1, 2, 3, 4, pool="M"), "Z", (58, 57, 57, 58)),
        ("N.O08", "Z", (62, 61, 61, None)), (O(5, 6, pool="M"), "Z", (63, 62, 62, 63)),
        ("M14", "Z", (65, 64, 64, 65)), (O(7, 8, 9, 10, pool="M"), "Z", (66, 65, 65, 66)),
        ("N.O09", "Z", (70, 69, 69, 70)), (O(11, 12, pool="M"), "Z", (71, 70, 70, 71)),
        (None, "shares", ("UDZ",) * 4),
        ("O32", "Z", (73, 72, 72, 73)), ("O33", "Z", (74, 73, 73, None)), ("O65", "Z", (75, 74, 74, None)),
        ("O34", "Z", (76, 75, 75, 76)), ("O35", "A", (77, 76, 76, 77)), ("O36", "Z", (78, 77, 77, None)),
        ("O37", "Z", (79, 78, 78, 79)), ("O38", "Z", (80, 79, 79, None)), ("O41", "Z", (81, 80, 80, 81)),
        ("N.O03", "Z", (82, 81, 81, None)), (O(42, 43, 44, 45), "Z", (83, 82, 82, 83)),
        ("N.O10", "Z", (87, 86, 86, None)), (O(46, 47, 48), "Z", (88, 87, 87, 88)),
        ("N27", "Z", (91, 90, 90, None)), (O(1, 2, 3, 4, pool="N"), "Z", (92, 91, 91, 92)),
        ("N28", "Z", (96, 95, 95, None)), (O(5, 6, 7, pool="N"), "Z", (97, 96, 96, 97)),
        ("N08", "A", (100, 99, 99, 100)),
        ("N.O13", "Z", (None, None, 100, None)), (O(*range(14, 20), table="N."), "Z", (None, None, 101, None)),
        ("N.O20", "A", (None, None, 107, None)), ("N.O21", "Z", (None, None, 108, None)),
        (O(*range(22, 28), table="N."), "Z", (None, None, 109, None)), ("N.O28", "A", (None, None, 115, None)),
        ("N.O29", "Z", (None, None, 116, None)), (O(*range(30, 36), table="N."), "Z", (None, None, 117, None)),
        ("N.O36", "A", (None, None, 123, None)), (O(*range(37, 43), table="N."), "Z", (None, None, 124, None)),
        ("N.O43", "A", (None, None, 130, None)), (O(*range(29, 35), pool="N"), "Z", (None, None, 131, None)),
        ("N.O04", "Z", (101, 100, 137, 101)), (O(49, 50, 51, 52), "Z", (102, 101, 138, 102)),
        ("N.O11", "Z", (106, 105, 142, None)), (O(53, 54, 55), "Z", (107, 106, 143, 107)),
        ("O56", "A", (110, 109, 146, 110)), ("O57", "Z", (111, 110, 147, 111)), ("O67", "Z", (112, 111, 148, 112)),
        ("O58", "A", (113, 112, 149, 113)), ("O59", "A", (114, 113, 150, None), pos("O59")),
        ("O68", "Z", (115, 114, 151, None), pos("O59")), ("O60", "Z", (116, 115, 152, 116)),
        ("N.O12", "A", (117, 116, 153, 117)), ("O61", "Z", (118, 117, 154, None)),
        ("N09", "A", (119, 118, 155, 119)), ("L02", "Z", (120, 119, 156, 120)), ("N10", "Z", (121, 120, 157, 121)),
        ("A02", "T", (122, 121, 158, None)), ("N11", "Z", (123, 122, 159, 123)),
        ("N12", "A", (124, 123, 160, 124), pos("N12")), ("N13", "A", (125, 124, 161, 125), {"when": "zero", "wf": "N12"}),
        (O(*range(14, 27), pool="N"), "Z", (126, 125, 162, 126)),
        ("F07", "T", (139, 138, 175, 139), pos("O64")), ("O64", "dec1", (140, 139, 176, 140), pos("O64")),
        ("I10", "T", (141, 140, 177, 141), pos("O64")), ("A05", "F", (142, 141, 178, 142), pos("O64")),
        ("I02", "T", (143, 142, 179, 143)), ("K01", "F", (144, 143, 180, 144)),
        (None, "one", (145, 144, 181, None), {"when": "nonzero", "wf": "K02"}),
        (None, "one", (146, 145, 182, None), {"when": "nonzeropos", "wf": "K02", "wf2": "K03"}),
        ("A03", "T", (149, 147, 185, None), {"when": "filernopitd"}),
        ("A04", "T", (150, 148, 186, None), {"when": "filernopitd"}),
        ("H02", "join", (151, 149, 187, None), {"when": "filernopitd", "field2": "H03"}),
        ("K06", "F", (147, None, None, 147)), ("K07", "Z", (148, None, None, 148)),
        ("K07", "F", (None, 146, 183, None)), ("K08", "F", (None, None, 184, None)),
        ("K08", "Z", (152, 150, None, 152)), ("A06", "F", ("188", "188", "188", None)),
        ("A08", "F", (None, "152_1", 189, None)), ("A09", "F", (None, "152_2", 190, None)),
        ("I09", "T", (None, 153, 191, None), {"when": "account"}),
        ("G02", "country", (None, "154A", "192A", None), {"when": "foreign"}),
        ("C03", "T", (None, "155_2", "191_2", None), {"when": "foreign"}),
        ("H05", "digits", (None, "155_1", "193_1", None), {"when": "account"}))


def boxes_of_year(rows, column, first=()):
    out = list(first)
    for field, rule, numbers, kw in rows:
        n = numbers[column]
        if n is None:
            continue
        if isinstance(n, int):
            box, suffix = n, ""
        else:
            digits = re.match(r"\d*", n).group(0)
            box, suffix = (int(digits) if digits else 0), n[len(digits):]
        out.append(Box(box, field, rule, kw.get("when"), kw.get("wf"), kw.get("wf2"), suffix=suffix, n=0,
                       field2=kw.get("field2")))
    return out


def v23():
    return boxes_of_year(table_2018(), 2, [Box(6, "A07", "kind", "correction", suffix="A")])


def v22():
    return boxes_of_year(table_2018(), 1, [Box(6, "A07", "kind", "correction", suffix="A")])


def v21():
    return boxes_of_year(table_2018(), 0)


def v21s():
    return boxes_of_year(table_2018(), 3)


# The e-declarations of 2013 to 2017: the numbering of 2013 and 2014 (column
# 0) and of 2015 to 2017 (column 1); 2017 leaves the processed products out.
def table_2013():
    pos = lambda f: {"when": "pos", "wf": f}  # noqa: E731
    return rows_2018(
        (O(1, 2, 3, 4, 5, 6), "Z", (20, 20), pos("O07")), ("O07", "A", (26, 26), pos("O07")),
        (O(8, 9, 10, 11, 12, 13), "Z", (27, 27), pos("O14")), ("O14", "A", (33, 33), pos("O14")),
        ("O15", "A", (34, 34), pos("O17")), ("O17", "A", (35, 35), pos("O17")),
        ("O70", "A", (None, 36), {"when": "pos", "wf": "O70", "products": True}),
        ("O71", "A", (None, 37), {"when": "pos", "wf": "O70", "products": True}),
        ("N.O01", "Z", (None, 38)), (O(*range(18, 24)), "Z", (36, 39)), ("O24", "A", (42, 45)),
        ("N.O02", "Z", (None, 46)), (O(*range(25, 31)), "Z", (43, 47)), ("O31", "A", (49, 53)),
        ("M13", "Z", (None, 54)), (O(*range(1, 7), pool="M"), "Z", (50, 55)),
        ("M14", "Z", (None, 61)), (O(*range(7, 13), pool="M"), "Z", (56, 62)),
        (None, "shares", ("UDZ", "UDZ")),
        (O(32, 33, 65, 34), "Z", (62, 68)), ("O35", "A", (66, 72)), (O(*range(36, 42)), "Z", (67, 73)),
        ("N.O03", "Z", (None, 79)), (O(*range(42, 49)), "Z", (73, 80)),
        ("N27", "Z", (None, 87)), (O(*range(1, 8), pool="N"), "Z", (80, 88)), ("N08", "A", (87, 95)),
        ("N.O04", "Z", (None, 96)), (O(*range(49, 56)), "Z", (88, 97)), ("O56", "A", (95, 104)),
        (O(57, 67), "Z", (96, 105)), ("O58", "A", (98, 107)), ("O59", "A", (99, 108)),
        (O(68, 60), "Z", (100, 109)), (O(61, 62, 63), "A", (102, 111), pos("O61")), ("N09", "A", (105, 114)),
        ("L02", "A", (106, 115), pos("N10")), ("N10", "A", (107, 116), pos("N10")), ("A02", "T", (108, 117)),
        ("N11", "Z", (109, 118)), ("N12", "A", (110, 119), pos("N12")),
        ("N13", "A", (111, 120), {"when": "zero", "wf": "N12"}), (O(*range(14, 25), pool="N"), "Z", (112, 121)),
        ("N25", "A", (123, 132)), ("N26", "Z", (124, 133)),
        ("F07", "T", (125, 134), pos("O64")), ("O64", "dec1", (126, 135), pos("O64")),
        ("H05", "T", (127, 136), pos("O64")), ("A05", "F", (128, 137), pos("O64")), ("I02", "T", (129, 138)),
        ("K01", "F", (130, 139)),
        (O(2, 3, 6, 7, pool="K"), "Z", (131, None)),
        ("A03", "T", (135, None), {"when": "filer"}), ("A04", "T", (136, None), {"when": "filer"}),
        ("H02", "join", (137, None), {"when": "filer", "field2": "H03"}), ("K08", "Z", (138, None)),
        ("K02", "Z", (None, 140), {"when": "one", "wf": "K02"}), ("K03", "Z", (None, 141), {"when": "one", "wf": "K02"}),
        ("A03", "T", (None, 144), {"when": "filernotone"}), ("A04", "T", (None, 145), {"when": "filernotone"}),
        ("H02", "join", (None, 146), {"when": "filernotone", "field2": "H03"}),
        (O(6, 7, pool="K"), "Z", (None, 142)), ("K08", "Z", (None, 147)))


def older(column, products, shares):
    rows = [r for r in table_2013() if products or not r[3].get("products")]
    out = boxes_of_year(rows, column)
    for b in out:
        if b.rule == "shares":
            b.n = shares
    return out


def v19():
    return older(1, True, 1)


def v20():
    return older(1, False, 1)


def v17():
    return older(0, False, 2)


def cstr(s):
    return '"%s"' % s if s else "nullptr"


def main():
    out = ["// Made by tools/formgen/pit28_boxes.py; change the tables there.",
           '#include "modules/tax/pit28/pit28_xml.h"', "", "namespace {", ""]
    tables = (("V26", v26()), ("V25", v25()), ("V24", v24()), ("V23", v23()), ("V22", v22()), ("V21", v21()),
              ("V21S", v21s()), ("V20", v20()), ("V19", v19()), ("V17", v17()))
    for name, boxes in tables:
        out.append("const Pit28XmlBox kBoxes%s[] = {" % name)
        for b in boxes:
            out.append("    {%d, %s, %s, %s, %s, %s, %s, %s, %d}," % (
                b.box, cstr(b.suffix), cstr(b.field), cstr(b.field2), RULES[b.rule], WHEN[b.when], cstr(b.wf),
                cstr(b.wf2), b.n))
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    for name, _ in tables:
        out.append("const Pit28XmlBoxes kPit28XmlBoxes%s = {kBoxes%s, sizeof kBoxes%s / sizeof kBoxes%s[0]};" % (
            name, name, name, name))
    with open(CPP, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
