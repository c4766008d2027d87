// The ZIP unit's progress event: the bar follows it, and the event that reports more than
// 99 % registers the product for uninstalling, writes the uninstaller's data file and
// switches the progress page to its finished state.
#include "installer/globals.h"
#include "installer/handlers.h"
#include "installer/install_worker.h"
#include "installer/layouts/ids.h"
#include "installer/payload/payload.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/ui/kit.h"

namespace installer {

namespace {

const Text kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarvelo加速器\\";

void write_uninstall_entry() {
  using platform::RegistryRoot;
  using platform::write_registry_value;
  write_registry_value(RegistryRoot::LocalMachine, kUninstallKey + "DisplayIcon",
                       product_icon_ico());
  write_registry_value(RegistryRoot::LocalMachine, kUninstallKey + "DisplayName",
                       Text("Tarvelo加速器"));
  // Quoted, so that a folder with blanks in its name still names the one uninstaller.
  write_registry_value(RegistryRoot::LocalMachine, kUninstallKey + "UninstallString",
                       "\"" + install_dir + "\\Nallex.exe\"");
  write_registry_value(RegistryRoot::LocalMachine, kUninstallKey + "Publisher",
                       Text("Ostrelle网络科技有限公司"));
  write_registry_value(RegistryRoot::LocalMachine, kUninstallKey + "DisplayVersion",
                       Text("1.0.0.0"));
}

}  // namespace

void on_extract_progress(std::int32_t percent) {
  using ui::write_control_property;
  if (percent > 99) {
    write_uninstall_entry();
    platform::write_bytes_to_file(install_dir + "\\Nallexqd.dat", cleanup_list());

    write_control_property(ids::kInstallerWindow, ids::kStatusLabel, ui::kText, "安装完成");
    write_control_property(ids::kInstallerWindow, ids::kProgressBar, ui::kBarVisible, false);
    write_control_property(ids::kInstallerWindow, ids::kFinishButton, ui::kSuperVisible, true);
    // Last: whoever reads "真" finds everything above done.
    set_install_done();

    // The unpacker still holds the archive open, so this normally fails; the worker
    // deletes it once the unpack has returned.
    if (platform::file_exists(temporary_archive_path()))
      platform::remove_file(temporary_archive_path());
  }
  write_control_property(ids::kInstallerWindow, ids::kProgressBar, ui::kText, percent);
}

}  // namespace installer
