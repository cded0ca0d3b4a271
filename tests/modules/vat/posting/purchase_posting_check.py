# The ledger amounts of a purchase invoice (kind FV, in złoty) computed
# apart from the program from its positions: each position's net (the
# gross when its VAT is not deducted) in its cost column TYW, columns 7 and
# 8 reduced to 75 % and 20 %; ZAK = columns 1 and 6, UBO = 2, WYN = 4,
# INN = 5, 7 and 8; column 3 and 0 are not posted.  Compares them with the
# ledger entry whose REC is given and prints "OK" or the difference.
import sys
import dbfread

positions, ledger, document, entry = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
columns = [0.0] * 9
for p in dbfread.DBF(positions, char_decode_errors='replace'):
    if p['REK'] != document or p['TYZ'] == 2:
        continue
    value = p['WAN'] - (p['KRV'] or 0) if p['CZO'] == '1' else p['WAB']
    column = int(p['TYW'])
    columns[column] += value * {7: 0.75, 8: 0.2}.get(column, 1.0)
r = lambda x: round(x + 1e-9, 2)
expected = {'ZAK': r(columns[1] + columns[6]), 'UBO': r(columns[2]), 'WYN': r(columns[4]),
            'INN': r(r(columns[5]) + r(columns[7]) + r(columns[8])), 'PSP': 0.0, 'POP': 0.0}
rows = [e for e in dbfread.DBF(ledger, char_decode_errors='replace') if e['REC'] == entry]
if len(rows) != 1:
    print('%d entries of REC %d' % (len(rows), entry))
    sys.exit(0)
bad = ['%s %.2f, expected %.2f' % (f, rows[0][f], v) for f, v in expected.items() if round(rows[0][f] - v, 2) != 0]
print('\n'.join(bad) if bad else 'OK')
