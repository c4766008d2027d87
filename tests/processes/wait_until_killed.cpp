// Stands in for a running program that the installer has to find or stop. It does nothing
// until it is ended; after a minute it gives up by itself (exit code 3), so that a failed
// test leaves nothing running for long.
#include <windows.h>

int main() {
  Sleep(60 * 1000);
  return 3;
}
