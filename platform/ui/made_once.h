// A value made once per key and kept until the program ends, safe to ask for from several
// threads: the first to ask makes it, without the lock held; whoever asks meanwhile waits
// for that one value rather than making it again.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace ui::detail {

template <typename Key, typename Value>
class MadeOnce {
 public:
  // The value for `key`, made by `make()` (a std::unique_ptr<Value>, null allowed) unless it
  // is made or being made already. Null when `make` gave null.
  template <typename Make>
  Value* get(const Key& key, Make make) {
    std::unique_lock held(lock_);
    auto [it, fresh] = slots_.try_emplace(key);
    Slot& slot = it->second;  // map nodes stay where they are
    if (!fresh) {
      made_.wait(held, [&] { return slot.ready; });
      return slot.value.get();
    }
    held.unlock();
    std::unique_ptr<Value> value = make();
    held.lock();
    slot.value = std::move(value);
    slot.ready = true;
    made_.notify_all();
    return slot.value.get();
  }

 private:
  struct Slot {
    bool ready = false;
    std::unique_ptr<Value> value;
  };
  std::mutex lock_;
  std::condition_variable made_;
  std::map<Key, Slot> slots_;
};

}  // namespace ui::detail
