// The face fallback. GDI+ matches a family name exactly, while GDI maps a missing face to a
// real one (substitutes, the character set's default face); asking GDI first gives GDI+ a
// name it accepts where a plain lookup finds nothing.
#include "platform/ui/font_face.h"

#include <map>
#include <memory>

#include "platform/ui/ui_handles.h"
#include "platform/ui/wide_text.h"

namespace ui::detail {

namespace G = Gdiplus;

namespace {

std::unique_ptr<G::FontFamily> usable(std::unique_ptr<G::FontFamily> family) {
  if (family && family->GetLastStatus() == G::Ok && family->IsAvailable()) return family;
  return nullptr;
}

std::unique_ptr<G::FontFamily> named(const std::wstring& name) {
  if (name.empty()) return nullptr;
  return usable(std::make_unique<G::FontFamily>(name.c_str()));
}

// The face itself, else the face GDI selects for it.
std::unique_ptr<G::FontFamily> named_or_selected(const std::wstring& name) {
  if (name.empty()) return nullptr;
  if (auto family = named(name)) return family;
  const std::wstring selected = gdi_selected_face(name);
  return selected == name ? nullptr : named(selected);
}

std::wstring ui_font_face() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return L"";
  return metrics.lfMessageFont.lfFaceName;
}

std::unique_ptr<G::FontFamily> any_installed() {
  G::InstalledFontCollection installed;
  const INT count = installed.GetFamilyCount();
  if (count <= 0) return nullptr;
  auto families = std::make_unique<G::FontFamily[]>(static_cast<std::size_t>(count));
  INT found = 0;
  if (installed.GetFamilies(count, families.get(), &found) != G::Ok) return nullptr;
  for (INT i = 0; i < found; ++i)
    if (auto family = usable(std::unique_ptr<G::FontFamily>(families[i].Clone()))) return family;
  return nullptr;
}

std::unique_ptr<G::FontFamily> look_up(const std::wstring& face) {
  if (auto family = named_or_selected(face)) return family;
  if (auto family = named_or_selected(ui_font_face())) return family;
  // Null where GDI+ has no sans-serif face at all.
  if (const G::FontFamily* generic = G::FontFamily::GenericSansSerif())
    if (auto family = usable(std::unique_ptr<G::FontFamily>(generic->Clone()))) return family;
  return any_installed();
}

}  // namespace

std::wstring gdi_selected_face(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfHeight = -12;
  wanted.lfCharSet = GB2312_CHARSET;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  const unique_hfont font(CreateFontIndirectW(&wanted));
  if (!font) return L"";
  std::wstring result;
  if (const unique_hdc dc{CreateCompatibleDC(nullptr)}) {
    HGDIOBJ old = SelectObject(dc.get(), font.get());
    WCHAR name[LF_FACESIZE] = {};
    if (GetTextFaceW(dc.get(), LF_FACESIZE, name) > 0) result = name;
    SelectObject(dc.get(), old);
  }
  return result;
}

const G::FontFamily* font_family(const char* face) {
  static std::map<std::string, std::unique_ptr<G::FontFamily>> cache;
  const std::string key = face ? face : "";
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, look_up(to_wide(key))).first;
  return it->second.get();
}

}  // namespace ui::detail
