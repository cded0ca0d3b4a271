#include "env/program/history.h"

#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/program/environment.h"

TabuBindings Tabu;

namespace {

constexpr unsigned kLogTabuDir = 357;

void DefineHistory() {
  AllocDbfDefinition();
  DefineField(PackedName("COS"), FieldSpec(15, 0, kSpecCharacter));
  DefineField(PackedName("KTO"), FieldSpec(15, 0, kSpecCharacter));
  DefineField(PackedName("DAT"), FieldSpec(8, 0, kSpecDate));
  DefineField(PackedName("OGO"), FieldSpec(8, 0, kSpecCharacter));
  DefineField(PackedName("DGO"), FieldSpec(8, 0, kSpecCharacter));
  DefineTag("DTOS(DAT)+OGO");
}

}  // namespace

void DefineTabu() {
  AllocDbfDefinition();
  DefineField(PackedName("WER"), FieldSpec(3, 0, kSpecCharacter));
  DefineField(PackedName("BAZ"), FieldSpec(12, 0, kSpecCharacter));
  DefineField(PackedName("POL"), FieldSpec(8, 0, kSpecCharacter));
  DefineField(PackedName("CZY"), FieldSpec(2, 0, kSpecNumeric));
  DefineField(PackedName("TYP"), FieldSpec(1, 0, kSpecCharacter));
  DefineField(PackedName("RZA"), FieldSpec(2, 0, kSpecNumeric));
  DefineField(PackedName("KOL"), FieldSpec(3, 0, kSpecNumeric));
  DefineField(PackedName("WID"), FieldSpec(2, 0, kSpecNumeric));
  DefineField(PackedName("NAZ"), FieldSpec(30, 0, kSpecCharacter));
  DefineField(PackedName("ILK"), FieldSpec(2, 0, kSpecNumeric));
  DefineField(PackedName("ILP"), FieldSpec(2, 0, kSpecNumeric));
  DefineField(PackedName("POD"), FieldSpec(2, 0, kSpecNumeric));
  DefineField(PackedName("LMA"), FieldSpec(2, 0, kSpecNumeric));
  DefineField(PackedName("GMA"), FieldSpec(2, 0, kSpecNumeric));
  DefineField(PackedName("SOD"), FieldSpec(5, 0, kSpecNumeric));
  DefineField(PackedName("SDO"), FieldSpec(5, 0, kSpecNumeric));
  DefineField(PackedName("RE1"), FieldSpec(20, 0, kSpecCharacter));
  DefineField(PackedName("RE2"), FieldSpec(3, 0, kSpecNumeric));
  DefineField(PackedName("RE3"), FieldSpec(20, 0, kSpecCharacter));
  DefineField(PackedName("RE4"), FieldSpec(3, 0, kSpecNumeric));
  DefineField(PackedName("RE5"), FieldSpec(20, 0, kSpecCharacter));
  DefineTag("WER+BAZ+POL");
}

int open_hist(HistoryRecord* hist, int flags) {
  DefineHistory();
  int rc = open_dbf("Q5HIST.DBF", &hist->table, GetFieldsInfo(), &hist->index, GetTagsInfo(), flags);
  if (rc == 0) {
    ResetDbfActivation(hist->table, hist->index);
    hist->COS = ActivateField();
    hist->KTO = ActivateField();
    hist->DAT = ActivateField();
    hist->OGO = ActivateField();
    hist->DGO = ActivateField();
    hist->tag = ActivateTag();
    d4tag_select(hist->table, hist->tag);
  }
  ReleaseDbfDefinition();
  return rc;
}

int LogMenuUse(int marked, const char* text, int recordNumber) {
  Environment* env = EnvCurrent();
  if (!env || env->usageHistoryOn == 'N' || !marked || recordNumber < 0) return -1;
  // A failed history write must not stop the menu function that follows:
  // the engine's error state is put back as it was.
  EngineSettings* engine = &env->engineSettings;
  if (engine->initMarker != kEngineInitMarker) return -1;  // the engine is not started
  const int32_t errorBefore = engine->errorCode;
  HistoryRecord hist{};
  if (open_hist(&hist, 0) != 0) {
    engine->errorCode = errorBefore;
    return -1;
  }
  char date[10] = {}, clock[10] = {};
  ClockDateText(date, sizeof date);
  ClockTimeText(clock, sizeof clock);
  int result = -1;
  if (recordNumber == 0) {
    if (d4append_start(hist.table, 0) == 0) {
      d4blank(hist.table);
      f4assign(hist.COS, text ? text : "");
      f4assign(hist.KTO, env->userName);
      f4assign(hist.DAT, date);
      f4assign(hist.OGO, clock);
      if (d4append(hist.table) == 0) result = d4recno(hist.table);
    }
  } else if (d4go(hist.table, recordNumber) == 0) {
    f4assign(hist.DGO, clock);
    if (d4write(hist.table, recordNumber) == 0) result = recordNumber;
  }
  d4close(hist.table);
  if (result < 0) engine->errorCode = errorBefore;
  return result;
}

int open_tabu(int flags) {
  Environment* env = EnvCurrent();
  DefineTabu();
  SaveDir();
  if (env->tabuInCurrentDir != 'T') {
    int rc = SwitchDir(kDirPrintSettings, kLogTabuDir);
    if (rc != 0) {
      RestoreDir();
      ReleaseDbfDefinition();
      return rc;
    }
  }
  int rc = open_dbf("Q5TABW.DBF", &Tabu.table, GetFieldsInfo(), &Tabu.index, GetTagsInfo(), flags);
  RestoreDir();
  if (rc == 0) {
    ResetDbfActivation(Tabu.table, Tabu.index);
    DbfField** bound[] = {&Tabu.WER, &Tabu.BAZ, &Tabu.POL, &Tabu.CZY, &Tabu.TYP, &Tabu.RZA, &Tabu.KOL,
                          &Tabu.WID, &Tabu.NAZ, &Tabu.ILK, &Tabu.ILP, &Tabu.POD, &Tabu.LMA, &Tabu.GMA,
                          &Tabu.SOD, &Tabu.SDO, &Tabu.RE1, &Tabu.RE2, &Tabu.RE3};
    for (DbfField** f : bound) *f = ActivateField();
    Tabu.tag = ActivateTag();
    d4tag_select(Tabu.table, Tabu.tag);
  }
  ReleaseDbfDefinition();
  return rc;
}
