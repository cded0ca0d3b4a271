// goodsstation: a station of the goods register over a firm folder of the
// working year 2025 (the firm's goods table is made when it is missing).
//
//   goodsstation register <firm folder>
//     The register "Spis towarów" on the terminal, as a module opens it
//     (the walk under tmux); Esc leaves it.
//   goodsstation services <firm folder>
//     The register "Spis usług" on the terminal likewise.
//   goodsstation update <firm folder> <code> <count> <change> <start file>
//     Waits for the start file (20 s at most), then calls the quantity
//     update `count` times with `change` on the code, headless, without
//     the report window's title (report flag 0).  Exits 0 when every call
//     answered 0.
//   goodsstation set <firm folder> <code> <field> <text>
//     Another station's change of the item: the field set to the text
//     under the record's lock and written.  Exits 0 when written.
//   goodsstation lock <firm folder> <code>
//     Locks the record of the code once, without waiting: exits 0 when it
//     had the lock, 1 when another station holds it.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_record.h"
#include "common/goods/goods_register.h"
#include "common/goods/services_register.h"
#include "common/goods/stock_params.h"
#include "common/goods/stock_update.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "modules/vat/goods/goods_catalogue.h"
#include "platform/console.h"
#include "tests/programs/station_files.h"

extern const ResourceDirectory MainResources;
extern const ResourceDirectory VatModuleResources;

namespace {

using station::WaitForFile;

int CommonTable() { return 1; }
int ModuleTable() { return 1; }

// The environment of a station of 2025 in the firm folder, all rights.
Environment* Start(int argc, char** argv, bool headless) {
  if (chdir(argv[2]) != 0) return nullptr;
  Environment* env = CreateEnvironment(1, argv);
  if (!env) return nullptr;
  ExecutableInstance = &MainResources;
  ActiveInstance = &VatModuleResources;
  EnvAddRcsObj(CommonTable, kMsgClassExe);
  EnvAddRcsObj(ModuleTable, kMsgClassActive);
  EngineSettings* s = &env->engineSettings;
  d4init(s);
  s->exclusive = 0;
  s->lockAttempts = -1;
  MainOptions.workingYear = env->workingYear = 2025;
  MainOptions.vatRates[0] = 23;
  MainOptions.vatRates[1] = 8;
  MainOptions.vatRates[2] = 5;
  MainOptions.vatRates[3] = 7;
  LumpSumRatesOfYear(2025, MainOptions.lumpSumRates);
  env->askConfirmations = 'N';
  env->cashRegisterModel = 1;
  if (headless) platform::ConsoleOpenHeadless(30, 80);
  (void)argc;
  if (w4init_video(1) != 0) return nullptr;
  open_envr_win();
  return env;
}

void Stop(Environment* env) {
  d4close_all(&env->engineSettings);
  close_envr_win();
  w4init_undo();
  w4close_video(1);
  DeleteEnvironment();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::string mode = argv[1];
  if (mode == "register") {
    Environment* env = Start(argc, argv, false);
    if (!env) return 3;
    LoadStockParams();
    if (OpenGoodsTable(0) != 0) return 4;
    RunVatGoodsRegister();
    Stop(env);
    return 0;
  }
  if (mode == "services") {
    Environment* env = Start(argc, argv, false);
    if (!env) return 3;
    LoadStockParams();
    SetVatGoodsRegisterSetup();
    if (OpenServicesTable(0) != 0) return 4;
    goods::ServicesRegister();
    Stop(env);
    return 0;
  }
  if (mode == "update" && argc >= 7) {
    Environment* env = Start(argc, argv, true);
    if (!env) return 3;
    LoadStockParams();
    if (!WaitForFile(argv[6])) return 5;
    int count = std::atoi(argv[4]);
    double change = std::atof(argv[5]);
    for (int i = 0; i < count; ++i)
      if (goods::UpdateGoodsQuantity(argv[3], "", change, 0) != 0) return 10;
    goods::CloseStockUpdateWindow(0);
    Stop(env);
    return 0;
  }
  if (mode == "set" && argc >= 6) {
    Environment* env = Start(argc, argv, true);
    if (!env) return 3;
    if (OpenGoodsTable(0) != 0) return 4;
    std::string code = argv[3];
    code.resize(18, ' ');
    DbfTable* t = GoodsBinding.table;
    if (goods::SeekGoodsByCode(code.c_str()) != 0) return 6;
    DbfField* f = BoundField(&GoodsBinding, argv[4]);
    if (!f || go_and_lock(t, d4recno(t)) != 0) return 7;
    f4assign(f, argv[5]);
    int rc = write_and_unlock(t);
    Stop(env);
    return rc == 0 ? 0 : 1;
  }
  if (mode == "lock" && argc >= 4) {
    Environment* env = Start(argc, argv, true);
    if (!env) return 3;
    env->engineSettings.lockAttempts = 1;
    if (OpenGoodsTable(0) != 0) return 4;
    std::string code = argv[3];
    code.resize(18, ' ');
    if (goods::SeekGoodsByCode(code.c_str()) != 0) return 6;
    int rc = d4lock(GoodsBinding.table, d4recno(GoodsBinding.table));
    Stop(env);
    return rc == 0 ? 0 : 1;
  }
  return 2;
}
