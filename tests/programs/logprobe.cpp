// logprobe <hold-ms> <text> [options...]
// Opens the log as the main program does (the options are its command
// line), writes one line with the text, keeps the log open for hold-ms
// milliseconds, writes the end line and stops.
#include <cstdlib>
#include <vector>

#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "platform/clock.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  int hold = std::atoi(argv[1]);
  std::vector<char*> args{argv[0]};
  for (int i = 3; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  int n = static_cast<int>(args.size()) - 1;
  OpenErrLog(n, args.data());
  CreateEnvironment(n, args.data());
  ErrLogMessage(kLogText, kLcStart, argv[2]);
  platform::SleepMs(hold);
  ErrLogMessage(kLogNoText, kLcKoniec, nullptr);
  DeleteEnvironment();
  return 0;
}
