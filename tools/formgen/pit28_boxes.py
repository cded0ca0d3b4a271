#!/usr/bin/env python3
"""Writes the element tables of the PIT-28 e-declarations of variants 24, 25
and 26 (modules/tax/pit28/pit28_boxes.cpp): every box in document order with
its field ("N." the amounts row), its rule and the condition it is written
under.

Run it from the source tree's root: python3 tools/formgen/pit28_boxes.py
"""

CPP = "modules/tax/pit28/pit28_boxes.cpp"

RULES = {"A": "kPit28Always", "Z": "kPit28SkipZero", "T": "kPit28Text", "F": "kPit28Flag",
         "rev": "kPit28Revenue", "one": "kPit28One", "join": "kPit28Joined", "country": "kPit28Country",
         "digits": "kPit28Digits", "dec1": "kPit28OneDecimal", "kind": "kPit28CorrectionKind"}
WHEN = {None: "kPit28WhenAlways", "ticked": "kPit28WhenTicked", "pos": "kPit28WhenPositive",
        "either": "kPit28WhenEitherPositive", "zero": "kPit28WhenZero", "nonzero": "kPit28WhenNotZero",
        "pitd": "kPit28WhenPitDGroup", "account": "kPit28WhenAccount", "foreign": "kPit28WhenForeignAccount",
        "correction": "kPit28WhenCorrection", "own": "kPit28WhenOwnRevenue",
        "partnership": "kPit28WhenPartnershipRevenue", "topay24": "kPit28WhenToPayOlder"}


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


def cstr(s):
    return '"%s"' % s if s else "nullptr"


def main():
    out = ["// Made by tools/formgen/pit28_boxes.py; change the tables there.",
           '#include "modules/tax/pit28/pit28_xml.h"', "", "namespace {", ""]
    for name, boxes in (("V26", v26()), ("V25", v25()), ("V24", v24())):
        out.append("const Pit28XmlBox kBoxes%s[] = {" % name)
        for b in boxes:
            out.append("    {%d, %s, %s, %s, %s, %s, %s, %s, %d}," % (
                b.box, cstr(b.suffix), cstr(b.field), cstr(b.field2), RULES[b.rule], WHEN[b.when], cstr(b.wf),
                cstr(b.wf2), b.n))
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    for name in ("V26", "V25", "V24"):
        out.append("const Pit28XmlBoxes kPit28XmlBoxes%s = {kBoxes%s, sizeof kBoxes%s / sizeof kBoxes%s[0]};" % (
            name, name, name, name))
    with open(CPP, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
