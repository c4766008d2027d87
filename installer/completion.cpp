// The ZIP unit's progress event: the bar follows it, and the event that reports more than
// 99 % registers the product for uninstalling, writes the uninstaller's data file and
// switches the progress page to its finished state; when one of those writes fails, the
// install is not complete and the worker ends it as a failure.
#include "installer/completion.h"

#include "installer/globals.h"
#include "installer/install_worker.h"
#include "installer/layouts/ids.h"
#include "installer/payload/payload.h"
#include "platform/fresh_file.h"
#include "platform/quoted_path.h"
#include "platform/registry.h"
#include "platform/ui/kit.h"

namespace installer {

namespace {

const Text kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarvelo加速器\\";

bool write_uninstall_entry() {
  using platform::RegistryRoot;
  using platform::write_registry_value;
  bool written = write_registry_value(RegistryRoot::LocalMachine, kUninstallKey + "DisplayIcon",
                                      product_icon_ico());
  written &= write_registry_value(RegistryRoot::LocalMachine, kUninstallKey + "DisplayName",
                                  Text("Tarvelo加速器"));
  // Quoted, so that a folder with blanks in its name still names the one uninstaller.
  written &= write_registry_value(RegistryRoot::LocalMachine, kUninstallKey + "UninstallString",
                                  platform::quoted_path(install_dir + "\\Nallex.exe"));
  written &= write_registry_value(RegistryRoot::LocalMachine, kUninstallKey + "Publisher",
                                  Text("Ostrelle网络科技有限公司"));
  written &= write_registry_value(RegistryRoot::LocalMachine, kUninstallKey + "DisplayVersion",
                                  Text("1.0.0.0"));
  return written;
}

// Written fresh, so that a link planted under its name is replaced, never written through.
bool write_data_file() {
  return static_cast<bool>(
      platform::write_fresh_file(install_dir + "\\Nallexqd.dat", cleanup_list()));
}

}  // namespace

void on_extract_progress(std::int32_t percent) {
  using ui::write_control_property;
  // The data file before the uninstall entry: an install that fails there is not
  // registered.
  if (percent > 99 && write_data_file() && write_uninstall_entry()) {
    write_control_property(ids::kInstallerWindow, ids::kStatusLabel, ui::kText, "安装完成");
    write_control_property(ids::kInstallerWindow, ids::kProgressBar, ui::kBarVisible, false);
    write_control_property(ids::kInstallerWindow, ids::kFinishButton, ui::kSuperVisible, true);
    // Last: whoever reads "真" finds everything above done. The archive is deleted by the
    // worker through its own handle once the unpack has returned.
    set_install_done();
  }
  write_control_property(ids::kInstallerWindow, ids::kProgressBar, ui::kText, percent);
}

}  // namespace installer
