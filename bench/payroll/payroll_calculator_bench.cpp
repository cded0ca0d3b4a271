// The payroll calculator's search of the gross that pays a net (a grosz
// at a time upwards from the net), for nets of 3000.00 to 30000.00 over the
// payroll parameters of 2026: the time of each search and the worst one,
// to see that the window stays responsive.  Run by hand:
//   payroll_calculator_bench [step=500.00]
// Prints one line per net, the worst search, the engine's reads of all the
// searches (the parameters are in memory: none are expected) and the peak
// memory.
#include <cstdio>
#include <cstdlib>

#include "bench/bench_support.h"
#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "env/program/environment.h"
#include "modules/records/payroll/calculator/calculator_2022.h"

using namespace benchsupport;

namespace {
constexpr int kYear = 2026;
}

int main(int argc, char** argv) {
  const double step = argc > 1 ? std::atof(argv[1]) : 500.00;
  BenchFirm firm = StartFirm(argv, "qpc", kYear);
  EnvCurrent()->workingYear = kYear;
  if (LoadPayrollParameters() != 0 || LoadZusOptions() != 0) {
    std::fprintf(stderr, "the payroll parameters cannot be loaded\n");
    return 1;
  }
  double worstMs = 0, worstNet = 0;
  long searches = 0, failed = 0;
  const Clock::time_point all = Clock::now();
  const ReadCount reads;
  for (double net = 3000.00; net <= 30000.00 + 0.001; net += step > 0 ? step : 500.00) {
    PayrollCalculatorState st;
    ResetPayrollCalculator(&st, net, 0);
    st.amountKind = kCalcNet;
    const Clock::time_point start = Clock::now();
    const int rc = ComputePayrollCalculator(&st);
    const double ms = Ms(start);
    ++searches;
    if (rc != 0) ++failed;
    if (ms > worstMs) worstMs = ms, worstNet = net;
    std::printf("net %9.2f  gross %9.2f  %8.3f ms%s\n", net, st.gross, ms, rc != 0 ? "  (not reached)" : "");
  }
  std::printf("searches %ld (not reached %ld) in %.1f ms, %lld reads; worst %.3f ms for the net %.2f; peak %ld kB\n",
              searches, failed, Ms(all), static_cast<long long>(reads.Reads()), worstMs, worstNet, PeakKb());
  StopFirm(firm);
  return 0;
}
