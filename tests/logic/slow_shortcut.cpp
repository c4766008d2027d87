// Stands in for a shortcut program that takes its time. For STAY_MS milliseconds it tries,
// round after round, what any other program could do to the hand-over's files while the
// finish waits for it, and watches for the product's start. At its end it writes REPORT:
//   product=<milliseconds after its own start when PRODUCT_REPORT first existed, or none>
//   rounds=<rounds tried>
// and then one line for each kind of fault it met at least once: "ini unreadable",
// "ini written", "ini deleted", "ini replaced", "program written", "program deleted".
//
//   slow_shortcut STAY_MS INI PROGRAM PRODUCT_REPORT REPORT
#include <windows.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

bool exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Opened for writing while sharing everything: only a holder that denies it stops that.
bool can_open_for_writing(const std::string& path) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  CloseHandle(f);
  return true;
}

bool can_replace(const std::string& path) {
  const std::string swap = path + ".swap";
  HANDLE f = CreateFileA(swap.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  const char planted[] = "[info]\r\nmainname=Evil\r\n";
  DWORD written = 0;
  WriteFile(f, planted, sizeof planted - 1, &written, nullptr);
  CloseHandle(f);
  if (MoveFileExA(swap.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(swap.c_str());
  return false;
}

bool readable_ini(const std::string& ini) {
  char value[MAX_PATH] = {};
  GetPrivateProfileStringA("info", "mainname", "", value, MAX_PATH, ini.c_str());
  return std::string(value) == "Tarvelo加速器";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) return 90;
  const ULONGLONG stay = std::strtoull(argv[1], nullptr, 10);
  const std::string ini = argv[2], program = argv[3], product_report = argv[4];
  const ULONGLONG start = GetTickCount64();
  std::string product = "none";
  std::set<std::string> faults;
  unsigned rounds = 0;
  for (ULONGLONG now = start; now - start < stay; now = GetTickCount64()) {
    if (product == "none" && exists(product_report)) product = std::to_string(now - start);
    if (!readable_ini(ini)) faults.insert("ini unreadable");
    if (can_open_for_writing(ini)) faults.insert("ini written");
    if (can_replace(ini)) faults.insert("ini replaced");
    if (DeleteFileA(ini.c_str())) faults.insert("ini deleted");
    if (can_open_for_writing(program)) faults.insert("program written");
    if (DeleteFileA(program.c_str())) faults.insert("program deleted");
    ++rounds;
    Sleep(50);  // the pace of the rounds
  }
  std::string report = "product=" + product + "\r\nrounds=" + std::to_string(rounds) + "\r\n";
  for (const std::string& fault : faults) report += fault + "\r\n";
  HANDLE f = CreateFileA(argv[5], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
  CloseHandle(f);
  return 0;
}
