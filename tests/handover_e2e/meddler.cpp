// Plays another program of the same user against the hand-over, for the end-to-end run:
//   meddler hold PATH MS      holds the file PATH open for reading (sharing reading only)
//                             for MS milliseconds, so that it cannot be replaced
//   meddler rewrite PATH MS   for MS milliseconds, whenever PATH exists, rewrites it with
//                             the planted hand-over and tries to put that file in its place
// The planted hand-over names the user's desktop, the system folder and this program.
#include <windows.h>
// after windows.h, which it needs
#include <shlobj.h>

#include <string>

namespace {

std::string planted() {
  char desktop[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop);
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  return std::string("[info]\r\nmainname=Evil\r\nazmulu=") + self + "\r\nxzmulu=" + self +
         "\r\nzmmulu=" + desktop + "\\\r\ncdmulu=C:\\windows\\system32\\\r\nazdmulu=C:\\\r\n";
}

bool write_whole(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size() && SetEndOfFile(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 90;
  const std::string mode = argv[1], path = argv[2];
  const DWORD ms = static_cast<DWORD>(std::stoul(argv[3]));
  const std::string evil = planted();
  if (mode == "hold") {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE || !write_whole(file, evil)) return 91;
    Sleep(ms);
    CloseHandle(file);
    return 0;
  }
  if (mode == "rewrite") {
    const std::string swap = path + ".meddler";
    const DWORD end = GetTickCount() + ms;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
      if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
      HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
      if (file != INVALID_HANDLE_VALUE) {
        write_whole(file, evil);
        CloseHandle(file);
      }
      HANDLE copy = CreateFileA(swap.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      if (copy != INVALID_HANDLE_VALUE) {
        write_whole(copy, evil);
        CloseHandle(copy);
        if (!MoveFileExA(swap.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
          DeleteFileA(swap.c_str());
      }
    }
    return 0;
  }
  return 92;
}
