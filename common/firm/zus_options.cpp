/*
 * Moves one options record between memory and the parameter store. A single table gives the
 * number, place, type and default of the stored options, and loading and saving both walk it, so
 * the two cannot drift apart. Loading also derives the rate in use, and the payer folder is taken
 * from the global record, so LoadZusOptions has to run before ChangeToPayerFolder.
 */
#include "common/firm/zus_options.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "common/tables/option_list.h"
#include "common/tables/settings.h"
#include "env/io/folders.h"
#include "env/program/environment.h"

ZusOptionsRecord ZusOptions;

namespace {

constexpr unsigned kSitePayerFolder = 7126;

#define ZO(member) offsetof(ZusOptionsRecord, member)
const OptionEntry kZusOptions[] = {
    TextOpt(1, ZO(payerFolder), sizeof ZusOptionsRecord::payerFolder),
    FlagOpt(26, ZO(option26), 'N'),
    FlagOpt(27, ZO(option27), 'T'),
    FlagOpt(51, ZO(option51), 'T'),
    IntOpt(28, ZO(choice28), 1),
    IntOpt(44, ZO(choice44), 1),
    IntOpt(47, ZO(choice47), 1),
    IntOpt(49, ZO(choice49), 1),
    IntOpt(50, ZO(choice50), 1),
    DecimalOpt(52, ZO(rateTo2018), 1.8),
    DecimalOpt(55, ZO(rateFrom2018), 1.67),
    DecimalOpt(2, ZO(option2), 0),
    DecimalOpt(56, ZO(option56), 0),
    TextOpt(57, ZO(date57), sizeof ZusOptionsRecord::date57),
};
#undef ZO

}  // namespace

int OpenZusOptions(ParamTable* table, int mode) { return ParamOpenStore(table, kStoreZusOptions, 0, mode); }

int LoadZusOptions() {
  // Read into a local first: when the store cannot be opened, the options already in memory stay
  // as they were.
  ZusOptionsRecord read{};
  int rc = ReadOptionsPass(OpenZusOptions, kZusOptions, &read);
  if (rc == kPassNotOpened) return -1;
  read.rateInUse = read.rateFrom2018;
  // An option 56 of 4.0 with option 2 still 0 becomes an option 2 of 2.5. Zeroing option 56 keeps
  // the move from being repeated once the record is saved.
  if (read.option56 > 1.5 && read.option2 == 0) read.option2 = read.option56 - 1.5;
  read.option56 = 0;
  ZusOptions = read;
  return rc;
}

int SaveZusOptions() {
  int rc = WriteOptionsPass(OpenZusOptions, kZusOptions, &ZusOptions);
  return rc == kPassNotOpened ? -1 : rc;
}

int ChangeToPayerFolder() {
  std::string folder(ZusOptions.payerFolder, strnlen(ZusOptions.payerFolder, sizeof ZusOptions.payerFolder));
  while (!folder.empty() && folder.back() == ' ') folder.pop_back();
  while (!folder.empty() && folder.front() == ' ') folder.erase(0, 1);
  if (folder.empty()) return -1;
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  DirRecord rec{};
  if (!TransDir(folder.c_str(), &rec)) return -1;
  return ChangeDir(&rec, kSitePayerFolder, kChangeDirSilent);
}
