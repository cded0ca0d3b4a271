// The text console on the headless backend: redrawing a whole screen of
// changed cells, and reading scripted keys through the terminal translation.
#include <benchmark/benchmark.h>

#include <string>

#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {

char g_name[] = "screen_bench";
char* g_argv[] = {g_name, nullptr};

// A fresh environment each time, so that the grid fills the new terminal.
void OpenScreen(int rows, int columns) {
  CreateEnvironment(1, g_argv);
  platform::ConsoleOpenHeadless(rows, columns);
  w4init_video(1);
}

void CloseScreen() {
  w4close_video(1);
  platform::ConsoleClose();
  platform::SetVirtualClock(false);
  DeleteEnvironment();
}

// Every cell changes on every pass (two patterns in turn).
void BM_RedrawFullScreen(benchmark::State& state) {
  int rows = static_cast<int>(state.range(0)), columns = static_cast<int>(state.range(1));
  OpenScreen(rows, columns);
  std::string line(static_cast<std::size_t>(Desktop.columns), 'x');
  int pass = 0;
  for (auto _ : state) {
    unsigned char attr = (pass++ & 1) ? 0x1F : 0x70;
    for (int r = 0; r < Desktop.rows; ++r)
      for (int c = 0; c < Desktop.columns; ++c)
        Desktop.cells[r * Desktop.columns + c] = MakeCell(static_cast<unsigned char>('A' + (r + c + pass) % 26), attr);
    RefreshCells(0, 0, Desktop.columns, Desktop.rows);
  }
  state.SetItemsProcessed(state.iterations() * Desktop.rows * Desktop.columns);
  CloseScreen();
}
BENCHMARK(BM_RedrawFullScreen)->Args({30, 80})->Args({60, 200});

// Writing a row through the image calls, cell by cell changed.
void BM_WriteRows(benchmark::State& state) {
  OpenScreen(30, 80);
  std::string a(80, 'a'), b(80, 'b');
  int pass = 0;
  for (auto _ : state) {
    const std::string& text = (pass++ & 1) ? a : b;
    for (int r = 0; r < 30; ++r) ImageWrite(r, 0, text.c_str(), 80, 0x17);
  }
  state.SetItemsProcessed(state.iterations() * 30 * 80);
  CloseScreen();
}
BENCHMARK(BM_WriteRows);

// 10,000 keys queued as terminal bytes and read with g4char.
void BM_ScriptedKeys(benchmark::State& state) {
  OpenScreen(30, 80);
  const char* sequences[] = {"a", "\x1b[A", "\x1b[1;5B", "\xc5\x82", "\x1bOQ", "\x1b[5;5~", "\x1b" "x", "\r"};
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 10000; ++i) platform::HeadlessQueueBytes(sequences[i % 8]);
    state.ResumeTiming();
    int sum = 0;
    for (int i = 0; i < 10000; ++i) sum += g4char();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  CloseScreen();
}
BENCHMARK(BM_ScriptedKeys)->Unit(benchmark::kMillisecond);

}  // namespace
