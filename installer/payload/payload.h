// The four constants that the setup program carries: everything it puts on the machine.
// Each is a read-only view of the program's own constant data, mapped from the file with
// the rest of the image and never copied: pass it straight to the write that stores it.
#pragma once

#include "platform/bytes.h"

namespace installer {

// The ZIP archive of the product's nine files, written out as the temporary
// "Tarvelo_setup.zip" and unpacked from there. Nine entries at the root; the fifth,
// Nallexqd.dat, holds cleanup_list() byte for byte.
platform::ByteView payload_zip();

// The shortcut program Tarvelo_Shortcut.exe (a 32-bit Windows GUI program): written to the
// temporary folder, run without arguments, then deleted.
platform::ByteView shortcut_tool_image();

// The product icon as an .ico file of seven images (256 PNG first, then DIBs of 128 down to
// 16 pixels); the data of the uninstall entry's DisplayIcon value. The program's own icon
// (DEFAULT_ICON) holds the same seven images.
platform::ByteView product_icon_ico();

// The clean-up list: the 17 names of the product's files and folders, CR LF between them,
// nothing after the last, no terminating zero; written as Nallexqd.dat into the install
// folder, where it is the uninstaller's data file.
platform::ByteView cleanup_list();

}  // namespace installer
