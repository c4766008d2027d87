// Started by the launch tests: writes its own command line into the file named by its
// last argument, so that a test sees that it ran and how it was called.
#include <windows.h>

#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  HANDLE file = ::CreateFileA(argv[argc - 1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const char* line = ::GetCommandLineA();
  DWORD written = 0;
  ::WriteFile(file, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
  ::CloseHandle(file);
  return 0;
}
