// The places where the product's earlier setups installed it, as those setups made them:
// written out here, not taken from the installer, so that a changed place in the
// installer's own list shows as a difference.
#pragma once

namespace logic_test {

inline constexpr const char* kEarlierInstallPlaces[] = {
    "C:\\Program Files (x86)\\Tarvelo",
    "C:\\Program Files (x86)\\Tarvelo加速器",
    "C:\\Tarvelo",
    "C:\\Tarvelo加速器",
    "D:\\Program Files (x86)\\Tarvelo",
    "D:\\Program Files (x86)\\Tarvelo加速器",
    "D:\\Tarvelo",
    "D:\\Tarvelo加速器",
};

}  // namespace logic_test
