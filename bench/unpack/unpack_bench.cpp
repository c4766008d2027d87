// Unpacks a payload of the installer's size with zip_extract and sets it against the
// floor: inflating the same entries in memory and writing the same bytes with WriteFile.
// Prints both times, their ratio and the unpack's peak working set above the idle process.
//
//   unpack_bench make    writes D:\bench\payload.zip (run it once, in its own process,
//                        so that making the archive leaves no trace in the peak figure)
//   unpack_bench         measures
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/handles.h"
#include "platform/zip/zip_extract.h"
#include "synthetic_payload.h"

namespace {

const std::string kFolder = "D:\\bench";
const std::string kArchive = kFolder + "\\payload.zip";
constexpr int kRounds = 5;

bool make_archive() {
  ::CreateDirectoryA(kFolder.c_str(), nullptr);
  zipFile archive = zipOpen64(kArchive.c_str(), APPEND_STATUS_CREATE);
  if (archive == nullptr) return false;
  std::vector<std::uint8_t> chunk(64 * 1024);
  std::uint32_t seed = 1;
  bool ok = true;
  for (const bench::PayloadEntry& entry : bench::payload_entries()) {
    zip_fileinfo info{};
    info.external_fa = entry.deflate ? 0x20 : 0x80;
    ok = ok &&
         zipOpenNewFileInZip64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                               entry.deflate ? Z_DEFLATED : 0, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
    bench::ContentStream content(entry, seed++);
    for (std::size_t n; ok && (n = content.next(chunk.data(), chunk.size())) > 0;) {
      ok = zipWriteInFileInZip(archive, chunk.data(), static_cast<unsigned>(n)) == ZIP_OK;
    }
    ok = ok && zipCloseFileInZip(archive) == ZIP_OK;
  }
  return zipClose(archive, nullptr) == ZIP_OK && ok;
}

// The archive read through a handle shared for reading only, as the installer holds its own.
int unpack(const platform::ZipUnit& unit, const std::string& folder) {
  const platform::unique_file archive(::CreateFileA(kArchive.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                    nullptr, OPEN_EXISTING, 0, nullptr));
  return platform::zip_extract(unit, archive.get(), folder);
}

double now_seconds() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER count;
  ::QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

PROCESS_MEMORY_COUNTERS memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
  return counters;
}

std::vector<std::uint8_t> read_whole(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  platform::unique_file file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
  if (!file) return bytes;
  bytes.resize(::GetFileSize(file.get(), nullptr));
  DWORD got = 0;
  ::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  bytes.resize(got);
  return bytes;
}

std::uint32_t le(const std::uint8_t* p, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

struct LocalEntry {
  std::string name;
  int method;
  const std::uint8_t* data;
  std::size_t packed;
  std::size_t size;
};

// The archive's local headers, front to back (the maker writes the sizes into them).
std::vector<LocalEntry> local_entries(const std::vector<std::uint8_t>& archive) {
  std::vector<LocalEntry> entries;
  std::size_t at = 0;
  while (at + 30 <= archive.size() && le(&archive[at], 4) == 0x04034B50) {
    const std::uint8_t* h = &archive[at];
    const std::size_t name_length = le(h + 26, 2);
    const std::size_t extra_length = le(h + 28, 2);
    LocalEntry entry{std::string(reinterpret_cast<const char*>(h + 30), name_length),
                     static_cast<int>(le(h + 8, 2)), h + 30 + name_length + extra_length,
                     le(h + 18, 4), le(h + 22, 4)};
    at += 30 + name_length + extra_length + entry.packed;
    entries.push_back(entry);
  }
  return entries;
}

struct FloorTimes {
  double inflate = 0;
  double write = 0;
};

// Inflates every entry into memory in one go, then writes it with plain WriteFile.
FloorTimes floor_once(const std::vector<LocalEntry>& entries, const std::string& folder) {
  FloorTimes times;
  ::CreateDirectoryA(folder.c_str(), nullptr);
  std::vector<std::uint8_t> unpacked;
  for (const LocalEntry& entry : entries) {
    const double t0 = now_seconds();
    unpacked.resize(entry.size);
    if (entry.method == Z_DEFLATED) {
      z_stream stream{};
      inflateInit2(&stream, -MAX_WBITS);
      stream.next_in = const_cast<Bytef*>(entry.data);
      stream.avail_in = static_cast<uInt>(entry.packed);
      stream.next_out = unpacked.data();
      stream.avail_out = static_cast<uInt>(unpacked.size());
      inflate(&stream, Z_FINISH);
      inflateEnd(&stream);
    } else if (entry.size > 0) {
      std::memcpy(unpacked.data(), entry.data, entry.size);
    }
    const double t1 = now_seconds();
    platform::unique_file file(::CreateFileA((folder + "\\" + entry.name).c_str(), GENERIC_WRITE, 0,
                                             nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                             nullptr));
    DWORD written = 0;
    if (!unpacked.empty()) {
      ::WriteFile(file.get(), unpacked.data(), static_cast<DWORD>(unpacked.size()), &written,
                  nullptr);
    }
    file.reset();
    const double t2 = now_seconds();
    times.inflate += t1 - t0;
    times.write += t2 - t1;
  }
  return times;
}

int measure() {
  if (::GetFileAttributesA(kArchive.c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::printf("unpack_bench: no %s (run \"unpack_bench make\" first); nothing measured\n",
                kArchive.c_str());
    return 1;
  }
  const std::string unpacked = kFolder + "\\unpacked";
  const std::string floor_folder = kFolder + "\\floor";
  platform::remove_directory_tree(unpacked);
  platform::remove_directory_tree(floor_folder);

  const PROCESS_MEMORY_COUNTERS idle = memory();
  platform::ZipUnit unit;
  std::vector<int> events;
  events.reserve(16);
  unit.on_progress = [&events](int percent) { events.push_back(percent); };

  std::vector<double> unpack_times;
  double t0 = now_seconds();
  int result = unpack(unit, unpacked);
  unpack_times.push_back(now_seconds() - t0);
  const PROCESS_MEMORY_COUNTERS after_unpack = memory();
  if (result != 1) {
    std::printf("unpack_bench: zip_extract gave %d; nothing measured\n", result);
    return 1;
  }

  const std::vector<std::uint8_t> archive = read_whole(kArchive);
  const std::vector<LocalEntry> entries = local_entries(archive);
  std::size_t packed = 0, total = 0;
  for (const LocalEntry& entry : entries) {
    packed += entry.packed;
    total += entry.size;
  }

  std::vector<FloorTimes> floors;
  for (int round = 0; round < kRounds; ++round) {
    floors.push_back(floor_once(entries, floor_folder));
    if (round + 1 < kRounds) {
      t0 = now_seconds();
      result = unpack(unit, unpacked);
      unpack_times.push_back(now_seconds() - t0);
      if (result != 1) {
        std::printf("unpack_bench: zip_extract gave %d in round %d; nothing measured\n", result,
                    round + 2);
        return 1;
      }
    }
  }
  if (entries.empty() || total == 0) {
    std::printf("unpack_bench: %s holds no entries; nothing measured\n", kArchive.c_str());
    return 1;
  }

  auto best_floor = *std::min_element(floors.begin(), floors.end(), [](auto& a, auto& b) {
    return a.inflate + a.write < b.inflate + b.write;
  });
  const double best_unpack = *std::min_element(unpack_times.begin(), unpack_times.end());
  const double floor_total = best_floor.inflate + best_floor.write;

  std::printf("payload: %zu entries, %.1f MB packed (archive %.1f MB), %.1f MB unpacked\n",
              entries.size(), packed / 1e6, archive.size() / 1e6, total / 1e6);
  std::printf("unpack through zip_extract: %.3f s (best of %d; events:", best_unpack,
              static_cast<int>(unpack_times.size()));
  for (int i = 0; i < 10 && i < static_cast<int>(events.size()); ++i) std::printf(" %d", events[i]);
  std::printf(")\n");
  std::printf("floor: inflate in memory %.3f s + WriteFile %.3f s = %.3f s (best of %d)\n",
              best_floor.inflate, best_floor.write, floor_total, kRounds);
  std::printf("ratio unpack / floor: %.3f\n", best_unpack / floor_total);
  std::printf(
      "working set: idle %.2f MB, peak after the first unpack %.2f MB, "
      "unpack above idle %.2f MB\n",
      idle.PeakWorkingSetSize / 1048576.0, after_unpack.PeakWorkingSetSize / 1048576.0,
      (static_cast<double>(after_unpack.PeakWorkingSetSize) -
       static_cast<double>(idle.PeakWorkingSetSize)) /
          1048576.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "make") == 0) {
    const bool made = make_archive();
    std::printf(made ? "made %s\n" : "could not make %s\n", kArchive.c_str());
    return made ? 0 : 1;
  }
  return measure();
}
