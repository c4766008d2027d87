#include "synthetic_payload.h"

#include <algorithm>
#include <cstring>

namespace bench {

namespace {

constexpr std::size_t kPage = 4096;

std::string cleanup_list() {
  const char* names[] = {"Pendrik.exe", "Tarvelo.exe",  "Quentar.exe", "Nallexqd.dat", "Brevik.dll",
                         "Mivell.dat",  "Zandor.ini",   "Vantrel.dll", "Sorvik.exe",   "Lumbra.exe",
                         "config",      "logs",         "cache",       "update.exe",   "crash.dmp",
                         "Wexlor.exe",  "Wexlor000.exe"};
  std::string list;
  for (const char* name : names) {
    if (!list.empty()) list += "\r\n";
    list += name;
  }
  return list;
}

// A few dozen instruction shapes of 32-bit x86 code: opcode bytes, then how many
// operand bytes follow (small displacements and 32-bit addresses).
struct Shape {
  std::uint8_t opcode[3];
  std::uint8_t opcode_length;
  std::uint8_t operand_length;
};
constexpr Shape kShapes[] = {
    {{0x55}, 1, 0},
    {{0x8B, 0xEC}, 2, 0},
    {{0x83, 0xEC}, 2, 1},
    {{0x8B, 0x45}, 2, 1},
    {{0x89, 0x45}, 2, 1},
    {{0xE8}, 1, 4},
    {{0xFF, 0x15}, 2, 4},
    {{0x85, 0xC0}, 2, 0},
    {{0x74}, 1, 1},
    {{0x75}, 1, 1},
    {{0x0F, 0x84}, 2, 4},
    {{0x33, 0xC0}, 2, 0},
    {{0x5D}, 1, 0},
    {{0xC3}, 1, 0},
    {{0x6A}, 1, 1},
    {{0x68}, 1, 4},
    {{0x8B, 0x4D}, 2, 1},
    {{0x8D, 0x45}, 2, 1},
    {{0x50}, 1, 0},
    {{0x51}, 1, 0},
    {{0x8B, 0x0D}, 2, 4},
    {{0xC7, 0x45}, 2, 5},
    {{0x3B, 0xC1}, 2, 0},
    {{0xEB}, 1, 1},
    {{0x56}, 1, 0},
    {{0x57}, 1, 0},
    {{0x5E}, 1, 0},
    {{0x5F}, 1, 0},
    {{0xC2, 0x04, 0x00}, 3, 0},
};

}  // namespace

std::vector<PayloadEntry> payload_entries() {
  const std::string list = cleanup_list();
  return {
      {"Pendrik.exe", 4791552, true, 0.11, 0.10, {}},
      {"Tarvelo.exe", 11938368, true, 0.42, 0.04, {}},
      {"Nallex.exe", 3754560, true, 0.0, 0.27, {}},
      {"Quentar.exe", 3873344, true, 0.0, 0.25, {}},
      {"Nallexqd.dat", list.size(), true, 0, 0, list},
      {"Brevik.dll", 0, false, 0, 0, {}},
      {"Mivell.dat", 693, true, 0.0, 0.0, {}},
      {"Zandor.ini", 0, false, 0, 0, {}},
      {"Vantrel.dll", 0, false, 0, 0, {}},
  };
}

ContentStream::ContentStream(const PayloadEntry& entry, std::uint32_t seed)
    : entry_(entry), state_(seed * 2654435761u + 1), page_(kPage) {
  page_used_ = kPage;
}

std::uint32_t ContentStream::random() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

void ContentStream::fill_page() {
  const double pick = (random() % 10000) / 10000.0;
  if (pick < entry_.packed_share) {
    for (auto& byte : page_) byte = static_cast<std::uint8_t>(random() >> 24);
  } else if (pick < entry_.packed_share + entry_.padding_share) {
    std::fill(page_.begin(), page_.end(), 0);
    for (int i = 0; i < 16; ++i) page_[random() % kPage] = static_cast<std::uint8_t>(random());
  } else {
    std::size_t at = 0;
    while (at < kPage) {
      const Shape& shape = kShapes[random() % (sizeof(kShapes) / sizeof(kShapes[0]))];
      for (std::size_t i = 0; i < shape.opcode_length && at < kPage; ++i) {
        page_[at++] = shape.opcode[i];
      }
      const std::uint32_t r = random();
      // Displacements are small multiples of four; addresses point into one image.
      std::uint8_t operand[5] = {static_cast<std::uint8_t>(4 * (r % 24)), 0, 0, 0, 0};
      if (shape.operand_length >= 4) {
        const std::uint32_t address = 0x00401000u + 4 * (r % 1024);
        std::memcpy(operand, &address, 4);
      }
      for (std::size_t i = 0; i < shape.operand_length && at < kPage; ++i) {
        page_[at++] = operand[i];
      }
      // Code repeats itself: now and then a run of what came shortly before.
      if (at > 256 && (r >> 28) == 0) {
        const std::size_t length = 16 + (random() % 48);
        const std::size_t from = at - 64 - (random() % 192);
        for (std::size_t i = 0; i < length && at < kPage; ++i) page_[at++] = page_[from + i];
      }
    }
  }
  page_used_ = 0;
}

std::size_t ContentStream::next(std::uint8_t* out, std::size_t capacity) {
  std::size_t given = 0;
  while (given < capacity && produced_ < entry_.size) {
    if (!entry_.text.empty()) {
      const std::size_t n = std::min(capacity - given, entry_.size - produced_);
      std::memcpy(out + given, entry_.text.data() + produced_, n);
      given += n;
      produced_ += n;
      continue;
    }
    if (page_used_ == kPage) fill_page();
    const std::size_t n = std::min({capacity - given, entry_.size - produced_, kPage - page_used_});
    std::memcpy(out + given, page_.data() + page_used_, n);
    page_used_ += n;
    given += n;
    produced_ += n;
  }
  return given;
}

}  // namespace bench
