// A payload of the installer's size and make-up, from synthetic bytes: nine entries with
// the unpacked sizes of the product's archive, whose content deflates about as well as
// the product's programs (machine code, padding and already-packed resources).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct PayloadEntry {
  std::string name;
  std::size_t size;
  bool deflate;
  double packed_share;   // of 4 KB pages: incompressible, like packed resources
  double padding_share;  // of 4 KB pages: mostly zeros
  std::string text;      // the whole content, for a text entry; empty otherwise
};

// The nine entries, in archive order.
std::vector<PayloadEntry> payload_entries();

// The entry's bytes, produced a chunk at a time so that making the archive needs little memory.
class ContentStream {
 public:
  ContentStream(const PayloadEntry& entry, std::uint32_t seed);
  // Fills up to `capacity` bytes; returns how many (0 at the end).
  std::size_t next(std::uint8_t* out, std::size_t capacity);

 private:
  void fill_page();
  std::uint32_t random();

  const PayloadEntry& entry_;
  std::size_t produced_ = 0;
  std::uint32_t state_;
  std::vector<std::uint8_t> page_;
  std::size_t page_used_ = 0;
};

}  // namespace bench
