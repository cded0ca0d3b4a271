// The catalogue of the shared tables: one entry per layout, in the notation
// of layouts.h.  Each entry lists the files that have the layout, the folder
// they live in, the years for which an opener chooses them and the routines
// that open them; the fields follow in their order in the file, the tags in
// their order in the production index.
#include "common/tables/layouts.h"

#include <iterator>

namespace {

// Holds the table layouts as one constant array, which other code reaches by position through
// TableSourceCount and TableSourceAt. A range counts as several fields: "P1-P6 C 77" gives
// fieldCount 6. An entry with base builds on the entry whose first file name is spelled the same,
// blanks included, and its own fields come on top: Q5RYCK has 75, Q5RYTK adds 27, fieldCount 102.
// Tags count from 1, so inserting one shifts workingTag and boundTags. Where a layout changes with
// the year, the entries share an opener and their years must meet without overlap, as lastYear
// 2021 and firstYear 2022 do.
constexpr TableSource kTableSources[] = {
    // ---- Program folder --------------------------------------------------------
    // The firm catalogue: one record per firm of this installation.
    {.files = {"Q5KATA.DBF"},
     .folder = kFolderProgram,
     .openers = "OpenFirmCatalogueTable",
     .fieldCount = 4,
     .fields = "STA C 1, NAZ C 20, KAT C 40, UWA C 40",
     .tags = {{"UPPER(NAZ)"}}},
    // The firm access list of the users.
    {.files = {"Q5KAPA.DBF"},
     .folder = kFolderProgram,
     .openers = "OpenUserFirmAccessTable",
     .fieldCount = 2,
     .fields = "JK N 5, WM N 5",
     .tags = {{"WM"}},
     .workingTag = 1},
    // The users: name, and password with access rights in the scrambled form (B, the long
    // character field).
    {.files = {"Q5PASS.DBF"},
     .folder = kFolderProgram,
     .openers = "OpenUsersTable",
     .fieldCount = 2,
     .fields = "A C 15, B C 2100",
     .tags = {{"RECNO()"}}},
    // The operator names with the user's record number in Q5PASS.DBF.
    {.files = {"Q5PAOS.DBF"},
     .folder = kFolderProgram,
     .openers = "OpenOperatorNamesTable",
     .fieldCount = 2,
     .fields = "NAZ C 30, REK N 5"},

    // ---- Common card-file folder -----------------------------------------------
    // The e-filing register: one row per declaration (KDE below 100) or JPK file written for
    // sending.
    {.files = {"Q5DEKL.DBF"},
     .folder = kFolderCommon,
     .openers = "OpenEFilingRegisterTable",
     .fieldCount = 34,
     .fields = "KDE N 3, NDE C 8, ROK N 4, OKR N 2, CEL N 1, NRK N 2, NAZ C 54, "
               "NIP C 11, OFI C 1, NAP C 54, NPR C 11, XKA C 40, XNA C 60, XDA D, "
               "VPO C 1, VST C 4, WYS C 1, WDA D, STA C 4, OST C 240, OER C 240, "
               "NRF C 120, UPO C 1, AUT C 1, ANP C 11, ANA C 30, AIM C 30, ADA D, "
               "AKW N 11.2, INF C 32, RNU N 11.2, RDA D, RC1 C 80, RC2 C 80",
     .tags = {{"STR(ROK,4,0) + STR(OKR,2,0) + STR(KDE,3,0) + NIP + STR(NRK,2,0)", ".NOT.DELETED() .AND. KDE<100"},
              {"STR(ROK,4,0) + STR(OKR,2,0) + STR(KDE,3,0) + NIP + STR(NRK,2,0)", ".NOT.DELETED() .AND. KDE>=100"},
              {"STR(KDE,3,0) + STR(ROK,4,0) + STR(OKR,2,0) + NIP + STR(NRK,2,0)", ".NOT.DELETED() .AND. KDE<100"},
              {"STR(KDE,3,0) + STR(ROK,4,0) + STR(OKR,2,0) + NIP + STR(NRK,2,0)", ".NOT.DELETED() .AND. KDE>=100"},
              {"NIP + STR(ROK,4,0) + STR(OKR,2,0) + STR(KDE,3,0) + STR(NRK,2,0)", ".NOT.DELETED() .AND. KDE<100"},
              {"NIP + STR(ROK,4,0) + STR(OKR,2,0) + STR(KDE,3,0) + STR(NRK,2,0)", ".NOT.DELETED() .AND. KDE>=100"},
              {"NIP + STR(KDE,3,0) + STR(ROK,4,0) + STR(OKR,2,0) + STR(NRK,2,0) + STR(RECNO(),5,0)"},
              {"NIP + NPR + STR(KDE,3,0) + STR(ROK,4,0) + STR(NRK,2,0) + STR(RECNO(),5,0)"}},
     .workingTag = 1},
    // The days off.
    {.files = {"Q5DNWO.DBF"},
     .folder = kFolderCommon,
     .openers = "OpenNonWorkingDaysTable",
     .fieldCount = 2,
     .fields = "DAT D, INF C 32",
     .tags = {{"DTOS(DAT)"}},
     .workingTag = 1},
    // The exchange rates by date and currency.
    {.files = {"Q5KURS.DBF"},
     .folder = kFolderCommon,
     .openers = "OpenExchangeRatesTable",
     .fieldCount = 9,
     .fields = "DAT D, KOD C 3, KUR N 10.6, KUZ N 10.6, KUS N 10.6, NBP C 15, INF C 32, "
               "RE1 C 20, RE2 N 10.2",
     .tags = {{"DTOS(DAT)+UPPER(KOD)"}, {"UPPER(KOD)+DTOS(DAT)"}}},
    // The ZUS codes.
    {.files = {"Q5KZUS.DBF"},
     .folder = kFolderCommon,
     .openers = "OpenZusCodesTable",
     .fieldCount = 9,
     .fields = "KGL N 2, KGR C 10, NGR C 30, KPG C 10, SOP C 70, OP1 C 70, OP2 C 70, "
               "OP3 C 70, INF C 32",
     .tags = {{"STR(KGL,2)+KGR+KPG"}}},
    // The countries with their EU mark, currency and VAT rates.
    {.files = {"Q5KRAJ.DBF"},
     .folder = kFolderCommon,
     .openers = "OpenCountriesTable",
     .fieldCount = 12,
     .fields = "SUE C 1, KKR C 3, KRA C 30, KOD C 3, SYM N 4, VPO N 4.1, VO1 N 4.1, "
               "VO2 N 4.1, VSO N 4.1, INF C 32, RE1 C 20, RE2 N 10.2",
     .tags = {{"UPPER(KKR)"}, {"UPPER(KRA)"}, {"UPPER(KOD)"}}},
    // The tax offices.
    {.files = {"Q5USKA.DBF"},
     .folder = kFolderCommon,
     .openers = "OpenTaxOfficesTable",
     .fieldCount = 14,
     .fields = "SKN C 30, NAZ C 54, ULI C 32, DOM C 5, KDP C 6, MIA C 25, BCP C 30, "
               "KNC C 54, KNV C 54, KOD N 4, UWA C 30, XML C 4, INF C 32, RE1 C 30",
     .tags = {{"KOD"}, {"XML"}, {"SKN"}, {"NAZ"}}},
    // The statutory interest rates, one record per date from which a rate applies.
    {.files = {"Q5ODUS.DBF"},
     .folder = kFolderCommon,
     .openers = "OpenStatutoryInterestRatesTable",
     .fieldCount = 4,
     .fields = "DAT D, STO N 6.3, TYP C 1, INF C 32",
     .tags = {{"DTOS(DAT)"}},
     .workingTag = 1},
    // The interest rates for tax arrears, laid out like Q5ODUS.DBF.
    {.files = {"Q5ZAPO.DBF"},
     .folder = kFolderCommon,
     .openers = "OpenTaxArrearsInterestRatesTable",
     .fieldCount = 4,
     .fields = "DAT D, STO N 6.3, TYP C 1, INF C 32",
     .tags = {{"DTOS(DAT)"}},
     .workingTag = 1},
    // The payroll components; ROD (the kind) is filled by the opener on first use.
    {.files = {"Q5PELI.DBF"},
     .folder = kFolderCommon,
     .openers = "OpenSalaryComponentTypesTable",
     .fieldCount = 16,
     .fields = "KGS C 4, KZU C 3, NA1 C 35, NA2 C 35, KWO N 9.2, PRO N 6.2, PLC C 1, "
               "POD C 1, ZUS C 1, SRE C 1, OBN C 1, USU C 1, ROD N 1, INF C 32, "
               "RE1 C 30, RE2 N 11.2",
     .tags = {{"UPPER(NA1)"}, {"KGS"}}},
    // The territorial code list of XML documents.
    {.files = {"Q5LXML.DBF"},
     .folder = kFolderCommon,
     .openers = "OpenXmlCodeListTable",
     .fieldCount = 20,
     .fields = "IDE C 1, KOD C 10, NA1 C 70, NA2 C 70, NA3 C 70, MIA C 26, KDP C 6, "
               "WOJ C 2, POW C 2, GMI C 3, GMR C 2, SYM C 7, SYL C 5, CEH C 6, INF C 32, "
               "RE1 C 70, RE2 C 54, RE3 C 30, RE4 N 6, RE5 N 11.2",
     .tags = {{"IDE + KOD"},
              {"IDE + UPPER (NA1)"},
              {"IDE + UPPER (MIA)"},
              {"UPPER (MIA)"},
              {"UPPER (NA1)"},
              {"IDE + WOJ + POW + GMI"},
              {"WOJ + POW + GMI"}},
     .workingTag = 1},

    // ---- Firm card files -------------------------------------------------------
    // The taxpayer: the firm's identification, addresses, tax offices and bank accounts in one
    // record.
    {.files = {"Q5PAWL.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenTaxpayerTable",
     .fieldCount = 117,
     .fields = "NA1 C 70, NA2 C 70, SKN C 54, NIP C 13, REG C 20, DAT D, DZI C 50, "
               "WOJ C 20, GMI C 25, POW C 25, ULI C 20, NRD C 9, NRM C 9, KOD C 6, "
               "MIA C 25, POC C 20, SKR C 6, TLX C 20, TEL C 20, FAX C 20, FIZF C 1, "
               "NAZF C 30, IM1F C 15, IM2F C 15, IMOF C 15, IMMF C 15, NRPF C 11, "
               "NIPF C 13, DATF D, WOJF C 20, GMIF C 25, POWF C 25, ULIF C 20, NRDF C 9, "
               "NRMF C 9, KODF C 6, MIAF C 25, POCF C 20, SKRF C 6, TLXF C 20, "
               "TELF C 20, FAXF C 20, IDOF C 1, NUDF C 11, ORE C 40, NRE C 40, DRE D, "
               "NWR C 12, PRD C 40, PKG C 14, PEK C 14, DRD C 40, DKG C 14, DEK C 14, "
               "UNAV C 54, UULV C 20, UDOV C 5, UKOV C 6, UMIV C 25, UBAV C 30, "
               "UNRV C 42, UNA4 C 54, UUL4 C 20, UDO4 C 5, UKO4 C 6, UMI4 C 25, "
               "UBA4 C 30, UNR4 C 42, NAZP C 30, IMIP C 15, BAN1 C 30, NRR1 C 42, "
               "BAN2 C 30, NRR2 C 42, BAN3 C 30, NRR3 C 42, BAN4 C 30, NRR4 C 42, "
               "BAN5 C 30, NRR5 C 42, PLS C 1, TDE C 1, SPC C 1, ZNA C 30, ZUL C 20, "
               "ZDO C 5, ZKO C 6, ZMI C 25, ZBA C 30, ZN1-ZN4 C 42, KTZ N 6, NUS C 10, "
               "WWW C 40, EMA C 40, GUS C 7, KRA C 30, KRAF C 30, CNS C 1, WOJO C 20, "
               "GMIO C 25, POWO C 25, ULIO C 20, NRDO C 9, NRMO C 9, KODO C 6, "
               "MIAO C 25, POCO C 20, KRAO C 30, TELO C 20, FAXO C 20, RE1-RE4 C 40",
     .boundFields = 114},
    // The contractors (customers and suppliers).
    {.files = {"Q5KHNT.DBF"},
     .folder = kFolderContractors,
     .openers = "OpenContractorsTable",
     .fieldCount = 43,
     .fields = "KOD C 20, NA1 C 70, NA2 C 70, KOP C 6, POC C 25, MIA C 25, ULI C 64, "
               "KRA C 30, NIP C 20, CZV C 1, BAN C 30, KON C 42, OSO C 25, TEL C 20, "
               "FAX C 20, TLX C 20, UWA C 70, STA C 1, TYP N 1, NET N 11.2, VAT N 11.2, "
               "BRU N 11.2, TKO N 1, UPU N 5.2, ILD N 3, PLA C 25, NAL N 11.2, "
               "DLU N 11.2, OP1 C 20, OP2 C 20, TYC C 1, ZNA C 1, ZNB C 1, ZNC C 1, "
               "ZND C 1, NDT C 20, DDT D, OWT C 50, WWW C 40, EMA C 40, INF C 32, "
               "RE1 C 30, RE2 N 11.2",
     .tags = {{"UPPER(NA1)"}, {"UPPER(KOD)"}, {"UPPER(NIP)"}},
     .boundFields = 42},
    // The accounts used for posting; REC links other tables to an account.
    {.files = {"Q5KONT.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenAccountsTable",
     .fieldCount = 9,
     .fields = "NAZ C 34, NUM C 8, PRZ N 11.2, KOS N 11.2, WYD N 11.2, POC D, KON D, "
               "REC N 5, INF C 32",
     .tags = {{"NUM"}, {"STR(REC,5,0)"}, {"UPPER(NAZ)"}}},
    // The work table of amounts per account: the accounts with BRK added.
    {.files = {"Q5KONTKS.DBF"},
     .folder = kFolderFirm,
     .openers = "CreateLedgerAccountTotalsTable",
     .fieldCount = 10,
     .fields = "NAZ C 34, NUM C 8, PRZ N 11.2, KOS N 11.2, WYD N 11.2, BRK N 11.2, "
               "POC D, KON D, REC N 5, INF C 32",
     .boundFields = 8},
    // The standard event descriptions.
    {.files = {"Q5OPIS.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenEventDescriptionsTable",
     .fieldCount = 4,
     .fields = "OP1 C 20, OP2 C 20, KOD C 5, INF C 32",
     .tags = {{"UPPER(OP1+OP2)"}, {"UPPER(KOD)"}}},
    // The subjects of civil contracts.
    {.files = {"Q5UMPR.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenContractSubjectsTable",
     .fieldCount = 6,
     .fields = "P1-P6 C 77",
     .tags = {{"UPPER(P1)"}}},

    // ---- Ledger, revenue register and money tables -----------------------------
    // The revenue and expense ledger of a year.
    {.files = {"Q5DANE  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenLedgerTable",
     .fieldCount = 35,
     .fields = "LPO N 5, DAT D, NUM C 30, NA1-NA4 C 35, MIA C 32, UL1 C 32, UL2 C 32, "
               "OP1 C 20, OP2 C 20, PSP N 11.2, POP N 11.2, ZAK N 11.2, UBO N 11.2, "
               "REL N 11.2, WYN N 11.2, INN N 11.2, K15 C 22, UWA C 22, ANU C 1, "
               "ZRK N 1, NLP N 3, KON N 5, ZAP C 1, REC N 7, INF C 32, RE1 C 30, "
               "RE2 N 11.2, KAS C 1, REW N 7, DWF D, KNF N 11.2, DNF D",
     .tags = {{"DTOS(DAT) + STR(RECNO(),9,0)"},
              {"UPPER(NA1+NA2)"},
              {"NUM"},
              {"UPPER(OP1+OP2)"},
              {"STR(MONTH(DAT),2,0)+STR(LPO,5,0)"},
              {"REC"}}},
    // The ledger's monthly totals: 13 records (12 months and "**").
    {.files = {"Q5STAK  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenLedgerTotalsTable",
     .fieldCount = 19,
     .fields = "MIE C 2, STA C 1, FIL C 1, WYR N 13.2, USL N 13.2, RAZ N 13.2, "
               "ZAK N 13.2, UBO N 13.2, REK N 13.2, UDR N 7.4, WYN N 13.2, INN N 13.2, "
               "RAW N 13.2, RAK N 13.2, RAD N 13.2, NUM N 5, BRK N 13.2, RE1 N 13.2, "
               "RE2 N 13.2",
     .boundFields = 17},
    // The lump-sum revenue register of a year, from 2022.
    {.files = {"Q5RYPR  .DBF"},
     .folder = kFolderFirm,
     .firstYear = 2022,
     .openers = "OpenRevenueRegisterTable",
     .fieldCount = 33,
     .fields = "LPO N 5, DAT D, NUM C 40, DPR D, HAN N 11.2, PRO N 11.2, USL N 11.2, "
               "NAO N 11.2, NAJ N 11.2, NAW N 11.2, NIE N 11.2, KOM N 11.2, ZDR N 11.2, "
               "UIN N 11.2, WZA N 11.2, RAZ N 11.2, UW1 C 30, UW2 C 30, ANU C 1, "
               "ZRK N 1, KON N 5, ZAP C 1, REC N 7, KAS C 1, DWF D, KNF N 11.2, DNF D, "
               "REW N 7, INF C 32, RE1 C 30, RE2 C 30, RE3 N 11.2, RE4 N 11.2",
     .tags = {{"DTOS(DPR)+STR(RECNO(),9,0)"},
              {"NUM"},
              {"STR(MONTH(DPR),2,0)+STR(LPO,5,0)"},
              {"REC"}}},
    // The lump-sum revenue register of a year, before 2022.
    {.files = {"Q5RYCZ  .DBF"},
     .folder = kFolderFirm,
     .lastYear = 2021,
     .openers = "OpenRevenueRegisterTable",
     .fieldCount = 23,
     .fields = "LPO N 5, DAT D, NUM C 20, DAD D, USL N 11.2, PRO N 11.2, HAN N 11.2, "
               "UIN N 11.2, WZA N 11.2, NIE N 11.2, RAZ N 11.2, UW1 C 30, UW2 C 30, "
               "ANU C 1, ZRK N 1, KON N 5, ZAP C 1, REC N 7, INF C 32, RE1 C 30, "
               "RE2 N 11.2, RE3 C 30, RE4 N 11.2",
     .tags = {{"DTOS(DAD)+STR(RECNO(),9,0)"},
              {"NUM"},
              {"STR(MONTH(DAD),2,0)+STR(LPO,5,0)"},
              {"REC"}}},
    // The revenue register's monthly totals, from 2022: 13 records.
    {.files = {"Q5STRB  .DBF"},
     .folder = kFolderFirm,
     .firstYear = 2022,
     .openers = "OpenRevenueTotalsTable",
     .fieldCount = 19,
     .fields = "MIE C 2, STA C 1, FIL C 1, HAN N 11.2, PRO N 11.2, USL N 11.2, "
               "NAJ N 11.2, NAW N 11.2, NIE N 11.2, KOM N 11.2, ZDR N 11.2, UIN N 11.2, "
               "WZA N 11.2, RAZ N 11.2, RNN N 11.2, NUM N 5, RE1 N 11.2, RE2 N 11.2, "
               "RE3 N 11.2",
     .boundFields = 16},
    // The revenue register's monthly totals, before 2022: 13 records.
    {.files = {"Q5STRY  .DBF"},
     .folder = kFolderFirm,
     .lastYear = 2021,
     .openers = "OpenRevenueTotalsTable",
     .fieldCount = 15,
     .fields = "MIE C 2, STA C 1, FIL C 1, USL N 11.2, PRO N 11.2, HAN N 11.2, "
               "UIN N 11.2, WZA N 11.2, NIE N 11.2, ROL N 11.2, RAZ N 11.2, NUM N 5, "
               "RE1 N 11.2, RE2 N 11.2, RE3 N 11.2",
     .boundFields = 13},
    // The stock-taking values of a year: 13 records, MIE 0 to 12.
    {.files = {"Q5REMA  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenStockTakingTable OpenPreviousStockTakingTable",
     .fieldCount = 3,
     .fields = "MIE N 2, REM N 12.2, INF C 32"},
    // The cost corrections for unpaid purchase invoices, a work table.
    {.files = {"Q5KORE.DBF"},
     .folder = kFolderFirm,
     .openers = "CreateCostCorrectionsTable",
     .fieldCount = 20,
     .fields = "STA C 1, ROK N 4, MIE N 2, NRD C 30, KOR N 11.2, KTO N 11.2, KUB N 11.2, "
               "KWY N 11.2, KIN N 11.2, DWY D, BRU N 11.2, LPO N 5, DPL D, DZA D, "
               "KZA N 11.2, NA1 C 70, NDZ C 30, NDW C 10, DDW D, RZA N 11.2",
     .tags = {{"STR(ROK,4,0) + STR(MIE,2,0) + STA + DTOS(DPL)"}, {"NRD + NA1"}}},
    // The accounting proofs of a year.
    {.files = {"Q5DOWO  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenVouchersTable",
     .fieldCount = 15,
     .fields = "TYP N 1, NUM C 10, DAT D, NA1 C 30, NA2 C 30, RAZ N 11.2, UWA C 30, "
               "TRK N 1, LPO N 5, DAZ D, REK N 7, REC N 7, INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(TYP,1,0)+UPPER(NUM)"}, {"DTOS(DAT)+STR(TYP,1,0)+UPPER(NUM)"}, {"REK"}}},
    // The positions of the accounting proofs; REK is the proof's REC.
    {.files = {"Q5DOWE  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenVoucherItemsTable",
     .fieldCount = 10,
     .fields = "REK N 7, NA1 C 30, NA2 C 30, ILO N 13.4, CEN N 9.2, WAR N 11.2, RYT N 2, "
               "INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(REK,7,0)+STR(RECNO(),7,0)"}},
     .workingTag = 1},
    // The cash book; tag 6 finds the highest number of a register, kind, subkind and year.
    {.files = {"Q5KASA.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenCashBookTable",
     .fieldCount = 35,
     .fields = "TYP C 1, TKA C 1, TYK N 1, DAT D, PRE C 4, NUM N 5, POS C 9, LPO N 4, "
               "KOD C 20, NA1 C 70, NA2 C 70, KOP C 6, MIA C 25, ULI C 64, KRA C 30, "
               "DOK C 30, TYT C 70, KWO N 11.2, WAL C 3, KUR N 10.6, ZAP N 11.2, "
               "KUZ N 10.6, TYZ N 2, REK N 6, ROK N 4, ODB C 24, KAS C 24, INF C 32, "
               "KSI N 1, RKS N 6, LKS N 5, DKS D, KKS N 11.2, RE1 C 30, RE2 N 11.2",
     .tags = {{"DTOS(DAT)+STR(RECNO(),5,0)"},
              {"STR(TYZ,2,0)+STR(ROK,4,0)+STR(REK,6,0)"},
              {"NUM"},
              {"KOD"},
              {"STR(TYZ,2,0)+STR(ROK,4,0)+STR(REK,6,0)+DTOS(DAT)"},
              {"PRE+TYP+STR(TYK,1,0)+STR(YEAR(DAT),4,0)+STR(NUM,5,0)", nullptr, true},
              {"STR(YEAR(DKS),4,0)+STR(RKS,6,0)"}},
     .boundFields = 33,
     .workingTag = 1},
    // The settlements: receivables and payables per document and contractor.
    {.files = {"Q5ROZL.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenSettlementsTable",
     .fieldCount = 24,
     .fields = "ROL C 1, TYP C 1, DOK C 30, DAW D, DAP D, TYT C 70, TYZ N 2, ROK N 4, "
               "REK N 6, KOD C 20, NA1 C 70, NA2 C 70, KOP C 6, MIA C 25, ULI C 64, "
               "KWO N 11.2, WAL C 3, KUR N 10.6, ZAP N 11.2, KUZ N 10.6, REC N 6, "
               "INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(TYZ,2,0)+STR(ROK,4,0)+STR(REK,6,0)"},
              {"DTOS(DAW)"},
              {"DOK"},
              {"KOD+DTOS(DAW)"},
              {"NA1+DTOS(DAW)"}},
     .boundFields = 22,
     .workingTag = 2},
    // The debit notes of a year.  Tag 6 carries one closing parenthesis too many; it is kept
    // as written.
    {.files = {"Q5NOTY  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenDebitNotesTable",
     .fieldCount = 42,
     .fields = "TYP N 1, PRE C 4, NUM N 5, POS C 9, DAT D, DPL D, KOD C 20, NA1 C 70, "
               "NA2 C 70, KOP C 6, POC C 25, MIA C 25, ULI C 64, NIP C 13, KWO N 11.2, "
               "OBC N 11.2, UZN N 11.2, WAL C 3, KUR N 10.6, TYK N 1, KON C 42, "
               "OP1-OP5 C 78, UWA C 78, WYS C 45, FAK C 40, FDA D, FDP D, DOD D, "
               "ILD N 4, NAL N 11.2, ODS N 11.2, REC N 7, INF C 32, ODE C 45, "
               "KZA N 11.2, CZA C 1, RE1 C 30, RE2 N 11.2",
     .tags = {{"DTOS(DAT)+STR(RECNO(),5,0)"},
              {"PRE+STR(NUM,5,0)+POS"},
              {"NA1+DTOS(DAT)"},
              {"STR(TYP,1,0)+PRE+STR(NUM,5,0)"},
              {"STR(TYP,1,0)+DTOS(DAT)+STR(RECNO(),5,0)", nullptr, true},
              {"STR(TYP,1,0)+PRE+STR(NUM,5,0))", nullptr, true}},
     .workingTag = 1},

    // ---- Sales and purchase registers ------------------------------------------
    // The sales documents: register 1 and register 2.
    {.files = {"Q5SPRZ  .DBF", "Q5SPOM  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenSalesTable",
     .fieldCount = 84,
     .fields = "EXP C 1, SWY C 1, IFA C 36, SDR C 1, STV C 1, TTR C 1, STM C 1, ANU C 1, "
               "TYV N 2, PRE C 4, NRV N 5, POS C 9, DAW D, DAS D, DAV D, KHA C 1, "
               "KHB C 1, KHC C 1, KHD C 1, KNA C 20, NA1 C 70, NA2 C 70, KOP C 6, "
               "MIA C 25, ULI C 64, KRA C 30, NIP C 20, PLA C 25, DPL D, NRZ C 24, "
               "DZM D, NET N 11.2, VAT N 11.2, BRU N 11.2, NUK C 40, DAK D, TYK C 58, "
               "KRN N 11.2, KRV N 11.2, UW1 C 70, UW2 C 70, WYS C 30, ODE C 25, LPO N 5, "
               "DZA D, OP1 C 20, OP2 C 20, REK N 7, REC N 7, AKT N 1, TRY N 1, TRK N 1, "
               "TFA N 1, ZAP C 1, KZA N 11.2, OZA C 60, TYM N 2, NRM N 5, DDU D, "
               "OSM C 40, WAM N 11.2, TYB N 1, STA C 1, WAL C 3, KVA N 10.6, DKV D, "
               "NKV C 15, KKS N 10.6, DKK D, NKK C 15, DWZ D, NWZ C 15, UPU N 5.2, "
               "KSM C 1, INF C 32, RE1 C 30, RE2 N 11.2, RE3 C 1, RE4 C 1, RE5 N 2, "
               "KON N 1, NKZ C 40, DAZ D, PKA C 1",
     .tags = {{"STR(NRV,5,0)+UPPER(PRE)+UPPER(POS)+STR(TYV,2,0)"},
              {"DTOS(DAW)+STR(TYV,2,0)+STR(NRV,5,0)+UPPER(PRE)+UPPER(POS)+UPPER(OSM)"},
              {"UPPER(NA1)+STR(TYV,2,0)"},
              {"REK"},
              {"REC"},
              {"STR(TYV,2,0)+UPPER(PRE)+UPPER(POS)+STR(NRV,5,0)"},
              {"NIP"},
              {"STR(TYV,2,0)+UPPER(OSM)"},
              {"DTOS(DAW)+STR(TYV,2,0)+UPPER(OSM)"}}},
    // The sales positions: register 1 and register 2; REK is the document's REC.
    {.files = {"Q5SPRE  .DBF", "Q5SPOE  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenSalesItemsTable",
     .fieldCount = 65,
     .fields = "STV C 1, STM C 1, CSS C 1, TYV N 2, PRE C 4, NRV N 5, POS C 9, DAW D, "
               "DAV D, KOT C 18, KON N 5, TYP N 1, RYT N 2, RYS N 4.1, NA1-NA6 C 40, "
               "KWU C 14, JED C 6, ILO N 13.4, CNB N 12.4, CBB N 12.4, RAS N 4.1, "
               "CNR N 12.4, CBR N 12.4, WNE N 11.2, VAT N 2, VAS N 4.1, WAV N 11.2, "
               "WAB N 11.2, REK N 7, REC N 7, ODC C 1, ILK N 13.4, KRN N 11.2, "
               "KRV N 11.2, ZRP N 1, STA C 1, ZFM N 11.2, WAL C 3, KVA N 10.6, "
               "KKS N 10.6, KILO N 13.4, KCNB N 12.4, KCBB N 12.4, KRAS N 4.1, "
               "KCNR N 12.4, KCBR N 12.4, KWNE N 11.2, KVAT N 2, KVAS N 4.1, "
               "KWAV N 11.2, KWAB N 11.2, AKC C 1, AKK C 20, INF C 32, RE1 C 40, "
               "RE2 N 11.2, RE3 C 1, RE4 C 1, RE5 N 2, RFK N 1",
     .tags = {{"STR(NRV,5,0)+UPPER(PRE)+UPPER(POS)"},
              {"DTOS(DAV)+STR(NRV,5,0)+UPPER(PRE)+UPPER(POS)+UPPER(RE1)+STR(REK,7,0)"},
              {"UPPER(NA1)"},
              {"STR(REK,7,0)+STR(RECNO(),7,0)"},
              {"STR(REK,7,0)+UPPER(NA1)"}}},
    // The purchase documents.
    {.files = {"Q5ZAKU  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenPurchasesTable",
     .fieldCount = 64,
     .fields = "TTR C 1, STM N 2, ANU C 1, TYV N 1, NRV C 30, DAV D, DZK D, KHA C 1, "
               "KHB C 1, KHC C 1, KHD C 1, KDO C 20, NA1 C 70, NA2 C 70, KOP C 6, "
               "MIA C 25, ULI C 64, KRA C 30, NIP C 20, NET N 11.2, VAT N 11.2, "
               "BRU N 11.2, PLA C 25, DPL D, NUK C 30, DAK D, KRN N 11.2, KRV N 11.2, "
               "TYK C 47, UWA C 70, LPO N 5, DZA D, OP1 C 20, OP2 C 20, REK N 7, "
               "REC N 7, AKT N 1, TRY N 1, TRK N 1, ZAP C 1, OZA C 60, KZA N 11.2, "
               "TYM N 1, NRM N 5, DAM D, OSM C 25, WAM N 11.2, STA C 1, WAL C 3, "
               "KVA N 10.6, DKV D, NKV C 15, KKS N 10.6, DKK D, NKK C 15, DPZ D, "
               "NPZ C 15, TKO N 1, REJ C 20, KVO N 11.2, PKA C 1, INF C 32, RE1 C 30, "
               "RE2 N 11.2",
     .tags = {{"UPPER(NRV)"},
              {"DTOS(DZK)+STR(REC,7,0)"},
              {"UPPER(NA1)"},
              {"REK"},
              {"REC"},
              {"NIP"},
              {"DTOS(DAV)+STR(REC,7,0)"}},
     .boundFields = 62},
    // The purchase positions; REK is the document's REC.
    {.files = {"Q5ZAKE  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenPurchaseItemsTable",
     .fieldCount = 56,
     .fields = "STV C 1, STM N 2, ANU C 1, TYV N 1, NRV C 30, DAV D, KOT C 18, CET C 1, "
               "KON N 5, TYW N 1, TYZ N 1, TYS N 1, NA1-NA6 C 40, KWU C 14, JED C 6, "
               "ILO N 13.4, CEN N 12.4, CEB N 12.4, WAN N 11.2, VAT N 2, VAS N 4.1, "
               "WAV N 11.2, WAB N 11.2, CZO C 1, REK N 7, REC N 7, ILK N 13.4, "
               "KRN N 11.2, KRV N 11.2, ZRP N 1, STA C 1, WAL C 3, KVA N 10.6, "
               "KKS N 10.6, KILO N 13.4, KCEN N 12.4, KCEB N 12.4, KWNE N 11.2, "
               "KVAT N 2, KVAS N 4.1, KWAV N 11.2, KWAB N 11.2, PAL C 1, AKC C 1, "
               "AKK C 20, VOS N 4.1, KVO N 11.2, INF C 32, RE1 C 30, RE2 N 11.2, RE3 C 1",
     .tags = {{"NRV"},
              {"DTOS(DAV)+STR(REK,7,0)"},
              {"UPPER(NA1)"},
              {"STR(REK,7,0)+STR(RECNO(),7,0)"}}},
    // The recipients of sales documents beside the buyer.  The blank after STR in the key is
    // kept as written.
    {.files = {"Q5SPRO  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenSalesRecipientsTable",
     .fieldCount = 17,
     .fields = "SPR N 1, KNA C 20, NIP C 20, NA1 C 70, NA2 C 70, KOP C 6, MIA C 25, "
               "ULI C 64, KRA C 30, REK N 7, REC N 7, INF C 32, RE1 C 70, RE2 N 11.2, "
               "RE3 C 1, RE4 C 1, RE5 N 7",
     .tags = {{"STR (SPR,1,0)+STR(REK,7,0)"}},
     .boundFields = 12,
     .workingTag = 1},
    // The sales summaries of a year by VAT rate.
    {.files = {"Q5SPZE  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenSalesSummariesTable",
     .fieldCount = 37,
     .fields = "TYD N 1, PRE C 4, NRV N 5, POS C 9, DAW D, NIP C 20, NPO N 11.2, "
               "SPO N 4.1, VPO N 11.2, BPO N 11.2, NP1 N 11.2, SP1 N 4.1, VP1 N 11.2, "
               "BP1 N 11.2, NP2 N 11.2, SP2 N 4.1, VP2 N 11.2, BP2 N 11.2, NZK N 11.2, "
               "NZE N 11.2, NZW N 11.2, NP3 N 11.2, SP3 N 4.1, VP3 N 11.2, BP3 N 11.2, "
               "NRA N 12.2, VRA N 12.2, BRA N 12.2, REC N 7, AKT N 1, NPD N 11.2, "
               "SPD N 4.1, VPD N 11.2, BPD N 11.2, INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(NRV,5,0)+UPPER(PRE)+UPPER(POS)+STR(TYD,1,0)"},
              {"DTOS(DAW)+STR(TYD,1,0)+STR(NRV,5,0)+UPPER(PRE)+UPPER(POS)"},
              {"STR(TYD,1,0)+UPPER(PRE)+UPPER(POS)+STR(NRV,5,0)"}},
     .boundFields = 35},
    // The purchases from private persons.
    {.files = {"Q5SKUP.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenFarmPurchasesTable",
     .fieldCount = 32,
     .fields = "PRE C 4, NUM N 5, POS C 9, DAT D, DAS D, KOD C 20, NA1 C 70, NA2 C 70, "
               "KOP C 6, MIA C 25, ULI C 64, NRD C 20, PES C 20, PR1 C 35, PR2 C 35, "
               "PR3 C 35, NET N 10.2, PST N 4.1, PWA N 10.2, BRU N 10.2, DET N 10.2, "
               "UW1 C 70, UW2 C 70, WYS C 30, ODR C 70, ODK C 25, ODM N 10.2, "
               "ODI N 10.3, ODC N 10.2, INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(NUM,5,0)+UPPER(PRE)+UPPER(POS)"},
              {"DTOS(DAT)+STR(NUM,5,0)+UPPER(PRE)+UPPER(POS)"},
              {"UPPER(NA1)"},
              {"DTOS(DAS)+STR(NUM,5,0)+UPPER(PRE)+UPPER(POS)"},
              {"UPPER(PRE)+UPPER(POS)+STR(NUM,5,0)"}},
     .boundFields = 30},

    // ---- VAT return and EU tables ----------------------------------------------
    // The VAT returns, one record per period (all kinds but 13 and 14).
    {.files = {"Q5VATM  .DBF", "Q5VATK  .DBF", "Q5VATD  .DBF", "Q5VAT8  .DBF", "Q5VAT9  .DBF", "Q5VA12  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenVatReturnsTable",
     .fieldCount = 236,
     .fields = "TYP C 1, VER N 2, DAT D, ROK N 4, MIE N 2, REK N 5, REC N 5, INF C 32, "
               "A01-A15 C 1, B01-B06 C 6, C01-C07 C 10, D01-D07 C 13, E01-E07 C 20, "
               "F01-F12 C 25, G01-G06 C 30, H01-H06 C 54, I01-I19 C 70, DA1-DA4 D, "
               "K01-K05 N 2, L01-L06 N 3, M01-M06 N 4, N01-N05 N 6.2, O01-O73 N 10, "
               "P01-P44 N 12.2"},
    // The JPK_V7M and JPK_V7K returns (kinds 13 and 14): the VAT return layout with a tag.
    {.files = {"Q5V7MC  .DBF", "Q5V7KW  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenVatReturnsTable",
     .fieldCount = 236,
     .base = "Q5VATM  .DBF",
     .tags = {{"STR(MIE,2,0)+STR(K03,2,0)+STR(RECNO(),7,0)"}},
     .workingTag = 1},
    // The rows of the JPK_V7 returns: monthly and quarterly.
    {.files = {"Q5V7JM  .DBF", "Q5V7JK  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenJpkVatReturnsTable",
     .fieldCount = 133,
     .fields = "ROK N 4, MIE N 2, KOR N 2, RKO C 1, WYS C 1, UPO C 1, REE N 6, RED N 6, "
               "REC N 6, REW N 6, TYE C 1, RSZ N 6, LPO N 6, KRA C 2, NIP C 30, "
               "NAZ C 141, ADR C 148, NRD C 50, DWY D, DSZ D, TYD C 8, OZN C 40, "
               "PRO C 40, KON C 1, K10-K49 N 12.2, MAZ N 12.2, MAR N 12.2, BRU N 12.2, "
               "NET N 12.2, VNA N 12.2, VOD N 12.2, KNP N 12.2, KNU N 12.2, KNR N 12.2, "
               "ONR N 12.2, RN1-RN9 N 12.2, RC1 C 2, RC2 C 30, RC3 C 30, RC4 C 60, "
               "RC5 C 60, RC6 C 240, RD1-RD4 D, N01-N40 N 12.2",
     .tags = {{"TYE + STR(MIE,2,0) + STR(KOR,2,0) + STR(RECNO(),6,0)"},
              {"STR(MIE,2,0) + STR(KOR,2,0) + STR(RECNO(),6,0)"},
              {"TYE + STR(MIE,2,0) + STR(KOR,2,0)"},
              {"TYE + STR(MIE,2,0) + STR(KOR,2,0) + STR(RSZ,6,0)"}},
     .boundFields = 91,
     .workingTag = 2},
    // The VAT bad-debt documents, quarterly and monthly, up to 2016.
    {.files = {"Q5VZDK.DBF", "Q5VZDM.DBF"},
     .folder = kFolderFirm,
     .lastYear = 2016,
     .openers = "OpenBadDebtReliefTable",
     .fieldCount = 46,
     .fields = "ETY N 1, ERO N 4, ERE N 7, NA1 C 70, NA2 C 70, NIP C 13, NRD C 30, "
               "DWY D, DPL D, DKO D, DZD D, BRU N 12.2, NEP N 12.2, NEO N 12.2, "
               "NES N 12.2, NEX N 12.2, VAP N 12.2, VAO N 12.2, VAS N 12.2, VAX N 12.2, "
               "USO N 3, NET N 12.2, VAT N 12.2, WTE N 12.2, WPO N 12.2, DZA D, "
               "ZAN N 12.2, ZAV N 12.2, KNE N 12.2, KPO N 12.2, CDE N 1, RDE N 4, "
               "MDE N 2, OKR C 1, RZL N 4, MZL N 2, KZN N 12.2, KZP N 12.2, AKT N 1, "
               "INF C 32, RN1-RN4 N 12.2, RD1 D, RC1 C 70",
     .tags = {{"STR(ETY,1,0)+STR(ERO,4,0)+STR(ERE,7,0)"},
              {"NRD+STR(ETY,1,0)+STR(ERO,4,0)+STR(ERE,7,0)+STR(RDE,4,0)+STR(MDE,2,0)+DTOC(DZA)"},
              {"STR(RDE,4,0)+STR(MDE,2,0)+STR(ETY,1,0)+STR(CDE,1,0)+NRD+DTOC(DZA)"},
              {"STR(RZL,4,0)+STR(MZL,2,0)"},
              {"STR(ETY,1,0)+STR(RZL,4,0)+STR(MZL,2,0)+OKR"},
              {"STR(RDE,4,0)+STR(MDE,2,0)+STR(ETY,1,0)+STR(CDE,1,0)+NRD+DTOC(DZA)+STR(RECNO(),7,0)"}},
     .boundFields = 40,
     .workingTag = 3},
    // The VAT bad-debt documents from 2017, with ADR.
    {.files = {"Q5VZNK.DBF", "Q5VZNM.DBF"},
     .folder = kFolderFirm,
     .firstYear = 2017,
     .openers = "OpenBadDebtReliefTable",
     .fieldCount = 47,
     .fields = "ETY N 1, ERO N 4, ERE N 7, NA1 C 70, NA2 C 70, ADR C 100, NIP C 13, "
               "NRD C 30, DWY D, DPL D, DKO D, DZD D, BRU N 12.2, NEP N 12.2, "
               "NEO N 12.2, NES N 12.2, NEX N 12.2, VAP N 12.2, VAO N 12.2, VAS N 12.2, "
               "VAX N 12.2, USO N 3, NET N 12.2, VAT N 12.2, WTE N 12.2, WPO N 12.2, "
               "DZA D, ZAN N 12.2, ZAV N 12.2, KNE N 12.2, KPO N 12.2, CDE N 1, RDE N 4, "
               "MDE N 2, OKR C 1, RZL N 4, MZL N 2, KZN N 12.2, KZP N 12.2, AKT N 1, "
               "INF C 32, RN1-RN4 N 12.2, RD1 D, RC1 C 70",
     .tags = {{"STR(ETY,1,0)+STR(ERO,4,0)+STR(ERE,7,0)"},
              {"NRD+STR(ETY,1,0)+STR(ERO,4,0)+STR(ERE,7,0)+STR(RDE,4,0)+STR(MDE,2,0)+DTOC(DZA)"},
              {"STR(RDE,4,0)+STR(MDE,2,0)+STR(ETY,1,0)+STR(CDE,1,0)+NRD+DTOC(DZA)"},
              {"STR(RZL,4,0)+STR(MZL,2,0)"},
              {"STR(ETY,1,0)+STR(RZL,4,0)+STR(MZL,2,0)+OKR"},
              {"STR(RDE,4,0)+STR(MDE,2,0)+STR(ETY,1,0)+STR(CDE,1,0)+NRD+DTOC(DZA)+STR(RECNO(),7,0)"}},
     .boundFields = 41,
     .workingTag = 3},
    // The VAT-UE summary rows: quarterly and monthly.
    {.files = {"Q5VUEK  .DBF", "Q5VUEM  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenVatUeTable",
     .fieldCount = 20,
     .fields = "MIE N 2, TYZ C 1, KOK C 2, KOD C 20, NIP C 20, KWO N 11, TTR C 1, "
               "KKK C 2, KNI C 20, KKW N 11, KTT C 1, KOR C 1, KW1-KW5 C 70, INF C 32, "
               "RE1 N 11.2, RE2 C 30",
     .tags = {{"STR(MIE,2,0)+KOK+NIP+TYZ"}, {"STR(MIE,2,0)+TYZ+NIP"}},
     .boundFields = 19,
     .workingTag = 1},
    // The work table of VAT-UE rows.
    {.files = {"UE_TMP.DBF"},
     .folder = kFolderFirm,
     .openers = "CreateVatUeWorkTable",
     .fieldCount = 6,
     .fields = "TYZ C 1, KOK C 2, KOD C 20, NIP C 20, KWO N 11, TTR C 1"},
    // The work table of VAT-UE errors.
    {.files = {"UE_ERR.DBF"},
     .folder = kFolderFirm,
     .openers = "CreateVatUeErrorsTable",
     .fieldCount = 4,
     .fields = "TYZ C 1, NRD C 40, DAT D, NIP C 20"},
    // The VAT-27 rows: quarterly and monthly.
    {.files = {"Q5V27K  .DBF", "Q5V27M  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenVat27Table",
     .fieldCount = 26,
     .fields = "MIE N 2, KOD C 20, NA1 C 70, NA2 C 70, NIP C 20, KWO N 12.2, ROD C 1, "
               "KOR C 1, KN1 C 70, KN2 C 70, KNI C 20, KKW N 12.2, KRO C 1, "
               "KW1-KW5 C 70, INF C 32, REC N 6, REK N 6, DOD N 1, RE1 N 12.2, RE2 C 70, "
               "RE3 C 1, RE4 N 12.2",
     .tags = {{"STR(MIE,2,0)+NIP+STR(RECNO(),6,0)"},
              {"STR(MIE,2,0)+ROD+NIP+STR(RECNO(),6,0)"},
              {"NIP+STR(MIE,2,0)+STR(RECNO(),6,0)"}},
     .boundFields = 23,
     .workingTag = 1},
    // The JPK rows written beside a JPK file, under the name its writer chooses.
    {.files = {},
     .folder = kFolderGiven,
     .openers = "OpenJpkVatRowsTable",
     .fieldCount = 99,
     .fields = "TYP C 1, REC N 7, LPO N 6, DAV D, DAS D, DAW D, DWY D, NRD C 40, "
               "NAB C 141, ADR C 148, NIP C 30, K10-K39 N 12.2, K42-K48 N 12.2, "
               "K50 N 12.2, P4A C 2, P4B C 10, P5A C 2, P15 N 12.2, P16-P19 C 5, "
               "P19A C 30, P19B C 30, P19C C 30, P20 C 5, P23 C 5, PE2 C 5, PE3 C 5, "
               "PE3A C 60, ROD C 7, KPK C 58, KNR C 20, KOF C 30, ZZA N 12.2, "
               "ZPO N 12.2, P07 C 240, P8A C 6, P8B N 13.4, P9A N 12.4, P9B N 12.4, "
               "P10 N 12.2, P11 N 12.2, P11A N 12.2, P12 C 2, TDO N 1, BRU N 12.2, "
               "NET N 12.2, VNA N 12.2, VOD N 12.2, RN1-RN4 N 12.2, RC1 C 2, RC2 C 30, "
               "RC3 C 30, RC4 C 60, RC5 C 60, RC6 C 240, RD1-RD4 D",
     .tags = {{"DTOS(DAW)+STR(RECNO(),6,0)"}},
     .workingTag = 1},
    // The VAT deduction ratio by year.
    {.files = {"Q5VATR.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenVatDeductionRatioTable",
     .fieldCount = 32,
     .fields = "ROK N 4, SPO N 11.2, SZW N 11.2, USO N 3, PNP N 11.2, POP N 11.2, "
               "PDP N 11.2, KOP N 11.2, PNI N 11.2, POI N 11.2, PDI N 11.2, "
               "I01-I05 N 11.2, PNN N 11.2, PON N 11.2, PDN N 11.2, N01-N10 N 11.2, "
               "INF C 32, RE1 N 11.2, RE2 N 11.2",
     .tags = {{"ROK"}}},

    // ---- Goods, warehouse and retail tables ------------------------------------
    // The goods of a year.  Tag 3 holds only goods marked with the character 0x9D in ZNA.
    {.files = {"Q5TOWA  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenGoodsTable",
     .fieldCount = 58,
     .fields = "LPO N 4, STA C 1, KOD C 18, DZI N 2, NA1-NA6 C 40, KWU C 14, JED C 6, "
               "ILO N 13.4, CZN N 12.4, WZN N 11.2, VZT N 2, VZS N 4.1, CZB N 12.4, "
               "WZB N 11.2, CSN N 12.4, WSN N 11.2, VST N 2, VSS N 4.1, RYT N 2, "
               "RTY N 2, RYS N 4.1, CSB N 12.4, WSB N 11.2, UWA C 70, MRA N 6.2, "
               "TRC C 1, NAS C 1, TYZ C 1, TYK C 1, TYP C 1, KOZ N 5, KOS N 5, ZNA C 1, "
               "CBN N 12.4, WBN N 11.2, CBB N 12.4, WBB N 11.2, CCN N 12.4, WCN N 11.2, "
               "CCB N 12.4, WCB N 11.2, MRB N 6.2, MRC N 6.2, ILM N 13.4, TAN C 18, "
               "BUT C 1, EAN C 18, CVA C 1, AKC C 1, AKK C 20, INF C 32, RE1 C 30, "
               "RE2 N 11.2",
     .tags = {{"KOD"}, {"UPPER(NA1)"}, {"UPPER(NA1)", ".NOT.DELETED() .AND. ZNA='\x9D'"}, {"EAN"}},
     .boundTags = 3},
    // The services.
    {.files = {"Q5USLU.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenServicesTable",
     .fieldCount = 39,
     .fields = "STA C 1, KOD C 18, NA1-NA6 C 40, KWU C 14, JED C 6, ILO N 13.4, "
               "CSN N 12.4, VTS N 2, VSS N 4.1, RYT N 2, RTY N 2, RYS N 4.1, CSB N 12.4, "
               "UWA C 70, TRC C 1, TYP C 1, KOS N 5, ZNA C 1, CBN N 12.4, CBB N 12.4, "
               "CCN N 12.4, CCB N 12.4, VTZ N 2, VSZ N 4.1, CZN N 12.4, CZB N 12.4, "
               "TYZ C 1, TYK C 1, KOZ N 5, NAS C 1, CVA C 1, INF C 32, RE1 C 30, "
               "RE2 N 11.4",
     .tags = {{"KOD"}, {"UPPER(NA1)"}}},
    // The goods-in and issue documents of a year.
    {.files = {"Q5MAPR  .DBF", "Q5MAWY  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenStockReceiptsTable OpenStockIssuesTable",
     .fieldCount = 27,
     .fields = "TYD N 1, PRE C 4, NUM N 5, POS C 9, DAT D, KOO C 20, NA1 C 70, NA2 C 70, "
               "KOP C 6, MIA C 25, ULI C 64, NIP C 20, NET N 11.2, VAT N 10.2, "
               "BRU N 11.2, UWA C 70, WYS C 25, ODE C 25, OPI C 20, REC N 7, AKT N 1, "
               "TRY N 1, OZA C 60, KZA N 11.2, INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(NUM,5,0)"}, {"DTOS(DAT)+STR(NUM,5,0)"}, {"UPPER(NA1)"}, {"REC"}},
     .boundFields = 25},
    // The positions of the goods-in and issue documents; REK is the document's REC.
    {.files = {"Q5MAPE  .DBF", "Q5MAWE  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenStockReceiptItemsTable OpenStockIssueItemsTable",
     .fieldCount = 26,
     .fields = "TYD N 1, PRE C 4, NUM N 5, POS C 9, DAT D, KOT C 18, NA1-NA6 C 40, "
               "JED C 6, ILO N 13.4, CEN N 12.4, CEB N 12.4, WAN N 11.2, VAT N 2, "
               "VAS N 4.1, WAV N 11.2, WAB N 11.2, REK N 7, STP C 1, INF C 32, RE1 C 30, "
               "RE2 N 11.2",
     .tags = {{"STR(NUM,5,0)"},
              {"DTOS(DAT)+STR(NUM,5,0)+STR(REK,7,0)"},
              {"NA1"},
              {"STR(REK,7,0)+STR(RECNO(),7,0)"}},
     .boundFields = 24},
    // The retail receipts of a year.
    {.files = {"Q5PARA  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenReceiptsTable",
     .fieldCount = 24,
     .fields = "PRE C 4, NRV N 5, POS C 9, DSP D, NET N 11.2, VAT N 11.2, BRU N 11.2, "
               "UWA C 60, OP C 20, REC N 7, AKT N 1, TRY N 1, WYD C 1, STA C 1, TYF N 1, "
               "PRF C 4, NRF N 5, POF C 9, KBP N 11.2, KBZ N 11.2, ZAP N 11.2, INF C 32, "
               "RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(NRV,5,0)+UPPER(PRE)+UPPER(POS)"},
              {"DTOS(DSP)+STR(NRV,5,0)+UPPER(PRE)+UPPER(POS)"},
              {"STR(NRF,5,0)+UPPER(PRF)+UPPER(POF)+STR(TYF,1,0)"},
              {"REC"},
              {"UPPER(PRE)+UPPER(POS)+STR(NRV,5,0)"},
              {"STR(TYF,1,0)+UPPER(PRF)+UPPER(POF)+STR(NRF,5,0)"}},
     .boundFields = 23},
    // The receipt positions; REK is the receipt's REC.
    {.files = {"Q5PARE  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenReceiptItemsTable",
     .fieldCount = 35,
     .fields = "PRE C 4, NRV N 5, POS C 9, DAV D, KOT C 18, KON N 5, NA1-NA6 C 40, "
               "KWU C 14, JED C 6, ILO N 13.4, CNB N 12.4, CBB N 12.4, RAS N 4.1, "
               "CNR N 12.4, CBR N 12.4, WNE N 11.2, VAT N 2, VAS N 4.1, WAV N 11.2, "
               "WAB N 11.2, REK N 7, ODC C 1, ZRP N 1, STA C 1, BUT C 1, AKC C 1, "
               "AKK C 20, INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(NRV,5,0)+UPPER(PRE)+UPPER(POS)"},
              {"DTOS(DAV)+STR(NRV,5,0)+UPPER(PRE)+UPPER(POS)+STR(REK,7,0)"},
              {"NA1"},
              {"STR(REK,7,0)+STR(RECNO(),7,0)"}}},
    // The invoices issued to receipts.
    {.files = {"Q5PARO  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenReceiptInvoicesTable",
     .fieldCount = 24,
     .fields = "KNA C 20, NA1 C 70, NA2 C 70, KOP C 6, MIA C 25, ULI C 64, NIP C 20, "
               "PLA C 25, DPL D, NRZ C 24, DZM D, WYS C 30, ODE C 25, REK N 7, UWA C 70, "
               "ZAP C 1, KZA N 11.2, OZA C 60, TYB N 1, STA C 1, DAW D, INF C 32, "
               "RE1 C 30, RE2 N 11.2",
     .tags = {{"UPPER(NA1)"}, {"REK"}},
     .boundFields = 23},

    // ---- Personnel and payroll tables ------------------------------------------
    // The employees.
    {.files = {"Q5PRAC.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenEmployeesTable",
     .fieldCount = 131,
     .fields = "NAZ C 30, IM1 C 17, IM2 C 17, IMO C 17, IMM C 17, MIE C 25, PES C 11, "
               "NIP C 13, DAU D, KOD C 6, MIA C 25, ULI C 20, DAP D, DAZ D, DBL D, "
               "ULG C 1, PI0 C 1, ODP D, DOP D, UKS C 1, CZU C 1, CTZ C 1, KUP C 1, "
               "KOU N 4, KRA C 30, POW C 25, GMI C 25, WOJ C 20, POC C 20, TEL C 20, "
               "NRD C 9, NRM C 9, WY1 N 3, WY2 N 3, CZG C 1, STA C 1, BAN C 30, "
               "KON C 42, ROD C 1, SUN N 5, SUG N 6, KTU C 6, TID C 1, NUD C 11, "
               "TBL C 1, STG N 6.2, BRG N 9.2, KUZ N 9.2, OZR N 6.2, KZR N 6.2, OZP N 2, "
               "KZP N 6.2, KZW N 6.2, PMA C 1, DPM D, OER N 9.2, ERW N 9.2, WER N 9.2, "
               "WCW N 9.2, WZD N 9.2, UBC C 1, UBS C 1, UBZ C 1, ZPZ N 11.2, NAR C 30, "
               "OBY C 30, PLE C 1, ONP D, ONK D, PUZ D, KPP C 2, GOS C 1, KSN C 2, "
               "PNP D, KNP D, KZA C 7, KWY C 2, KPS C 9, PSP D, PSK D, KKC C 3, "
               "NKS C 70, DKS D, ZKO C 6, ZKR C 30, ZMI C 25, ZGM C 20, ZWO C 20, "
               "ZPO C 20, ZPW C 25, ZUL C 20, ZND C 5, ZNM C 5, ZTE C 20, ZFA C 20, "
               "OOZ N 2, CFP C 1, CPM C 1, CKU C 1, GUS C 7, ADN C 70, FPU C 1, DFP D, "
               "CFG C 1, DFG D, FGU C 1, STN C 60, NO1 C 77, NO2 C 77, PDG C 1, "
               "INF C 32, REK N 5, RE1 C 30, RE2 N 11.2, RE3 C 30, ZMN N 1, ZMR N 1, "
               "ROZ N 1, RZ1 C 1, RZ2 C 1, UPO C 1, ODR N 4, DOR N 4, URO C 1, USE C 1, "
               "MKO C 1, N50 C 1, BZA C 1, BZR N 4, RKO N 1, RPO N 1",
     .tags = {{"UPPER(NAZ)+UPPER(IM1)"},
              {"REK"},
              {"DTOS(DAP)+STR(REK,5,0)"},
              {"UPPER(NAZ)+UPPER(IM1)+PES+STR(RECNO(),5,0)"}},
     .workingTag = 1},
    // The payroll lists of a year.
    {.files = {"Q5PENS  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenSalariesTable",
     .fieldCount = 77,
     .fields = "NAZ C 30, IMI C 15, KOD N 5, KTU C 6, NRL N 3, MIE N 2, DWY D, SKL C 1, "
               "DPI N 9.2, DZP N 9.2, DNI N 9.2, DZN N 9.2, PZW N 9.2, SPI N 9.2, "
               "SZP N 9.2, SNI N 9.2, SZN N 9.2, PPI N 9.2, PZP N 9.2, PNI N 9.2, "
               "PZN N 9.2, BRP N 9.2, KUZ N 9.2, UKS N 9.2, DOP N 9.2, POP N 9.2, "
               "POS N 4.1, POD N 9.2, ODL N 9.2, NPO N 9.2, ZAZ N 9.2, ODZ N 9.2, "
               "OBP N 9.2, WYP N 9.2, ROZ N 9.2, ZER N 9.2, PER N 9.2, KEU N 9.2, "
               "KEP N 9.2, KRU N 9.2, KRP N 9.2, PCW N 9.2, KCU N 9.2, PSW N 9.2, "
               "KWP N 9.2, PSZ N 9.2, KZU N 9.2, PFP N 9.2, FPP N 9.2, PFG N 9.2, "
               "FGP N 9.2, PFE N 9.2, FEP N 9.2, PCO N 9.2, SCO N 9.2, REC N 5, WY1 N 3, "
               "WY2 N 3, WZC N 9.2, ODB N 9.2, BRE N 7, BLP N 5, BDZ D, ZRE N 7, "
               "ZLP N 5, ZDZ D, INF C 32, RE1 C 30, RE2 N 11.2, MOB N 11.2, VDI N 11.2, "
               "ZZW N 11.2, ZAK N 11.2, KUM C 1, ZAW N 11.2, ZAP N 11.2, ZKZ N 11.2",
     .tags = {{"STR(KOD,5,0)+STR(MIE,2,0)+STR(NRL,4,0)"},
              {"UPPER(NAZ)+UPPER(IMI)+STR(MIE,2,0)+STR(NRL,4,0)"},
              {"STR(MIE,2,0)+STR(NRL,4,0)+UPPER(NAZ)+UPPER(IMI)"}},
     .workingTag = 1},
    // The salary components per employee and month; the second handle selects tag 2.
    {.files = {"Q5PESK  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenSalaryComponentsTable",
     .fieldCount = 30,
     .fields = "KOD N 5, NRL N 3, MIE N 2, KGS C 4, KZU C 3, TYP C 1, ROD N 1, NA1 C 35, "
               "NA2 C 35, KWO N 9.2, DOD D, DDO D, ILS N 3, ILD N 3, ILG N 3, PRO N 6.2, "
               "PLC C 1, KCH C 3, POD C 1, ZUS C 1, STA C 1, SRE C 1, OBN C 1, REK N 5, "
               "DDZ D, KTU C 6, IDO N 2, INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(REK,5,0)+KGS+UPPER(NA1)+STR(RECNO(),7,0)"},
              {"STR(KOD,5,0)+STR(MIE,2,0)+STR(NRL,2,0)"}}},
    // The absences of a year.
    {.files = {"Q5NIEO  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenAbsencesTable",
     .fieldCount = 18,
     .fields = "KGS C 4, KZU C 3, NAZ C 30, IMI C 15, KOD N 5, DOD D, DDO D, NA1 C 35, "
               "NA2 C 35, KOC C 3, ILD N 3, ILR N 3, ILG N 3, DDZ D, KTU C 6, INF C 32, "
               "RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(KOD,5,0)+STR(MONTH(DOD),2,0)"}, {"DTOS(DOD)+UPPER(NAZ)+UPPER(IMI)"}},
     .boundFields = 16},
    // The averages of pay for sick pay and holiday pay.
    {.files = {"Q5SRDN.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenPayAveragesTable",
     .fieldCount = 36,
     .fields = "NAZ C 30, IM1 C 15, KOD N 5, ROK N 4, MIE N 2, SSE N 5.2, SSR N 5.2, "
               "SSC N 5.2, PMA C 1, DOM N 11.2, POM N 11.2, DNP N 11.2, DGN N 11.2, "
               "DUZ N 11.2, DOK N 11.2, DKO D, DKD D, DOR N 11.2, DRO D, DRD D, "
               "SMS N 11.2, SNS N 11.2, SUS N 11.2, SKS N 11.2, SRS N 11.2, WY1 N 3, "
               "WY2 N 3, IDR N 2, IDP N 2, SPM N 11.2, SPK N 11.2, SPR N 11.2, CCW C 1, "
               "INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(KOD,5,0)+STR(ROK,4,0)+STR(MIE,2,0)"},
              {"UPPER(NAZ)+UPPER(IM1)+STR(ROK,4,0)+STR(MIE,2,0)"},
              {"STR(ROK,4,0)+STR(MIE,2,0)+UPPER(NAZ)+UPPER(IM1)"}},
     .workingTag = 1},
    // The civil contracts of a year and their settlements.
    {.files = {"Q5UMOW  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenContractsTable",
     .fieldCount = 68,
     .fields = "TYP N 1, NAZ C 30, IMI C 15, KOD N 5, KTU C 6, DAW D, DAR D, WYN N 9.2, "
               "WOL N 9.2, WOR C 40, IZU N 9.2, IZR C 40, IPI N 9.2, IPR C 40, "
               "BRU N 9.2, UZP N 4.1, UZW N 9.2, DOP N 9.2, POP N 9.2, POS N 4.1, "
               "POD N 9.2, NPO N 9.2, NET N 9.2, PTR N 9.2, PTT C 40, WYP N 9.2, "
               "PR1-PR6 C 77, DOD D, DDO D, TYT N 2, LPB N 5, DAB D, LPZ N 5, DAZ D, "
               "RKB N 7, RKZ N 7, PER N 9.2, KEU N 9.2, KEP N 9.2, KRU N 9.2, KRP N 9.2, "
               "PCW N 9.2, PSW N 9.2, KCU N 9.2, KWP N 9.2, PSZ N 9.2, KZU N 9.2, "
               "SEU N 9.2, SEP N 9.2, SRU N 9.2, SRP N 9.2, SCU N 9.2, SZU N 9.2, "
               "PFP N 9.2, FUP N 9.2, PFG N 9.2, FUG N 9.2, REC N 5, INF C 32, RE1 C 30, "
               "RE2 N 11.2, ODL N 9.2, PLA N 1",
     .tags = {{"STR(KOD,5,0)+STR(MONTH(DAR),2,0)"},
              {"UPPER(NAZ)+UPPER(IMI)"},
              {"DTOS(DAR)+UPPER(NAZ)+UPPER(IMI)"},
              {"RKB"},
              {"RKZ"},
              {"DTOS(DAR)+STR(RECNO(),6,0)"}},
     .workingTag = 2},
    // The company social benefits fund.
    {.files = {"Q5ZFSS  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenSocialFundTable",
     .fieldCount = 10,
     .fields = "DAT D, TYP N 1, NUM C 20, OPI C 60, NAZ C 50, WPL N 11.2, WYP N 11.2, "
               "STA C 1, KOD C 20, INF C 32",
     .tags = {{"UPPER(OPI)"}, {"DTOS(DAT)"}, {"UPPER(NAZ)"}},
     .workingTag = 2},
    // The periods per person for the ZUS declarations.
    {.files = {"Q5ZUSD  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenZusBenefitsTable",
     .fieldCount = 7,
     .fields = "KOD C 3, DOD D, DDO D, KWO N 9.2, REC N 5, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(REC,5,0)+KOD"}},
     .boundFields = 5,
     .workingTag = 1},
    // The benefit and break periods with insurance-title codes.
    {.files = {"Q5ZUSP  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenZusBreaksTable",
     .fieldCount = 10,
     .fields = "KTU C 6, KOD C 3, DOD D, DDO D, ILZ N 2, KCH C 3, KWO N 9.2, REC N 5, "
               "RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(REC,5,0)+KOD"}},
     .boundFields = 8,
     .workingTag = 1},
    // The amounts of earlier years per insured person of the ZUS
    // settlements (REK: the person's row of Q5ZUSS), one row per year and
    // kind: KER (TYP "1") or KWY (TYP "2").
    {.files = {"Q5ZUSZ  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenZusZTable",
     .fieldCount = 15,
     .fields = "REK N 5, ROK N 4, TYP C 1, KER N 9.2, KWY N 9.2, ZER N 9.2, ZNE N 9.2, DOD D, DDO D, "
               "WY1 N 3, WY2 N 3, CRE C 30, NRE N 11.2, DR1 D, DR2 D",
     .tags = {{"STR(REK,5,0)+STR(ROK,4,0)+TYP", nullptr, true}},
     .boundFields = 11,
     .workingTag = 1},
    // The register of ZUS declarations of a year.
    {.files = {"Q5ZUSR  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenZusDeclarationsTable",
     .fieldCount = 20,
     .fields = "INR N 2, MIE N 2, RCA N 2, RNA N 2, RSA N 2, RGA N 2, RZA N 2, RMA N 2, "
               "IRR N 2, DWY D, DEP C 12, DUS N 10.2, DUZ N 10.2, DFP N 10.2, ILU N 5, "
               "REC N 5, DAZ D, INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(MIE,2,0)+STR(INR,2,0)"}},
     .boundFields = 18,
     .workingTag = 1},
    // The choice of a person and title of the year's ZUS settlements for
    // the annual printouts, one run's private table.
    {.files = {"RMUAP.DBF"},
     .folder = kFolderFirm,
     .openers = "CreateRmuaWorkTable",
     .fieldCount = 4,
     .fields = "NAZ C 30, IMI C 15, KTU C 6, REK N 5",
     .tags = {{"UPPER(NAZ)+UPPER(IMI)"}, {"STR(REK,5,0)+KTU"}}},
    // The ZUS contributions per person and month.
    {.files = {"Q5ZUSS  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenZusPersonContributionsTable",
     .fieldCount = 96,
     .fields = "NAZ C 30, IMI C 15, KOD N 5, TID C 1, NID C 11, KTU C 6, PMA C 1, "
               "WY1 N 3, WY2 N 3, PERP N 9.2, PCWP N 9.2, PSZP N 9.2, KEUP N 9.2, "
               "KRUP N 9.2, KCUP N 9.2, KZUP N 9.2, KEPP N 9.2, KRPP N 9.2, KWPP N 9.2, "
               "KOSP N 9.2, KWSP N 9.2, FPPP N 9.2, FGPP N 9.2, PERU N 9.2, PCWU N 9.2, "
               "PSZU N 9.2, KEUU N 9.2, KRUU N 9.2, KCUU N 9.2, KZUU N 9.2, KEPU N 9.2, "
               "KRPU N 9.2, KWPU N 9.2, KWSU N 9.2, FPPU N 9.2, FGPU N 9.2, ILR N 2, "
               "ZAR N 9.2, ZAW N 9.2, ILP N 2, ZAP N 9.2, LDP N 2, LDO N 2, KWZ N 9.2, "
               "KUW C 6, PERW N 9.2, PSZW N 9.2, KEPW N 9.2, KRPW N 9.2, KSZW N 9.2, "
               "KUM C 6, PERM N 9.2, KEPM N 9.2, KRPM N 9.2, RZT C 1, FEP N 9.2, "
               "INF C 32, REC N 5, REK N 5, TZD C 1, PPR C 1, DPM N 11.2, PRP N 11.2, "
               "RE1 C 30, RE2 N 11.2, ZFO N 1, FORP C 1, PRZP N 12.2, NPOP N 12.2, "
               "RPWP N 12.2, RSKP N 12.2, SSKP N 12.2, ZAPP N 12.2, ZWRP N 12.2, "
               "FORL C 1, PRZL N 12.2, RPWL N 12.2, RSKL N 12.2, SSKL N 12.2, "
               "ZAPL N 12.2, ZWRL N 12.2, FORR C 1, PRZR N 12.2, RPWR N 12.2, "
               "RSKR N 12.2, SSKR N 12.2, ZAPR N 12.2, ZWRR N 12.2, NRCA N 1, MWS N 1, "
               "CWS N 1, FWS N 1, KTW C 6, KCPP N 9.2, RE3 N 11.2, RE4 N 11.2",
     .tags = {{"STR(REK,5,0)+UPPER(NAZ)+UPPER(IMI)"}},
     .boundFields = 94,
     .workingTag = 1},
    // The transfer orders of a year.
    {.files = {"Q5PLEW  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenTransferOrdersTable",
     .fieldCount = 34,
     .fields = "DAP D, TYP N 1, SOZ N 2, TYB N 1, KOZ C 20, NZ1 C 54, NZ2 C 54, "
               "AZ1 C 54, AZ2 C 54, BAZ C 30, KNZ C 54, SOO N 2, KOO C 20, NO1 C 54, "
               "NO2 C 54, AO1 C 54, AO2 C 54, BAO C 30, KNO C 54, KWO N 11.2, TY1 C 54, "
               "TY2 C 54, ROW C 1, DRU C 1, NIP C 14, IDD C 1, NRD C 20, TWP C 1, "
               "DEK C 8, SYP C 7, IZO C 21, INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"DAP"}}},
    // The PIT-11 information returns of a year.
    {.files = {"Q5PI11  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenPit11Table",
     .fieldCount = 91,
     .fields = "KOPR N 5, DAOD D, DADO D, ROSZ N 1, R01P N 10.2, R01K N 10.2, R01Z N 7, "
               "R01D N 10.2, R01S N 10.2, R01L N 10.2, RP01 N 10.2, RK01 N 10.2, "
               "R02P N 10.2, R02D N 10.2, R02Z N 7, R02S N 10.2, R02L N 10.2, "
               "R03P N 10.2, R03D N 10.2, R03Z N 7, R03S N 10.2, R03L N 10.2, "
               "R04P N 10.2, R04D N 10.2, R04Z N 7, R04S N 10.2, R04L N 10.2, "
               "R05P N 10.2, R05D N 10.2, R05Z N 7, R05S N 10.2, R05L N 10.2, "
               "R06P N 10.2, R06K N 10.2, R06D N 10.2, R06Z N 7, R06S N 10.2, "
               "R06L N 10.2, R07P N 10.2, R07K N 10.2, R07D N 10.2, R07Z N 7, "
               "R07S N 10.2, R07L N 10.2, R08P N 10.2, R08K N 10.2, R08D N 10.2, "
               "R08Z N 7, R08S N 10.2, R08L N 10.2, R09P N 10.2, R09K N 10.2, "
               "R09D N 10.2, R09Z N 7, R09S N 10.2, R09L N 10.2, R10P N 10.2, "
               "R10K N 10.2, R10D N 10.2, R10Z N 7, R10S N 10.2, R10L N 10.2, "
               "R11P N 10.2, R11K N 10.2, R11D N 10.2, R11Z N 7, R11S N 10.2, "
               "R11L N 10.2, R12P N 10.2, R12D N 10.2, R12Z N 7, R12S N 10.2, "
               "R12L N 10.2, RSPO N 10.2, RZDR N 10.2, RZAG N 10.2, RPOM N 10.2, "
               "PITR C 1, KOR C 1, KW1-KW5 C 70, RE1N N 10.2, RE2N N 10.2, RE3N N 10.2, "
               "RE4N N 10.2, RE5N N 4, RE1C C 1, RE2C C 1",
     .tags = {{"KOPR"}},
     .workingTag = 1},
    // The lump-sum tax of the months of a year before 2018 (PIT-8AR), one
    // row a month in record order.
    {.files = {"Q5P8AR  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenLumpSumMonthsTable",
     .fieldCount = 30,
     .fields = "MIE N 2, NAZ C 25, IMI C 15, C01-C16 N 9, KOR C 1, KW1-KW5 C 70, INF C 32, RE1-RE4 N 11.2"},
    // The PIT-2 statements.
    {.files = {"Q5PIT2.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenPit2Table",
     .fieldCount = 36,
     .fields = "KOP N 5, DAT D, NRO N 2, NIP C 13, NAZ C 25, IM1 C 25, DAU D, NP1 C 70, "
               "NP2 C 70, C_1 N 1, C_2 C 1, D_1 N 1, D_2 C 1, D_3 C 1, E_1 N 1, E11 C 1, "
               "E12 C 1, E_2 C 1, F_1 C 1, F_2 C 1, G_1 C 1, G_2 N 4, G_3 N 4, G_4 C 1, "
               "G_5 C 1, G_6 C 1, H_1-H_4 C 1, I_1 C 1, I_2 C 1, J_1 C 1, J_2 N 4, "
               "J_3 C 1, INF C 32",
     .tags = {{"STR(KOP,5,0)+DTOS(DAT)"},
              {"NAZ+IM1+DTOS(DAT)+STR(RECNO(),7,0)"},
              {"DTOS(DAT)+NAZ+IM1+STR(RECNO(),7,0)"}},
     .workingTag = 2},

    // ---- Fixed assets, equipment and vehicle tables ----------------------------
    // The fixed assets of a year with their depreciation.
    {.files = {"Q5AMOR  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenFixedAssetsTable",
     .fieldCount = 25,
     .fields = "LPO N 3, NAZ C 70, KST C 20, DAN D, WAP N 12.2, DAP D, WPZ N 12.2, "
               "DWU N 12.2, WUZ N 12.2, STA N 6.2, RSO N 12.2, RMO N 12.2, AWO N 12.2, "
               "DPU D, UW1 C 70, UW2 C 70, NRD C 40, DLI D, PLI C 68, NRI C 40, "
               "WUL N 11.2, INF C 32, AKT C 1, RE1 C 30, RE2 N 11.2",
     .tags = {{"DTOS(DAN)+STR(RECNO(),6,0)"}},
     .boundFields = 23},
    // The equipment.
    {.files = {"Q5WYPO.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenEquipmentTable",
     .fieldCount = 15,
     .fields = "DAZ D, NUM C 30, NRE C 30, NA1 C 70, NA2 C 70, CEN N 11.2, DAL D, "
               "PRZ C 60, ROK N 4, LPO N 5, STA C 1, REK N 7, INF C 32, RE1 C 30, "
               "RE2 N 11.2",
     .tags = {{"DAZ"}, {"UPPER(NRE)"}},
     .boundFields = 13},
    // The vehicles.
    {.files = {"Q5SAMO.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenVehiclesTable",
     .fieldCount = 15,
     .fields = "TYP C 1, STA C 1, KIE C 32, KIM C 15, NUM C 10, MAR C 20, POJ C 10, "
               "KOP C 6, MIA C 25, ULI C 32, ROS N 2, ROP C 1, INF C 32, RE1 C 30, "
               "RE2 N 11.2",
     .tags = {{"KIE"}},
     .workingTag = 1},
    // The trip destinations and routes.
    {.files = {"Q5PRCE.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenTripRoutesTable",
     .fieldCount = 3,
     .fields = "CE C 40, TR C 40, IL N 4",
     .tags = {{"UPPER(CE)"}}},
    // The vehicle trips of a year.
    {.files = {"Q5PRZE  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenVehicleTripsTable",
     .fieldCount = 15,
     .fields = "KOD N 5, DAT D, CEL C 40, TRA C 40, ILO N 4, CEB N 11.2, CEK N 11.4, "
               "POJ C 10, WAR N 11.2, LPO N 5, POD C 10, UWA C 20, INF C 32, RE1 C 30, "
               "RE2 N 11.2",
     .tags = {{"DTOS(DAT)+STR(RECNO(),7,0)"}},
     .boundFields = 14,
     .workingTag = 1},
    // The vehicle running-cost bills of a year.
    {.files = {"Q5RASA  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenVehicleBillsTable",
     .fieldCount = 21,
     .fields = "KOD N 5, DAT D, NUM C 26, WAR N 11.2, OP1 C 20, OP2 C 20, KIE C 32, "
               "KIM C 15, ROP C 1, TOW C 40, ILO N 13.4, CEN N 12.4, CEB N 12.4, "
               "WAN N 11.2, VAT N 2, VAS N 4.1, WAV N 11.2, WAB N 11.2, INF C 32, "
               "RE1 C 30, RE2 N 11.2",
     .tags = {{"DAT"}},
     .boundFields = 19},

    // ---- Owners, contributions and tax-advance tables --------------------------
    // The owners and partners of a year.
    {.files = {"Q5WSPL  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenPartnersTable OpenPreviousPartnersTable",
     .fieldCount = 192,
     .fields = "NAZ C 25, IM1 C 15, IM2 C 15, IMO C 15, IMM C 15, MUR C 20, DAU D, "
               "PES C 15, NIP C 13, TID C 1, NUD C 11, POW C 25, GMI C 25, WOJ C 25, "
               "ULI C 25, NRD C 9, NRM C 9, KOD C 6, MIA C 25, PCZ C 20, KRA C 30, "
               "TEL C 20, TEF C 20, POC N 2, KON C 1, UDZ N 7.3, P73 C 15, P74 C 20, "
               "P75 C 60, P76 C 60, N10 C 15, N11 C 20, N12 C 60, N13 C 60, A09 C 15, "
               "A10 C 20, A11 C 60, A12 C 60, A18 C 15, A19 C 20, A20 C 60, A21 C 60, "
               "A27 C 15, A28 C 20, A29 C 60, A30 C 60, A36 C 15, A37 C 20, A38 C 60, "
               "A39 C 60, A45 C 15, A46 C 20, A47 C 60, A48 C 60, A54 C 15, A55 C 20, "
               "A56 C 60, A57 C 60, N20 C 15, N21 C 20, N22 C 60, N23 C 60, P114 C 60, "
               "P115 C 60, P121 C 60, P122 C 60, N30 C 60, N31 C 60, N40 C 60, N41 C 60, "
               "A67 C 60, A68 C 60, A74 C 60, A75 C 60, A81 C 60, A82 C 60, A88 C 60, "
               "A89 C 60, A95 C 60, A96 C 60, A102 C 60, A103 C 60, N50 C 60, N51 C 60, "
               "P82 C 50, P83 C 20, P84 C 20, P85 C 60, P86 C 60, P87 C 20, P88 D, "
               "P89 D, P901 C 1, P902 C 1, P903 C 1, P98 C 50, P99 C 20, P100 C 20, "
               "P101 C 60, P102 C 60, P103 C 20, P104 D, P105 D, P1061 C 1, P1062 C 1, "
               "P1063 C 1, N60 C 1, N61 C 1, N62 C 1, URZ N 4, BAN C 30, KNT C 42, "
               "KTU C 6, PER N 9.2, PCH N 9.2, PWY N 9.2, PZD N 9.2, PFP N 9.2, PMA C 1, "
               "DPM D, UCH C 1, UEM C 1, URE C 1, UWY C 1, UZD C 1, UBE C 1, UFP C 1, "
               "SKN C 31, TDE C 1, KTZ N 6, NUS C 10, POT C 1, ILR N 2, ZAR N 11.2, "
               "ILP N 4, ZAP N 8.2, ILI N 4, ZAI N 8.2, COD C 1, ROP C 1, SWY N 5.2, "
               "RZA C 1, GUS C 7, PLI C 1, POK C 1, PLK C 1, INF C 32, RE1 C 30, "
               "RE2 N 11.2, RE3 N 9.2, RE4 N 9.2, RE5 C 1, RE6 C 1, UR4 C 1, USN C 1, "
               "ZFO N 1, FOP N 1, ORG N 1, KWA C 1, REC N 5, IMP N 1, IMK N 1, ZFP N 1, "
               "FORP C 1, PRZP N 12.2, NPOP N 12.2, RPWP N 12.2, RSKP N 12.2, "
               "SSKP N 12.2, ZAPP N 12.2, ZWRP N 12.2, FORL C 1, PRZL N 12.2, "
               "RPWL N 12.2, RSKL N 12.2, SSKL N 12.2, ZAPL N 12.2, ZWRL N 12.2, "
               "FORR C 1, KOSR N 12.2, DOCR N 12.2, PRZR N 12.2, RPWR N 12.2, "
               "RSKR N 12.2, SSKR N 12.2, ZAPR N 12.2, ZWRR N 12.2, MZDR N 2, KTW C 6, "
               "MWS N 2, CWS C 1, FWS C 1",
     .tags = {{"UPPER(NAZ)+UPPER(IM1)"}},
     .workingTag = 1},
    // The ZUS entries of owners; REK is the owner.
    {.files = {"Q5WSSK  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenPartnerContributionItemsTable",
     .fieldCount = 12,
     .fields = "KTU C 6, KZU C 3, NA1 C 35, NA2 C 35, KWO N 9.2, KCH C 3, DOD D, DDO D, "
               "REK N 5, INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(REK,5,0)+KZU"}},
     .boundFields = 10},
    // The ZUS and health contributions of owners and partners per month.
    {.files = {"Q5ZUWS  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenOwnerZusContributionsTable",
     .fieldCount = 131,
     .fields = "MIE N 2, NUM N 2, TYP C 1, KOD N 5, TDE C 1, DEP C 12, NIP C 13, "
               "REG C 20, PES C 15, TID C 1, NUD C 11, SKN C 31, NAZ C 25, IMI C 15, "
               "DAU D, LIU N 6, LPP N 9.2, ZPC C 1, KSE N 11.2, KSR N 11.2, SES N 11.2, "
               "KEU N 11.2, KRU N 11.2, SEU N 11.2, KEP N 11.2, KRP N 11.2, SEP N 11.2, "
               "KEB N 11.2, KRB N 11.2, SEB N 11.2, KEF N 11.2, KRF N 11.2, SEF N 11.2, "
               "KEK N 11.2, KRK N 11.2, SEK N 11.2, SUC N 11.2, SUW N 11.2, SUS N 11.2, "
               "KCU N 11.2, KWU N 11.2, SCU N 11.2, KWP N 11.2, SWP N 11.2, KCF N 11.2, "
               "KWF N 11.2, SCF N 11.2, KWK N 11.2, SWK N 11.2, NAL N 12.2, WSC N 11.2, "
               "NWC N 11.2, WSW N 11.2, WSB N 11.2, KPO N 11.2, ZZW N 11.2, PLA N 11.2, "
               "NSP N 11.2, NSK N 11.2, NAW N 11.2, KZ1 N 12.2, SFU N 11.2, SFP N 11.2, "
               "SFG N 11.2, KZ2 N 12.2, RAZ N 13.2, DUS N 11.2, DUZ N 11.2, DFF N 11.2, "
               "DRA N 12.2, KTU C 6, PWE N 11.2, PCH N 11.2, PZD N 11.2, WER N 11.2, "
               "WCH N 11.2, WZD N 11.2, PMA C 1, RCA N 5, RNA N 5, RZA N 5, RSA N 5, "
               "RGA N 5, ILK N 5, IDE C 8, DWY D, KCP N 11.2, PFP N 11.2, WFP N 11.2, "
               "PWY N 11.2, WWY N 11.2, POT C 1, ILR N 2, ZAR N 8.2, ILP N 2, ZAP N 8.2, "
               "ILI N 2, ZAI N 8.2, SWC N 11.2, REC N 5, ROP C 1, SWY N 5.2, RZT C 1, "
               "INF C 32, ZFO N 1, ZFP N 1, FORP C 1, PRZP N 12.2, NPOP N 12.2, "
               "RPWP N 12.2, RSKP N 12.2, SSKP N 12.2, ZAPP N 12.2, ZWRP N 12.2, "
               "FORL C 1, PRZL N 12.2, RPWL N 12.2, RSKL N 12.2, SSKL N 12.2, "
               "ZAPL N 12.2, ZWRL N 12.2, FORR C 1, PRZR N 12.2, RPWR N 12.2, "
               "RSKR N 12.2, SSKR N 12.2, ZAPR N 12.2, ZWRR N 12.2, KTW C 6, RE1 C 30, "
               "RE2 N 11.2",
     .tags = {{"STR(MIE,2,0)+STR(NUM,2,0)+UPPER(NAZ)+UPPER(IMI)"},
              {"STR(MIE,2,0)+STR(KOD,5,0)+STR(NUM,2,0)"},
              {"STR(MIE,2,0)+STR(RGA,5,0)+STR(NUM,2,0)"}},
     .boundFields = 129,
     .workingTag = 1},
    // The income-tax advances: quarterly and monthly.
    {.files = {"Q5PITK  .DBF", "Q5PITM  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenIncomeTaxAdvancesTable OpenPreviousIncomeTaxAdvancesTable",
     .fieldCount = 179,
     .fields = "KOD N 3, MIE N 2, UDZ N 7.3, R19-R35 N 12.2, R36 C 30, R37 N 12.2, "
               "R38 C 30, R39-R48 N 12.2, R49 C 30, R50-R54 N 12.2, R551 C 20, "
               "R552 C 20, R561 D, R562 D, R571 N 12.2, R572 N 12.2, R57-R64 N 12.2, "
               "PRZ N 12.2, R68 N 7.3, R69-R72 N 12.2, R77 N 7.3, R78-R81 N 12.2, "
               "R86 N 7.3, R87-R90 N 12.2, R95 N 7.3, R96-R99 N 12.2, R109 N 7.3, "
               "R110-R115 N 12.2, R125 N 7.3, R126-R131 N 12.2, R134 N 7.3, "
               "R135-R138 N 12.2, R141 N 7.3, R142-R145 N 12.2, R146-R149 N 2, "
               "A13 N 7.3, A14-A17 N 12.2, A22 N 7.3, A23-A26 N 12.2, A31 N 7.3, "
               "A32-A35 N 12.2, A40 N 7.3, A41-A44 N 12.2, A49 N 7.3, A50-A53 N 12.2, "
               "A58 N 7.3, A59-A66 N 12.2, A69 N 7.3, A70-A73 N 12.2, A76 N 7.3, "
               "A77-A80 N 12.2, A83 N 7.3, A84-A87 N 12.2, A90 N 7.3, A91-A94 N 12.2, "
               "A97 N 7.3, A98 N 12.2, A99 N 12.2, A100 N 12.2, A101 N 12.2, A104 N 7.3, "
               "A105-A112 N 12.2, INF C 32, RE1 N 3, RE2 N 7.3, RE3 N 12.2, RE4 N 12.2, "
               "RE5 N 12.2, RE6 C 30, RE7 D, ZAW C 1",
     .tags = {{"STR(KOD,3,0) + STR(MIE,2,0)"}},
     .workingTag = 1},
    // The linear-tax advances: quarterly and monthly.
    {.files = {"Q5PILK  .DBF", "Q5PILM  .DBF"},
     .folder = kFolderFirm,
     .openers = "OpenLinearTaxAdvancesTable OpenPreviousLinearTaxAdvancesTable",
     .fieldCount = 96,
     .fields = "KOD N 3, MIE N 2, UDZ N 7.3, R19-R33 N 12.2, R341 C 20, R342 C 20, "
               "R351 D, R352 D, R36-R41 N 12.2, P41 N 12.2, R42 N 12.2, R47 N 7.3, "
               "R48-R51 N 12.2, R56 N 7.3, R57-R60 N 12.2, R65 N 7.3, R66-R69 N 12.2, "
               "R74 N 7.3, R75-R78 N 12.2, R79 N 2, R80 N 2, R81 N 2, A13 N 7.3, "
               "A14-A17 N 12.2, A22 N 7.3, A23-A26 N 12.2, A31 N 7.3, A32-A35 N 12.2, "
               "A40 N 7.3, A41-A44 N 12.2, A49 N 7.3, A50-A53 N 12.2, A58 N 7.3, "
               "A59-A66 N 12.2, INF C 32, RE1 N 3, RE2 N 7.3, RE3 N 12.2, RE4 N 12.2, "
               "RE5 N 12.2, RE6 C 20, RE7 D, ZAW C 1",
     .tags = {{"STR(KOD,3,0) + STR(MIE,2,0)"}},
     .workingTag = 1},
    // The lump-sum tax advances, quarterly and monthly, before 2016.
    {.files = {"Q5RYCK  .DBF", "Q5RYCM  .DBF"},
     .folder = kFolderFirm,
     .lastYear = 2015,
     .openers = "OpenLumpSumTaxAdvancesTable",
     .fieldCount = 75,
     .fields = "KOD N 3, MIE N 2, UDZ N 7.3, EHA N 10.2, EPR N 10.2, EUS N 10.2, "
               "EUI N 10.2, EWZ N 10.2, ENI N 10.2, IHA N 10.2, IPR N 10.2, IUS N 10.2, "
               "IUI N 10.2, IWZ N 10.2, INI N 10.2, UHA N 6.2, UPR N 6.2, UUS N 6.2, "
               "UUI N 6.2, UWZ N 6.2, UNI N 6.2, SHA N 10.2, SPR N 10.2, SUS N 10.2, "
               "SUI N 10.2, SWZ N 10.2, SNI N 10.2, RSR N 10.2, ZHA N 6.2, ZPR N 6.2, "
               "ZUS N 6.2, ZUI N 6.2, ZWZ N 6.2, ZNI N 6.2, OST N 10.2, OZU N 10.2, "
               "OIN N 10.2, OKM N 10.2, OWM N 10.2, ORA N 10.2, DUZ N 10.2, DIN N 10.2, "
               "DUM N 10.2, DRA N 10.2, WHA N 10.2, WPR N 10.2, WUS N 10.2, WUI N 10.2, "
               "WWZ N 10.2, WNI N 10.2, OHA N 10.2, OPR N 10.2, OUS N 10.2, OUI N 10.2, "
               "OWZ N 10.2, ONI N 10.2, ORZ N 10.2, PHA N 10.2, PPR N 10.2, PUS N 10.2, "
               "PUI N 10.2, PWZ N 10.2, PNI N 10.2, RHA N 10.2, RPR N 10.2, RUS N 10.2, "
               "RUI N 10.2, RWZ N 10.2, RNI N 10.2, RRY N 10.2, ORY N 10.2, RNA N 10.2, "
               "INF C 32, RE1 C 30, RE2 N 11.2",
     .tags = {{"STR(KOD,3,0) + STR(MIE,2,0)"}},
     .workingTag = 1},
    // The lump-sum tax advances from 2016: 27 fields more.
    {.files = {"Q5RYTK  .DBF", "Q5RYTM  .DBF"},
     .folder = kFolderFirm,
     .firstYear = 2016,
     .openers = "OpenLumpSumTaxAdvancesTable",
     .fieldCount = 102,
     .base = "Q5RYCK  .DBF",
     .fields = "ERO N 10.2, ER1 N 10.2, ER2 N 10.2, IRO N 10.2, IR1 N 10.2, IR2 N 10.2, "
               "URO N 6.2, UR1 N 6.2, UR2 N 6.2, SRO N 10.2, SR1 N 10.2, SR2 N 10.2, "
               "ZRO N 6.2, ZR1 N 6.2, ZR2 N 6.2, WRO N 10.2, WR1 N 10.2, WR2 N 10.2, "
               "ORO N 10.2, OR1 N 10.2, OR2 N 10.2, PRO N 10.2, PR1 N 10.2, PR2 N 10.2, "
               "RRO N 10.2, RR1 N 10.2, RR2 N 10.2",
     .tags = {{"STR(KOD,3,0) + STR(MIE,2,0)"}},
     .workingTag = 1},

    // ---- Annual-return tables --------------------------------------------------
    // The annual returns; TYP '9' marks the monthly rows of a working year.
    {.files = {"Q5PDRR.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenAnnualReturnsTable",
     .fieldCount = 240,
     .fields = "TYP C 1, RWS N 5, REC N 5, DAT D, INF C 32, A01-A17 C 1, B01-B04 C 6, "
               "C01-C06 C 9, D01-D06 C 13, E01-E10 C 20, F01-F13 C 25, G01-G04 C 30, "
               "H01-H06 C 54, I01-I12 C 70, DA1-DA4 D, K01-K14 N 2, L01-L05 N 4, "
               "M01-M14 N 6.2, N01-N49 N 12, O01-O71 N 12.2",
     .tags = {{"DTOS(DAT)+STR(RECNO(),5,0)"}, {"F01+STR(RWS,5,0)+STR(RECNO(),5,0)"}},
     .workingTag = 1},
    // The first continuation of a return, linked by REK.
    {.files = {"Q5PDRA.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenReturnContinuationTable",
     .fieldCount = 239,
     .fields = "REK N 5, INF C 32, A18-A23 C 1, DA5-DA9 D, K15-K20 N 2, L06-L10 N 4, "
               "N118-N240 N 12, O121-O198 N 12.2, P01-P14 N 7.3",
     .tags = {{"REK"}},
     .workingTag = 1},
    // The second continuation of a return, linked by REK.
    {.files = {"Q5PDRB.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenReturnSupplementTable",
     .fieldCount = 239,
     .fields = "REK N 5, INF C 32, DA10-DA17 D, A24-A33 C 1, B05-B12 C 6, D07-D14 C 13, "
               "E11-E18 C 20, F14-F25 C 25, H07-H18 C 54, I13-I24 C 70, K21-K28 N 2, "
               "L06-L13 N 4, N241-N273 N 12, O199-O308 N 12.2",
     .tags = {{"REK"}},
     .workingTag = 1},
    // The attachment rows, before 2016.
    {.files = {"Q5PDRZ.DBF"},
     .folder = kFolderFirm,
     .lastYear = 2015,
     .openers = "OpenReturnAttachmentsTable",
     .fieldCount = 208,
     .fields = "TYP C 1, REC N 5, REK N 5, LPO N 2, INF C 32, A01-A15 C 1, B01-B05 C 6, "
               "C01-C08 C 9, D01-D25 C 13, E01-E15 C 20, F01-F15 C 25, G01-G05 C 30, "
               "H01 C 54, H02 C 54, H03 C 54, O71 N 12.2, O72 N 12.2, I01-I15 C 70, "
               "DA1-DA9 D, DA0 D, K01-K05 N 2, L01-L05 N 4, M01-M05 N 7.3, O01-O70 N 12.2",
     .tags = {{"TYP+STR(LPO,2,0)"}, {"TYP+STR(RECNO(),6,0)"}, {"TYP+STR(REK,5,0)+STR(LPO,2,0)"}},
     .workingTag = 3},
    // The attachment rows from 2016: 33 fields more.
    {.files = {"Q5PDRX.DBF"},
     .folder = kFolderFirm,
     .firstYear = 2016,
     .openers = "OpenReturnAttachmentsTable",
     .fieldCount = 241,
     .base = "Q5PDRZ.DBF",
     .fields = "A16-A19 C 1, B06 C 6, B07 C 6, B08 C 6, C09-C13 C 9, E16 C 20, E17 C 20, "
               "E18 C 20, F16 C 25, F17 C 25, F18 C 25, O73-O76 N 12.2, G06 C 30, "
               "G07 C 30, G08 C 30, I16 C 70, I17 C 70, I18 C 70, M06 N 7.3, M07 N 7.3, "
               "M08 N 7.3, DA11 D, DA12 D",
     .tags = {{"TYP+STR(LPO,2,0)"}, {"TYP+STR(RECNO(),6,0)"}, {"TYP+STR(REK,5,0)+STR(LPO,2,0)"}},
     .workingTag = 3},
    // The continuation of the attachment rows.
    {.files = {"Q5PDRY.DBF"},
     .folder = kFolderFirm,
     .openers = "OpenReturnAttachmentDetailsTable",
     .fieldCount = 241,
     .fields = "TYP C 1, REK N 5, LPO N 2, INF C 32, DA13-DA20 D, A20-A35 C 1, "
               "B09-B20 C 6, C14-C20 C 9, D26-D40 C 13, E19-E30 C 20, F19-F30 C 25, "
               "G09-G15 C 30, H06-H10 C 54, I19-I30 C 70, K06-K25 N 2, L06-L20 N 4, "
               "M09-M20 N 7.3, O77-O99 N 12.2, O100-O160 N 12.2",
     .tags = {{"REK"}},
     .workingTag = 1},
    // The amount pools of the returns, before 2013.
    {.files = {"Q5PDRE.DBF"},
     .folder = kFolderFirm,
     .lastYear = 2012,
     .openers = "OpenReturnAmountsTable",
     .fieldCount = 188,
     .fields = "REK N 5, INF C 32, N01-N98 N 12, O01-O88 N 12.2",
     .tags = {{"REK"}},
     .workingTag = 1},
    // The amount pools of the returns from 2013: 51 fields more.
    {.files = {"Q5PDRN.DBF"},
     .folder = kFolderFirm,
     .firstYear = 2013,
     .openers = "OpenReturnAmountsTable",
     .fieldCount = 239,
     .base = "Q5PDRE.DBF",
     .fields = "O89-O99 N 12.2, O100-O120 N 12.2, N99 N 12, N100-N117 N 12",
     .tags = {{"REK"}},
     .workingTag = 1},

    // ---- Work tables of the VAT registers --------------------------------------
    // Rebuilt from scratch for each register printout or total; their creators
    // replace what a previous run left.
    // The purchase register sheet.
    {.files = {"Q5EZAP  .DBF"},
     .folder = kFolderFirm,
     .openers = "CreatePurchaseSheetTable",
     .fieldCount = 48,
     .fields = "LPO C 5, NUM C 30, DAV D, DAO D, NA1 C 70, NA2 C 70, AD1 C 32, AD2 C 64, NIP C 20, "
               "BRU N 12.2, NOPO N 12.2, VOPO N 12.2, NOP1 N 12.2, VOP1 N 12.2, NOP2 N 12.2, VOP2 N 12.2, "
               "NOP3 N 12.2, VOP3 N 12.2, NLPO N 12.2, VLPO N 12.2, NLP1 N 12.2, VLP1 N 12.2, NLP2 N 12.2, "
               "VLP2 N 12.2, NLP3 N 12.2, VLP3 N 12.2, S00 N 12.2, ZWO N 12.2, NIE N 12.2, BEO N 12.2, "
               "PAN N 12.2, PAV N 12.2, PON N 12.2, POV N 12.2, KNO N 12.2, KVO N 12.2, KNL N 12.2, "
               "KVL N 12.2, KNZ N 12.2, KVZ N 12.2, KNN N 12.2, KVN N 12.2, KNR N 12.2, KVR N 12.2, "
               "LPK N 5, FOP C 25, OZN C 22, NPO N 12.2"},
    // The margin register sheet.
    {.files = {"Q5ESMA  .DBF"},
     .folder = kFolderFirm,
     .openers = "CreateMarginWorkTable",
     .fieldCount = 8,
     .fields = "LPO C 5, NUM C 40, BRU N 10.2, ZAK N 10.2, MAR N 10.2, NET N 10.2, VAT N 10.2, DAV D"},
    // The sales register print table: issue date, then number.
    {.files = {"Q5ESPP  .DBF"},
     .folder = kFolderFirm,
     .openers = "CreateRegisterPrintTable",
     .fieldCount = 79,
     .fields = "LPO C 5, NUM C 40, DAW D, DAS D, DAV D, NA1 C 70, NA2 C 70, AD1 C 32, AD2 C 64, NIP C 20, "
               "BRU N 12.2, NPO N 12.2, VPO N 12.2, NP1 N 12.2, VP1 N 12.2, NP2 N 12.2, VP2 N 12.2, "
               "NP3 N 12.2, VP3 N 12.2, N0K N 12.2, N0E N 12.2, SBE N 12.2, WOL N 12.2, KNO N 12.2, "
               "KVO N 12.2, KNZ N 12.2, KVZ N 12.2, RHA N 12.2, RPR N 12.2, RUS N 12.2, RNA N 12.2, "
               "RNI N 12.2, RKO N 12.2, RZD N 12.2, RUI N 12.2, RWZ N 12.2, RNW N 12.2, LPK N 5, "
               "NPD N 12.2, NIO N 12.2, UEN N 12.2, UEV N 12.2, IUN N 12.2, IUV N 12.2, DON N 12.2, "
               "DOV N 12.2, ITN N 12.2, ITV N 12.2, UW1 C 70, UW2 C 70, US1-US6 C 40, NN5 N 12.2, "
               "NV5 N 12.2, NN7 N 12.2, NV7 N 12.2, NN8 N 12.2, NV8 N 12.2, RYR N 12.2, UPN N 12.2, "
               "UPV N 12.2, UTN N 12.2, UTV N 12.2, PAN N 12.2, PAV N 12.2, PRO C 17, GTU C 17, "
               "IZN N 12.2, IZV N 12.2, OZN C 22, ZAP N 12.2, WDT N 12.2, WDU N 12.2, EXP N 12.2, "
               "MAN N 12.2",
     .tags = {{"DTOS(DAW)+UPPER(NUM)"}},
     .workingTag = 1},
    // The register summary sheet: VAT date, then number.
    {.files = {"Q5ESZT  .DBF"},
     .folder = kFolderFirm,
     .openers = "CreateRegisterSheetTable",
     .fieldCount = 46,
     .fields = "LPO C 5, NUM C 40, DAW D, DAS D, NA1 C 70, NA2 C 70, MIA C 32, ULI C 64, NIP C 20, "
               "BRU N 12.2, NPO N 12.2, VPO N 12.2, NP1 N 12.2, VP1 N 12.2, NP2 N 12.2, VP2 N 12.2, "
               "NP3 N 12.2, VP3 N 12.2, N0K N 12.2, N0E N 12.2, SBE N 12.2, WOL N 12.2, NPD N 12.2, "
               "DWE N 12.2, NUN N 12.2, NUV N 12.2, IUN N 12.2, IUV N 12.2, NPN N 12.2, NPV N 12.2, "
               "ITN N 12.2, ITV N 12.2, LPK N 6, DAV D, NIO N 12.2, NN5 N 12.2, NV5 N 12.2, NN7 N 12.2, "
               "NV7 N 12.2, NN8 N 12.2, NV8 N 12.2, IZN N 12.2, IZV N 12.2, PAN N 12.2, PAV N 12.2, "
               "WDU N 12.2",
     .tags = {{"DTOS(DAV)+UPPER(NUM)"}},
     .workingTag = 1},
    // The account structure: amounts per ledger account.
    {.files = {"Q5KONTE.DBF"},
     .folder = kFolderFirm,
     .openers = "CreateAccountStructureTable",
     .fieldCount = 7,
     .fields = "NAZ C 34, NUM C 8, NET N 11.2, VAT N 11.2, NIV N 11.2, BRU N 11.2, REC N 5",
     .tags = {{"NUM"}, {"STR(REC,5,0)"}}},
    // The account structure list with its group rows; REC is not bound.
    {.files = {"Q5KONTES.DBF"},
     .folder = kFolderFirm,
     .openers = "CreateAccountStructureSumTable",
     .fieldCount = 7,
     .base = "Q5KONTE.DBF",
     .boundFields = 6},
    // The communes, looked up by name when XML invoices are read.
    {.files = {"Q5GMINY.DBF"},
     .folder = kFolderCommon,
     .openers = "OpenCommunesTable",
     .fieldCount = 1,
     .fields = "NAZ C 40",
     .tags = {{"UPPER(NAZ)"}},
     .workingTag = 1},

    // ---- Export copies ---------------------------------------------------------
    // The layouts above under other names, in a folder the caller gives; their
    // openers bind the few fields they need by name.
    // The taxpayer export copy.
    {.files = {"Q5PAWLEX.DBF"},
     .folder = kFolderGiven,
     .openers = "OpenTaxpayerExportTable",
     .fieldCount = 117,
     .base = "Q5PAWL.DBF"},
    // The contractors export copy.
    {.files = {"Q5KHNTEX.DBF"},
     .folder = kFolderGiven,
     .openers = "OpenContractorsExportTable",
     .fieldCount = 43,
     .base = "Q5KHNT.DBF"},
    // The accounts export copy.
    {.files = {"Q5KONTEX.DBF"},
     .folder = kFolderGiven,
     .openers = "OpenAccountsExportTable",
     .fieldCount = 9,
     .base = "Q5KONT.DBF"},
    // The event descriptions export copy.
    {.files = {"Q5OPISEX.DBF"},
     .folder = kFolderGiven,
     .openers = "OpenEventDescriptionsExportTable",
     .fieldCount = 4,
     .base = "Q5OPIS.DBF"},
    // The cash book export copy.
    {.files = {"Q5KASAEX.DBF"},
     .folder = kFolderGiven,
     .openers = "OpenCashBookExportTable",
     .fieldCount = 35,
     .base = "Q5KASA.DBF",
     .tags = {{"STR(TYZ,2,0)+STR(ROK,4,0)+STR(REK,6,0)"}}},
    // The settlements export copy.
    {.files = {"Q5ROZLEX.DBF"},
     .folder = kFolderGiven,
     .openers = "OpenSettlementsExportTable",
     .fieldCount = 24,
     .base = "Q5ROZL.DBF",
     .tags = {{"STR(TYZ,2,0)+STR(ROK,4,0)+STR(REK,6,0)"}}},
    // The purchase documents and positions exchange files.
    {.files = {"Q5ZAEX  .DBF"},
     .folder = kFolderGiven,
     .openers = "OpenPurchaseDocsExchange",
     .fieldCount = 64,
     .base = "Q5ZAKU  .DBF"},
    {.files = {"Q5EZEX  .DBF"},
     .folder = kFolderGiven,
     .openers = "OpenPurchaseItemsExchange",
     .fieldCount = 56,
     .base = "Q5ZAKE  .DBF"},
    // The sales documents export copies.
    {.files = {"Q5SPEX  .DBF", "Q5SPMX  .DBF"},
     .folder = kFolderGiven,
     .openers = "OpenSalesExportTable",
     .fieldCount = 84,
     .base = "Q5SPRZ  .DBF"},
    // The sales positions export copy.
    {.files = {"Q5ESEX  .DBF"},
     .folder = kFolderGiven,
     .openers = "OpenSalesItemsExportTable",
     .fieldCount = 65,
     .base = "Q5SPRE  .DBF",
     .tags = {{"STR(REK,7,0)+STR(RECNO(),7,0)"}}},
    // The sales recipients export copy (with Q5SOEX  .MDX).
    {.files = {"Q5SOEX  .DBF"},
     .folder = kFolderGiven,
     .openers = "OpenSalesRecipientsExportTable",
     .fieldCount = 17,
     .base = "Q5SPRO  .DBF",
     .tags = {{"STR(SPR,1,0)+STR(REK,7,0)"}},
     .workingTag = 1},
};

}  // namespace

// The count comes from the array's own size at compile time, so an entry added to or removed from
// the catalogue needs no second number changed here. It counts layouts, not files: an entry that
// lists six file names, such as the VAT returns, counts once, and so does the JPK rows entry,
// which lists none. The cast gives a signed result, so that callers and TableSourceAt can compare
// it with an int index without mixing signed and unsigned values.
int TableSourceCount() { return static_cast<int>(std::size(kTableSources)); }

// Gives the entry at a zero-based position, so a full walk runs from 0 to TableSourceCount() - 1;
// index 0 is the entry of Q5KATA.DBF and index 1 that of Q5KAPA.DBF. The position is just the
// place in the list and moves when an entry is inserted before it, so it is no lasting key for a
// table. A caller that needs a certain layout has to look at the entry's contents, and for layouts
// split by year at the year limits too.
const TableSource* TableSourceAt(int index) {
  // Both ends are checked before the array is touched, since indexing outside it would be
  // undefined behaviour. An index equal to the count is already one past the last entry, hence >=
  // and not >. A negative or too large index yields a null pointer, which callers must test for
  // unless they keep to the range themselves; a loop may also use it as its end mark.
  if (index < 0 || index >= TableSourceCount()) return nullptr;
  // Hands out the address of the entry itself, not a copy, so the same index gives the same
  // pointer on each call. The array has static storage, so the pointer stays valid until the
  // program ends; the caller must not free it, and the const keeps the shared catalogue read-only.
  return &kTableSources[index];
}
