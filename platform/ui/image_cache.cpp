// Decoding is the dearest part of a window's first paint (the 512 x 512 product icon most
// of all), and nothing else on the window's thread needs it before the icons are set, so
// it runs beside that thread's work instead of in front of the first paint.
#include "platform/ui/image_cache.h"

#include <shlwapi.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "platform/handles.h"
#include "platform/ui/ui_handles.h"

namespace ui::detail {

namespace G = Gdiplus;

namespace {

// A Bitmap reads from its stream for as long as it lives, so each keeps its stream, which
// is released after it (members go in reverse order).
struct Decoded {
  bool ready = false;
  unique_stream stream;
  std::unique_ptr<G::Bitmap> bitmap;
};

struct Cache {
  std::mutex lock;
  std::condition_variable decoded;
  std::map<const std::uint8_t*, Decoded> images;
};

Cache& cache() {
  static Cache c;
  return c;
}

void decode_into(Decoded& d, platform::ByteView bytes) {
  d.stream.reset(SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
  if (d.stream) d.bitmap.reset(G::Bitmap::FromStream(d.stream.get()));
  if (d.bitmap && d.bitmap->GetLastStatus() != G::Ok) d.bitmap.reset();
}

DWORD WINAPI decode_list(void* param) {
  std::unique_ptr<std::vector<platform::ByteView>> list(
      static_cast<std::vector<platform::ByteView>*>(param));
  // The decoders are COM objects.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  for (platform::ByteView bytes : *list) decoded_image(bytes);
  if (SUCCEEDED(com)) CoUninitialize();
  return 0;
}

}  // namespace

G::Bitmap* decoded_image(platform::ByteView bytes) {
  if (bytes.empty()) return nullptr;
  Cache& c = cache();
  std::unique_lock held(c.lock);
  auto [it, fresh] = c.images.try_emplace(bytes.data());
  Decoded& d = it->second;  // map nodes stay where they are
  if (!fresh) {
    c.decoded.wait(held, [&] { return d.ready; });
    return d.bitmap.get();
  }
  held.unlock();
  Decoded result;
  decode_into(result, bytes);
  held.lock();
  d.stream = std::move(result.stream);
  d.bitmap = std::move(result.bitmap);
  d.ready = true;
  c.decoded.notify_all();
  return d.bitmap.get();
}

void decode_ahead(std::vector<platform::ByteView> images) {
  auto list = std::make_unique<std::vector<platform::ByteView>>(std::move(images));
  // Without a thread the images are simply decoded where they are first needed.
  platform::unique_handle thread(CreateThread(nullptr, 0, decode_list, list.get(), 0, nullptr));
  if (thread) list.release();
}

}  // namespace ui::detail
