// Runs the installer hooks on a folder the way the cabinet installer calls
// them, with the phone's answers given on the command line:
//
//   velmic_driver install FOLDER [options]   Install_Init, then Install_Exit
//   velmic_driver remove FOLDER [options]    Uninstall_Init, then Uninstall_Exit
//
//   --oem TEXT         the device's OEM information string (default: empty)
//   --lang ID          the default language id, decimal or 0x... (default 0x0409)
//   --frequency HZ     performance counter ticks a second (default: no counter)
//   --counter A,B      the counter's readings before and after the speed test
//   --answer yes|no    the answer to the question (default: no)
//   --failed N         failed files reported to Install_Exit (default 0)
//
// The files in FOLDER are really moved and deleted. No program is ever
// started: the driver prints the one the hooks would have started.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/installer_headless.h"
#include "installer/hooks.h"

namespace ih = host::installer_headless;

namespace {

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s install|remove FOLDER [--oem TEXT] [--lang ID] [--frequency HZ] [--counter A,B]\n"
               "       [--answer yes|no] [--failed N]\n",
               program);
  return 2;
}

bool ParseNumber(const char* text, long long low, long long high, long long* value) {
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 0);
  if (errno != 0 || end == text || *end != 0 || v < low || v > high) return false;
  *value = v;
  return true;
}

std::string Printable(const std::wstring& text) {
  std::string bytes;
  return ih::WideToUtf8(text, &bytes) ? bytes : "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage(argv[0]);
  std::string action = argv[1];
  if (action != "install" && action != "remove") return Usage(argv[0]);
  std::wstring folder;
  if (!ih::Utf8ToWide(argv[2], &folder)) {
    std::fprintf(stderr, "%s: the folder name is not UTF-8: %s\n", argv[0], argv[2]);
    return 2;
  }

  long long failed = 0;
  for (int i = 3; i < argc; ++i) {
    std::string option = argv[i];
    if (i + 1 >= argc) return Usage(argv[0]);
    const char* value = argv[++i];
    long long number = 0;
    if (option == "--oem") {
      std::wstring oem;
      if (!ih::Utf8ToWide(value, &oem)) return Usage(argv[0]);
      ih::SetOemInfo(oem);
    } else if (option == "--lang" && ParseNumber(value, 0, 0xFFFF, &number)) {
      ih::SetLanguageId(static_cast<host::WORD>(number));
    } else if (option == "--frequency" && ParseNumber(value, 1, INT64_MAX, &number)) {
      ih::SetCounterFrequency(number);
    } else if (option == "--counter") {
      std::string readings = value;
      size_t comma = readings.find(',');
      long long start = 0, end = 0;
      if (comma == std::string::npos ||
          !ParseNumber(readings.substr(0, comma).c_str(), 0, INT64_MAX, &start) ||
          !ParseNumber(readings.substr(comma + 1).c_str(), 0, INT64_MAX, &end)) {
        return Usage(argv[0]);
      }
      ih::SetCounterReadings({start, end});
    } else if (option == "--answer" && (std::strcmp(value, "yes") == 0 || std::strcmp(value, "no") == 0)) {
      ih::SetAnswers({std::strcmp(value, "yes") == 0 ? host::IDYES : host::IDNO});
    } else if (option == "--failed" && ParseNumber(value, 0, 0xFFFF, &failed)) {
    } else {
      return Usage(argv[0]);
    }
  }

  if (action == "install") {
    velmic::InstallInit(nullptr, host::TRUE, host::FALSE, folder.c_str());
    velmic::InstallExit(nullptr, folder.c_str(), 0, static_cast<host::WORD>(failed), 0, 0, 0);
  } else {
    velmic::UninstallInit(nullptr, folder.c_str());
    velmic::UninstallExit(nullptr);
  }

  for (const ih::Question& question : ih::Questions()) {
    std::printf("asked [%s]: %s\n", Printable(question.caption).c_str(), Printable(question.text).c_str());
  }
  std::vector<ih::StartedProcess> started = ih::StartedProcesses();
  if (started.empty() && action == "install") std::printf("started: nothing\n");
  for (const ih::StartedProcess& process : started) {
    std::printf("started: %s\n", Printable(process.application).c_str());
  }
  return 0;
}
