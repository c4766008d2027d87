// The two files the finish hands to the shortcut program, and its start. The temporary
// folder is open to every program the user runs while we run elevated, and the shortcut
// program does what the INI says with our rights: both files are written fresh, held so
// that nobody can change them, and the program started is the file we checked.
#include "installer/finish_handover.h"

#include <windows.h>

#include "installer/elevated_launch.h"
#include "installer/globals.h"
#include "installer/layouts/ids.h"
#include "installer/payload/payload.h"
#include "platform/code_page.h"
#include "platform/fresh_file.h"
#include "platform/quoted_path.h"
#include "platform/same_bytes.h"
#include "platform/shell.h"
#include "platform/ui/kit.h"
#include "platform/wide_path.h"

namespace installer {

namespace {

using platform::special_folder;

// A path only when the temporary folder is known: "" + name would be relative.
Text in_temporary_folder(const char* name) {
  const Text folder = special_folder(platform::kFolderTemporary);
  return folder.empty() ? Text() : folder + name;
}

}  // namespace

Text handover_ini_path() { return in_temporary_folder("MorvaniZandor.ini"); }
Text shortcut_program_file_path() { return in_temporary_folder("Tarvelo_Shortcut.exe"); }

std::optional<Text> handover_ini_content(bool desktop_wanted) {
  const Text programs = special_folder(platform::kFolderPrograms);
  const Text desktop = desktop_wanted ? special_folder(platform::kFolderDesktop) : Text();
  if (programs.empty() || (desktop_wanted && desktop.empty())) return std::nullopt;

  Text content = "[info]\r\n";
  const auto line = [&content](const char* key, const Text& value) {
    content += key;
    content += '=';
    content += value;
    content += "\r\n";
  };
  line("mainname", "Tarvelo加速器");
  line("azmulu", install_dir + "\\" + main_exe_name);
  line("xzmulu", install_dir + "\\Nallex.exe");
  if (desktop_wanted) line("zmmulu", desktop);
  line("cdmulu", programs);
  line("azdmulu", install_dir + "\\");
  return content;
}

platform::unique_file write_handover_ini() {
  const bool desktop_wanted =
      ui::read_control_property(ids::kInstallerWindow, ids::kDesktopBox, ui::kTicked).as_int() == 1;
  const std::optional<Text> content = handover_ini_content(desktop_wanted);
  const Text path = handover_ini_path();
  if (!content || path.empty()) return {};
  // Written whole into a new file: nothing that was there before, a planted INI with keys
  // of its own or a link in its place, is ever read or written through.
  return platform::write_fresh_file(path, platform::view(*content));
}

platform::unique_file write_verified_shortcut_program() {
  const platform::ByteView image = shortcut_tool_image();
  const Text path = shortcut_program_file_path();
  if (path.empty()) return {};
  std::wstring written_path;
  {
    // Windows refuses to start an image that a handle holds open for writing, so the
    // writing handle goes; the one below takes its place and is checked again.
    platform::unique_file written = platform::write_fresh_file(path, image);
    if (!written) return {};
    // Reopened by the name the file has now, in its long form where the plain one does not
    // fit (a long temporary folder): a reopen that cannot reach it would leave it behind.
    written_path = platform::held_file_path(written.get());
    if (written_path.empty()) {
      platform::remove_held_file(written);
      return {};
    }
  }
  // Reading and deletion for us, reading only for others: the loader can still map it,
  // nobody can write, rename or delete it while we hold it.
  platform::unique_file file(CreateFileW(written_path.c_str(), GENERIC_READ | DELETE,
                                         FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                         nullptr));
  if (!file) return {};
  // Whatever was swapped in between the two opens, only the carried bytes are started.
  if (!platform::same_bytes(file.get(), image)) {
    file.reset();
    return {};
  }
  return file;
}

Text held_program_start_path(HANDLE file) {
  std::wstring path = platform::held_file_path(file);
  const std::size_t separator = path.rfind(L'\\');
  if (path.empty() || path.size() + 1 >= MAX_PATH || separator == std::wstring::npos) return {};
  path.insert(separator, L"\\");
  // Without best-fit replacements: a character that code page 936 lacks must not become
  // one that names another file.
  return platform::narrow_exactly(path, platform::kGbkCodePage).value_or(Text());
}

platform::unique_process start_program(const Text& path, bool by_image) {
  if (path.empty()) return {};
  // Named as the image too, the file is started as it is: no search, no other file that
  // the command line's first word could be read as.
  platform::unique_process process =
      platform::launch_program(by_image ? path : Text(), platform::quoted_path(path));
  if (!process) run_elevated(path);
  return process;
}

}  // namespace installer
