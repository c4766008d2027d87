// Stands in for another program of the user that holds a file open, sharing reading only
// (so it can be neither written, replaced nor deleted), until it is ended.
//   hold_file PATH    exit code 2 when the file cannot be opened
#include <windows.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  HANDLE file = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  Sleep(INFINITE);
  return 0;
}
