# The rent split of a lump-sum register from 2022, computed apart from the
# program: the entries in month-of-revenue and number order, a running sum
# of the rent NAO, the part above the limit at the higher rate (NAW), the
# rest at the lower (NAJ), RAZ the sum of the rate columns.  Prints "OK" or
# every entry that differs.
import sys
import dbfread

path, limit = sys.argv[1], float(sys.argv[2])
rows = sorted(dbfread.DBF(path, char_decode_errors='replace'), key=lambda r: (r['DPR'].month, r['LPO']))
total, bad = 0.0, []
for r in rows:
    nao = r['NAO']
    total += nao
    naw = min(nao, total - limit) if total > limit else 0.0
    naj = nao - naw
    raz = sum(r[f] for f in ('HAN', 'PRO', 'USL', 'NIE', 'KOM', 'ZDR', 'UIN', 'WZA')) + naj + naw
    if (round(r['NAJ'] - naj, 2), round(r['NAW'] - naw, 2), round(r['RAZ'] - raz, 2)) != (0, 0, 0):
        bad.append('LPO %d: NAJ %.2f NAW %.2f RAZ %.2f, expected %.2f %.2f %.2f'
                   % (r['LPO'], r['NAJ'], r['NAW'], r['RAZ'], naj, naw, raz))
print('\n'.join(bad) if bad else 'OK')
