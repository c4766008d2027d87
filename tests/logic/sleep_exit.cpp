// Stands in for a started program that ends by itself: sleeps the milliseconds given as its
// argument (default one minute), then ends with exit code 7.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  Sleep(argc > 1 ? static_cast<DWORD>(std::atoi(argv[1])) : 60 * 1000);
  return 7;
}
