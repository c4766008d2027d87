// The setup program: all of its logic lives in installer_lib.
#include <windows.h>

#include "installer/start.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return installer::program_entry(); }
