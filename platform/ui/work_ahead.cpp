#include "platform/ui/work_ahead.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <utility>

#include "platform/handles.h"

namespace ui::detail {

namespace {

DWORD WINAPI run_jobs(void* param) {
  std::unique_ptr<std::vector<std::function<void()>>> jobs(
      static_cast<std::vector<std::function<void()>>*>(param));
  // The jobs decode images, and the image decoders are COM objects.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  for (const auto& job : *jobs) job();
  if (SUCCEEDED(com)) CoUninitialize();
  return 0;
}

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
