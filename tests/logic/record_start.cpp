// Stands in for the product: writes its own file path and its command line, one per line,
// to "started.txt" beside itself, then ends.
#include <windows.h>

#include <string>

int main() {
  char path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string self(path, n);
  std::string report = self + "\r\n" + GetCommandLineA() + "\r\n";
  std::string out = self.substr(0, self.rfind('\\') + 1) + "started.txt";
  HANDLE f = CreateFileA(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
  CloseHandle(f);
  return 0;
}
