/*
 * Constant layout descriptions are turned into open DBF tables, and the results land in global
 * bindings that the callers then read. The small openers differ only in layout, year and mode, and
 * pass through OpenDeclTable, which parses the description, collects the binding's slots and calls
 * the catalogue's opener. Tables in the common folder are first guarded by CommonFolderReached, so
 * that they are not created in a fallback folder. The yearly tables take the working year from
 * MainOptions at the moment of the call, except the lump-sum one, whose year the caller gives.
 */
#include "common/decl/decl_tables.h"

#include <cstdio>

#include "common/tables/catalogue.h"
#include "common/tables/official_lists.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "platform/dbf_io.h"

// Shared state: there is one binding per table, so a second open of the same kind reuses the same
// slots. The lump-sum binding serves both the monthly and the quarterly file, hence only one of
// them is bound at a time.
TableBinding TaxScaleBinding, OssBinding, ViuDoBinding, ViuDoRowsBinding, EbcRatesBinding, RyczaltYearBinding;

namespace {

// The reach test and the deletion both pass this same site number to SwitchDir, so that they ask
// for the folder in the same way.
constexpr unsigned kSiteTaxScaleFolder = 6108;

// The two blanks in the file name are the place of the year's digits; TaxScaleFileName must print
// the same pattern, or the deletion would miss the file that the opener made. There are no tags,
// which is why the opener asks for no index.
const TableSource kTaxScale = {.files = {"Q5TABE  .DBF"},
                               .folder = kFolderCommon,
                               .fieldCount = 3,
                               .fields = "PODS N 9.2, PODA N 9.2, PROC N 4.1"};

// The field count includes ranges written out: OP1-OP6 counts as six, which brings the list to 33.
// Change the count together with the list. The second tag appends the record number to the date,
// so rows of one day keep a fixed order.
const TableSource kOss = {
    .files = {"Q5VOSS  .DBF"},
    .folder = kFolderFirm,
    .fieldCount = 33,
    .fields = "MIE N 2, TYD N 1, KSV N 1, KRA C 30, KKR C 2, ROD N 1, OP1-OP6 C 40, ILO N 13.4, DAS D, "
              "NET N 12.2, NWA C 3, RST N 1, VST N 4.1, VAT N 12.2, VWA C 3, OPL C 70, ZAL N 12.2, NRD C 40, "
              "DAW D, DAK D, KRO N 4, KKW N 1, SKD N 1, SKR N 1, OFA C 70, AD1 C 70, AD2 C 70, INF C 32",
    .tags = {{"STR(MIE,2,0)"}, {"DTOS(DAS)+STR(RECNO(),6,0)"}},
    .workingTag = 1};

// After the first 14 fields come two parallel runs of 27 amounts, with names ending in V and then
// in K, and INF closes the list: 14 + 54 + 1 = 69. The pairs share their first two letters except
// FIV, whose partner by position is FNK, so a name built by swapping the last letter fails there.
// The working tag is counted from one, as this table's only tag has number 1.
const TableSource kViuDo = {
    .files = {"Q5VIUD  .DBF"},
    .folder = kFolderFirm,
    .fieldCount = 69,
    .fields = "REC N 6, RDE N 6, NRF C 32, EXP C 1, WYS C 1, UPO C 1, DAW D, KWA N 1, CEL N 1, VTO N 12.2, "
              "VUS N 12.2, RVA N 12.2, KVA N 12.2, KWO N 12.2, ATV N 12.2, BEV N 12.2, BGV N 12.2, HRV N 12.2, "
              "CYV N 12.2, CZV N 12.2, DKV N 12.2, EEV N 12.2, FIV N 12.2, FRV N 12.2, ELV N 12.2, ESV N 12.2, "
              "NLV N 12.2, IEV N 12.2, XIV N 12.2, LTV N 12.2, LUV N 12.2, LVV N 12.2, MTV N 12.2, DEV N 12.2, "
              "PTV N 12.2, ROV N 12.2, SKV N 12.2, SIV N 12.2, SEV N 12.2, HUV N 12.2, ITV N 12.2, ATK N 12.2, "
              "BEK N 12.2, BGK N 12.2, HRK N 12.2, CYK N 12.2, CZK N 12.2, DKK N 12.2, EEK N 12.2, FNK N 12.2, "
              "FRK N 12.2, ELK N 12.2, ESK N 12.2, NLK N 12.2, IEK N 12.2, XIK N 12.2, LTK N 12.2, LUK N 12.2, "
              "LVK N 12.2, MTK N 12.2, DEK N 12.2, PTK N 12.2, ROK N 12.2, SKK N 12.2, SIK N 12.2, SEK N 12.2, "
              "HUK N 12.2, ITK N 12.2, INF C 32",
    .tags = {{"STR (KWA,1,0)+STR(CEL,1,0)"}},
    .workingTag = 1};

// No working tag is named here, unlike in the two layouts above. STR pads on the left, which makes
// text order agree with number order: a rate of 8 gives " 8.0" and sorts before "23.0". The second
// and third tags share the prefix REK, TYD, KRA and differ in what follows it.
const TableSource kViuDoRows = {
    .files = {"Q5VIUE  .DBF"},
    .folder = kFolderFirm,
    .fieldCount = 21,
    .fields = "REK N 6, ROS N 6, KWA N 1, CEL N 1, KRA C 30, KKR C 2, TYD N 1, ROD N 1, RST N 1, STA N 4.1, "
              "POD N 12.2, VAT N 12.2, KRO N 4, KKW N 1, KVA N 12.2, PUS N 12.2, PTO N 12.2, VUS N 12.2, "
              "VTO N 12.2, SVA N 12.2, INF C 32",
    .tags = {{"STR (KWA,1,0) + STR (CEL,1,0) + KRA + STR (TYD,1,0) + STR (ROD,1,0) + STR (KRO,4,0) + "
              "STR (KKW,1,0)"},
             {"STR (REK,6,0) + STR (TYD,1,0) + KRA + STR (ROD,1,0) + STR (RST,1,0) + STR (STA,4,1)"},
             {"STR (REK,6,0) + STR (TYD,1,0) + KRA + STR (KRO,4,0) + STR (KKW,1,0)"}}};

// Seven of the nine fields are bound, ROK to INF in definition order, so RE1 and RE2 lie beyond
// the bound ones. The tags hold currency and country in capitals, and a key to be sought must be
// in capitals too.
const TableSource kEbcRates = {
    .files = {"Q5EBCEUR.DBF"},
    .folder = kFolderCommon,
    .fieldCount = 9,
    .fields = "ROK N 4, KWA N 1, KRA C 30, KKR C 2, WAL C 3, KUR N 10.5, INF C 32, RE1 C 20, RE2 N 10.2",
    .tags = {{"STR(ROK,4,0)+STR(KWA,1,0)+UPPER(WAL)"}, {"STR(ROK,4,0)+STR(KWA,1,0)+UPPER(KRA)"},
             {"UPPER(KRA)+STR(ROK,4,0)+STR(KWA,1,0)"}},
    .boundFields = 7};

// One structure serves two files; the position in this list matters, because OpenRyczaltYearTable
// picks index 0 or 1 by its quarterly flag. The tag's key is five characters wide: KOD 7 with MIE
// 3 gives "  7 3".
const TableSource kRyczaltYear = {
    .files = {"Q5RYZM  .DBF", "Q5RYZK  .DBF"},
    .folder = kFolderFirm,
    .fieldCount = 160,
    .fields = 
"KOD N 3, MIE N 2, EHA N 11.2, EPR N 11.2, EUS N 11.2, ENA N 11.2, ENI N 11.2, EKO N 11.2, "
               "ENW N 11.2, EZD N 11.2, EUI N 11.2, EWZ N 11.2, ER1 N 11.2, ER2 N 11.2, ERA N 11.2, "
               "NPR N 11.2, UNP N 6.2, NPU N 11.2, KNP N 11.2, RNP N 11.2, RWP N 11.2, NST N 11.2, "
               "UDZ N 6.2, SHA N 11.2, SPR N 11.2, SUS N 11.2, SNA N 11.2, SNI N 11.2, SKO N 11.2, "
               "SNW N 11.2, SZD N 11.2, SUI N 11.2, SWZ N 11.2, SR1 N 11.2, SR2 N 11.2, RSR N 11.2, "
               "S85 N 11.2, S12 N 11.2, SUM N 11.2, SUT N 11.2, ZWO N 11.2, PNA N 11.2, UHA N 6.2, "
               "UPR N 6.2, UUS N 6.2, UNI N 6.2, UKO N 6.2, UNW N 6.2, UZD N 6.2, UUI N 6.2, UWZ N 6.2, "
               "UR1 N 6.2, UR2 N 6.2, OST N 11.2, OZU N 11.2, OTP N 11.2, OIN N 11.2, ORA N 11.2, "
               "DLM N 11.2, DLW N 11.2, KST N 11.2, KSN N 11.2, KZU N 11.2, KZD N 11.2, KTP N 11.2, "
               "WHA N 11.2, WPR N 11.2, WUS N 11.2, WNI N 11.2, WKO N 11.2, WNW N 11.2, WZD N 11.2, "
               "WUI N 11.2, WWZ N 11.2, WR1 N 11.2, WR2 N 11.2, OHA N 11.2, OPR N 11.2, OUS N 11.2, "
               "ONI N 11.2, OKO N 11.2, ONW N 11.2, OZD N 11.2, OUI N 11.2, OWZ N 11.2, OR1 N 11.2, "
               "OR2 N 11.2, ORZ N 11.2, PHA N 11, PPR N 11, PUS N 11, PNI N 11, PKO N 11, PNW N 11, "
               "PZD N 11, PUI N 11, PWZ N 11, PR1 N 11, PR2 N 11, RHA N 11.2, RPR N 11.2, RUS N 11.2, "
               "RNI N 11.2, RKO N 11.2, RNW N 11.2, RZD N 11.2, RUI N 11.2, RWZ N 11.2, RRY N 11.2, "
               "RE1 N 11.2, RE2 N 11.2, RE3 N 11.2, RE4 N 11.2, RNA N 11, ZAP N 11, INF C 32, RE5 C 30, "
               "IHA N 11.2, IPR N 11.2, IUS N 11.2, INA N 11.2, INI N 11.2, IKO N 11.2, INW N 11.2, "
               "IZD N 11.2, IUI N 11.2, IWZ N 11.2, IR1 N 11.2, IR2 N 11.2, IRA N 11.2, IUD N 6.2, "
               "BHA N 11.2, BPR N 11.2, BUS N 11.2, BNA N 11.2, BNI N 11.2, BKO N 11.2, BNW N 11.2, "
               "BZD N 11.2, BUI N 11.2, BWZ N 11.2, BR1 N 11.2, BR2 N 11.2, BIR N 11.2, CHA N 11.2, "
               "CPR N 11.2, CUS N 11.2, CNI N 11.2, CKO N 11.2, CNW N 11.2, CZD N 11.2, CUI N 11.2, "
               "CWZ N 11.2, CR1 N 11.2, CR2 N 11.2, CIR N 11.2, OCP N 11.2, ODZ N 11.2, OCO N 11.2, "
               "ODO N 11.2",
    .tags = {{"STR(KOD,3,0) + STR(MIE,2,0)"}},
    .workingTag = 1};

int WorkingYear() { return MainOptions.workingYear; }

// The common card-file folder can be entered: a folder that cannot be
// reached sends SwitchDir to the program folder, which is no place for
// these tables.  The previous folder is current again afterwards.
bool CommonFolderReached() {
  Environment* env = EnvCurrent();
  SaveDir();
  // When no shared folder is set (blank or empty), whatever folder SwitchDir selected is accepted,
  // the data root included. When one is set, ending up in the data root means that the fallback
  // was taken, and the answer is false. The folders are compared by address, not by path.
  bool reached = SwitchDir(kDirShared, kSiteTaxScaleFolder) == 0 &&
                 (env->sharedDir[0] == ' ' || env->sharedDir[0] == 0 || env->currentDir != &env->dataRootDir);
  // Runs on failure as well, since a failed switch may already have changed the current folder.
  RestoreDir();
  return reached;
}

}  // namespace

int OpenDeclTable(const TableSource& source, const char* name, int year, int mode, TableBinding* binding,
                  bool withTags) {
  // Static, so each call overwrites the layout of the previous one; nothing may rely on it after
  // the next open, and two opens must not run at the same time.
  static TableLayout layout;
  if (ReadTableLayout(&source, &layout, nullptr, 0) != 0) return -1;
  BindingSlots slots = BindingSlotsOf(binding);
  // With no index slot the table is opened without its tags, even if the layout defines some.
  if (!withTags) slots.index = nullptr;
  return OpenTableLayout(&layout, name, year, mode, &slots, nullptr);
}

// The name lies in a static buffer and is valid until the next call. Only the last two digits
// count: 2025 gives "Q5TABE25.DBF", and 2005 gives "Q5TABE05.DBF" thanks to the zero padding.
const char* TaxScaleFileName(int year) {
  static char name[16];
  std::snprintf(name, sizeof name, "Q5TABE%02i.DBF", year % 100);
  return name;
}

int OpenTaxScaleTable(bool lawsScale) {
  if (!CommonFolderReached()) return -1;
  // Any non-zero result of the opener becomes -1 here, while the other openers pass it on
  // unchanged.
  if (OpenDeclTable(kTaxScale, kTaxScale.files[0], WorkingYear(), 0, &TaxScaleBinding, false) != 0) return -1;
  if (lawsScale) FillTaxScaleFromList(&TaxScaleBinding, WorkingYear());
  return 0;
}

// Close the table first. The reach test puts the previous folder back, so the folder has to be
// entered again here: the file name carries no path and is looked up in the current folder.
int DeleteTaxScaleTable() {
  if (!CommonFolderReached()) return -1;
  SaveDir();
  SwitchDir(kDirShared, kSiteTaxScaleFolder);
  int rc = platform::DbfRemove(TaxScaleFileName(WorkingYear())) == 0 ? 0 : -1;
  // The folder is restored whether or not the removal succeeded; the result was stored beforehand.
  RestoreDir();
  return rc;
}

int OpenOssTable(int mode) { return OpenDeclTable(kOss, kOss.files[0], WorkingYear(), mode, &OssBinding); }
int OpenViuDoTable(int mode) { return OpenDeclTable(kViuDo, kViuDo.files[0], WorkingYear(), mode, &ViuDoBinding); }
int OpenViuDoRowsTable(int mode) {
  return OpenDeclTable(kViuDoRows, kViuDoRows.files[0], WorkingYear(), mode, &ViuDoRowsBinding);
}
int OpenEbcRatesTable(int mode) {
  if (!CommonFolderReached()) return -1;
  // Year 0 is passed because this file name has no blanks for a year: one file holds the rates of
  // all years, told apart by ROK.
  int rc = OpenDeclTable(kEbcRates, kEbcRates.files[0], 0, mode, &EbcRatesBinding);
  // Deselects the tag, so that reading goes in record order until a caller selects one for its
  // seek.
  if (rc == 0 && EbcRatesBinding.table) d4tag_select(EbcRatesBinding.table, nullptr);
  return rc;
}
int OpenRyczaltYearTable(int year, int quarterly, int mode) {
  // Any non-zero flag means the quarterly file, so the index stays within the two names.
  return OpenDeclTable(kRyczaltYear, kRyczaltYear.files[quarterly ? 1 : 0], year, mode, &RyczaltYearBinding);
}
