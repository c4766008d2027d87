// Decoding and scaling are the dearest parts of a window's first paint (the 512 x 512
// product icon most of all), and nothing on the window's thread needs them before the
// icons are set, so they run beside that thread's work instead of in front of the paint.
#include "platform/ui/image_cache.h"

#include <shlwapi.h>

#include <memory>
#include <mutex>
#include <tuple>

#include "platform/handles.h"
#include "platform/ui/made_once.h"
#include "platform/ui/ui_handles.h"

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

DWORD WINAPI run_jobs(void* param) {
  std::unique_ptr<std::vector<std::function<void()>>> jobs(
      static_cast<std::vector<std::function<void()>>*>(param));
  // The image decoders are COM objects.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  for (const auto& job : *jobs) job();
  if (SUCCEEDED(com)) CoUninitialize();
  return 0;
}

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

namespace {

// The threads still at work: their results live in function statics, which the C run
// time destroys when the program returns from WinMain, so they must have ended by then.
std::mutex& ahead_lock() {
  static std::mutex lock;
  return lock;
}
std::vector<platform::unique_handle>& ahead_threads() {
  static std::vector<platform::unique_handle> threads;
  return threads;
}

}  // namespace

void work_ahead(std::vector<std::function<void()>> jobs) {
  auto list = std::make_unique<std::vector<std::function<void()>>>(std::move(jobs));
  platform::unique_handle thread(CreateThread(nullptr, 0, run_jobs, list.get(), 0, nullptr));
  if (!thread) return;
  list.release();
  std::lock_guard lock(ahead_lock());
  ahead_threads().push_back(std::move(thread));
}

void wait_for_work_ahead() {
  std::vector<platform::unique_handle> threads;
  {
    std::lock_guard lock(ahead_lock());
    threads.swap(ahead_threads());
  }
  for (auto& thread : threads) WaitForSingleObject(thread.get(), INFINITE);
}

}  // namespace ui::detail
