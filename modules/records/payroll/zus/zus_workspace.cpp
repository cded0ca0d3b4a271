// The state of the running ZUS settlement.
#include "modules/records/payroll/zus/zus_workspace.h"

namespace {

ZusReportWorkspace g_workspace{};
ZusPersonWork g_person{};

}  // namespace

ZusReportWorkspace& ZusWorkspace() { return g_workspace; }
ZusPersonWork& ZusPerson() { return g_person; }
