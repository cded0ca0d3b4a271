#!/usr/bin/python3
"""Verdicts of python-stdnum on the numbers given on the command line.

Usage: stdnum_verdicts.py nip|pesel|iban NUMBER...
Prints one line per number: 1 valid, 0 invalid.
"""
import sys

from stdnum import iban
from stdnum.pl import nip, pesel

CHECKS = {"nip": nip.is_valid, "pesel": pesel.is_valid, "iban": iban.is_valid}

if len(sys.argv) < 2 or sys.argv[1] not in CHECKS:
    sys.exit("usage: stdnum_verdicts.py nip|pesel|iban NUMBER...")
check = CHECKS[sys.argv[1]]
for number in sys.argv[2:]:
    print(1 if check(number) else 0)
