// Each image is decoded from its constant bytes once, and scaled once for each box it is
// drawn into; the caches are safe to fill from the threads that work ahead of the paint.
#include "platform/ui/image_cache.h"

#include <shlwapi.h>

#include <memory>
#include <tuple>

#include "platform/handles.h"
#include "platform/ui/made_once.h"

namespace ui::detail {

namespace G = Gdiplus;

namespace {

// A Bitmap reads from its stream for as long as it lives, so each keeps its stream, which
// is released after it (members go in reverse order).
struct Decoded {
  platform::unique_com<IStream> stream;
  std::unique_ptr<G::Bitmap> bitmap;
};

using ScaledKey = std::tuple<const std::uint8_t*, int, int>;

}  // namespace

G::Bitmap* decoded_image(platform::ByteView bytes) {
  static MadeOnce<const std::uint8_t*, Decoded> images;
  if (bytes.empty()) return nullptr;
  Decoded* d = images.get(bytes.data(), [&] {
    auto made = std::make_unique<Decoded>();
    made->stream.reset(SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
    if (made->stream) made->bitmap.reset(G::Bitmap::FromStream(made->stream.get()));
    if (made->bitmap && made->bitmap->GetLastStatus() != G::Ok) made->bitmap.reset();
    return made;
  });
  return d->bitmap.get();
}

std::unique_ptr<PreparedImage> blank_image(int width, int height) {
  auto image = std::make_unique<PreparedImage>();
  image->width = width;
  image->height = height;
  image->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  image->bitmap = std::make_unique<G::Bitmap>(width, height, width * 4, PixelFormat32bppPARGB,
                                              reinterpret_cast<BYTE*>(image->pixels.data()));
  if (image->bitmap->GetLastStatus() != G::Ok) return nullptr;
  return image;
}

const PreparedImage* scaled_image(platform::ByteView bytes, int width, int height) {
  static MadeOnce<ScaledKey, PreparedImage> scaled;
  if (bytes.empty() || width <= 0 || height <= 0) return nullptr;
  return scaled.get(
      ScaledKey{bytes.data(), width, height}, [&]() -> std::unique_ptr<PreparedImage> {
        G::Bitmap* source = decoded_image(bytes);
        if (source == nullptr) return nullptr;
        auto made = blank_image(width, height);
        if (!made) return nullptr;
        G::Graphics g(made->bitmap.get());
        g.SetInterpolationMode(G::InterpolationModeHighQualityBicubic);
        g.SetPixelOffsetMode(G::PixelOffsetModeHalf);
        g.DrawImage(source,
                    G::RectF(0, 0, static_cast<G::REAL>(width), static_cast<G::REAL>(height)));
        return made;
      });
}

}  // namespace ui::detail
