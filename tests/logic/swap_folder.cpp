// Plays another program of the user's that swaps a folder for another: renames FOLDER to
// FOLDER-away and makes a new, empty folder under the old name (a Windows program cannot
// make a folder link under Wine, where CreateSymbolicLinkW makes nothing).
//   swap_folder FOLDER   exit code 0 when swapped, 1 when the rename was refused, 2 when
//                        the new folder could not be made
#include <windows.h>

#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 90;
  const std::string folder = argv[1];
  if (!MoveFileA(folder.c_str(), (folder + "-away").c_str())) return 1;
  return CreateDirectoryA(folder.c_str(), nullptr) ? 0 : 2;
}
