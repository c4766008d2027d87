// Draws the product icon of Tarvelo加速器 and writes it as an .ico file of seven images:
// 256 x 256 as a PNG (RGBA), then 128, 96, 64, 48, 32 and 16 as 32-bit DIBs with their
// AND masks. Every size is drawn from the same shapes below (not scaled down from the large
// one), so that the small images stay sharp. The output depends on nothing but this file.
//
//   icon_build OUTPUT.ico [PREVIEW.png]
//
// The picture: a dark-blue rounded tile with a cyan speed gauge (a ring open at the
// bottom, a node at each end) around a lightning bolt: a network that goes faster.
#include <zlib.h>

#include "byte_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using tools::Bytes;
using tools::put16;
using tools::put32;
using tools::put32_be;


// ---- The picture, in units of the icon's width (0..1, y downwards). ----------------------

struct Rgb {
  double r, g, b;
};
constexpr Rgb kTileTop{0x1B / 255.0, 0x4A / 255.0, 0xAE / 255.0};
constexpr Rgb kTileBottom{0x08 / 255.0, 0x17 / 255.0, 0x45 / 255.0};
constexpr Rgb kCyan{0x22 / 255.0, 0xD3 / 255.0, 0xEE / 255.0};
constexpr Rgb kBoltTop{0xE0 / 255.0, 0xFD / 255.0, 0xFF / 255.0};
constexpr Rgb kBoltBottom{0x3E / 255.0, 0xE6 / 255.0, 0xF8 / 255.0};

constexpr double kTileInset = 0.03;
constexpr double kTileRadius = 0.20;
constexpr double kRingX = 0.5, kRingY = 0.53, kRingRadius = 0.315;
constexpr double kRingWidth = 0.06;
constexpr double kGapFrom = 55.0, kGapTo = 125.0;  // degrees, 90 = straight down
constexpr double kNodeRadius = 0.055;
constexpr double kBolt[][2] = {{0.600, 0.175}, {0.365, 0.555}, {0.495, 0.555}, {0.425, 0.860},
                               {0.675, 0.445}, {0.540, 0.445}, {0.655, 0.175}};

constexpr double kPi = 3.14159265358979323846;

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

void over(Rgba& dst, const Rgb& c, double alpha) {
  dst.r = c.r * alpha + dst.r * (1 - alpha);
  dst.g = c.g * alpha + dst.g * (1 - alpha);
  dst.b = c.b * alpha + dst.b * (1 - alpha);
  dst.a = alpha + dst.a * (1 - alpha);
}

Rgb mix(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

bool in_rounded_square(double x, double y) {
  const double lo = kTileInset + kTileRadius, hi = 1 - kTileInset - kTileRadius;
  const double cx = std::clamp(x, lo, hi), cy = std::clamp(y, lo, hi);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= kTileRadius * kTileRadius &&
         x >= kTileInset && x <= 1 - kTileInset && y >= kTileInset && y <= 1 - kTileInset;
}

bool in_polygon(double x, double y) {
  bool inside = false;
  const int n = static_cast<int>(std::size(kBolt));
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double xi = kBolt[i][0], yi = kBolt[i][1], xj = kBolt[j][0], yj = kBolt[j][1];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// One sample of the picture. `stroke` widens thin lines at small sizes so they keep a pixel.
Rgba sample(double x, double y, double stroke) {
  Rgba c;
  if (!in_rounded_square(x, y)) return c;
  over(c, mix(kTileTop, kTileBottom, std::clamp((y - kTileInset) / (1 - 2 * kTileInset), 0.0, 1.0)),
       1.0);

  const double dx = x - kRingX, dy = y - kRingY;
  const double distance = std::sqrt(dx * dx + dy * dy);
  double angle = std::atan2(dy, dx) * 180 / kPi;
  if (angle < 0) angle += 360;
  const double half = std::max(kRingWidth, stroke) / 2;
  if (std::abs(distance - kRingRadius) <= half && !(angle > kGapFrom && angle < kGapTo))
    over(c, kCyan, 1.0);
  for (double end : {kGapFrom, kGapTo}) {
    const double nx = kRingX + kRingRadius * std::cos(end * kPi / 180);
    const double ny = kRingY + kRingRadius * std::sin(end * kPi / 180);
    const double r = std::max(kNodeRadius, stroke);
    if ((x - nx) * (x - nx) + (y - ny) * (y - ny) <= r * r) over(c, kCyan, 1.0);
  }
  if (in_polygon(x, y))
    over(c, mix(kBoltTop, kBoltBottom, std::clamp((y - 0.175) / 0.685, 0.0, 1.0)), 1.0);
  return c;
}

// Straight (not premultiplied) RGBA, top-down rows.
Bytes draw(int size) {
  const int grid = 8;  // samples per pixel, each way
  const double stroke = 1.6 / size;
  Bytes rgba(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Rgba sum;
      for (int sy = 0; sy < grid; ++sy) {
        for (int sx = 0; sx < grid; ++sx) {
          const Rgba s =
              sample((px + (sx + 0.5) / grid) / size, (py + (sy + 0.5) / grid) / size, stroke);
          sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
        }
      }
      const double n = grid * grid;
      const double a = sum.a / n;
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      auto channel = [&](double premultiplied) {
        return static_cast<std::uint8_t>(
            std::lround(a > 0 ? std::clamp(premultiplied / n / a, 0.0, 1.0) * 255 : 0));
      };
      p[0] = channel(sum.r);
      p[1] = channel(sum.g);
      p[2] = channel(sum.b);
      p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  }
  return rgba;
}

// ---- Encodings. -----------------------------------------------------------------------------

[[noreturn]] void fail(const std::string& why) { tools::fail("icon_build", why); }


void png_chunk(Bytes& png, const char* type, const Bytes& data) {
  put32_be(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  put32_be(png, static_cast<std::uint32_t>(
                    crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// PNG, 8 bits per channel, colour type 6; each row takes the filter that gives the smallest
// sum of absolute differences, the usual choice of encoders.
Bytes encode_png(const Bytes& rgba, int size) {
  const std::size_t stride = static_cast<std::size_t>(size) * 4;
  Bytes raw;
  Bytes previous(stride, 0);
  for (int y = 0; y < size; ++y) {
    const std::uint8_t* row = &rgba[y * stride];
    Bytes best;
    long best_cost = -1;
    for (int filter = 0; filter < 5; ++filter) {
      Bytes line(stride + 1);
      line[0] = static_cast<std::uint8_t>(filter);
      long cost = 0;
      for (std::size_t i = 0; i < stride; ++i) {
        const int a = i >= 4 ? row[i - 4] : 0, b = previous[i], c = i >= 4 ? previous[i - 4] : 0;
        const int predicted = filter == 0   ? 0
                              : filter == 1 ? a
                              : filter == 2 ? b
                              : filter == 3 ? (a + b) / 2
                                            : paeth(a, b, c);
        line[i + 1] = static_cast<std::uint8_t>(row[i] - predicted);
        cost += std::abs(static_cast<std::int8_t>(line[i + 1]));
      }
      if (best_cost < 0 || cost < best_cost) best_cost = cost, best = std::move(line);
    }
    raw.insert(raw.end(), best.begin(), best.end());
    previous.assign(row, row + stride);
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    fail("compress2");
  packed.resize(packed_size);

  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  put32_be(header, size);
  put32_be(header, size);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // depth 8, RGBA, deflate, adaptive, no interlace
  png_chunk(png, "IHDR", header);
  png_chunk(png, "IDAT", packed);
  png_chunk(png, "IEND", {});
  return png;
}

// BITMAPINFOHEADER (height doubled), BGRA pixels bottom-up, then the AND mask with rows padded
// to 32 bits: a pixel is masked out where it is mostly transparent.
Bytes encode_dib(const Bytes& rgba, int size) {
  const std::uint32_t mask_stride = ((size + 31) / 32) * 4;
  const std::uint32_t pixel_bytes = size * size * 4, mask_bytes = mask_stride * size;
  Bytes dib;
  put32(dib, 40);
  put32(dib, size);
  put32(dib, size * 2);
  put16(dib, 1);
  put16(dib, 32);
  put32(dib, 0);  // BI_RGB
  put32(dib, pixel_bytes + mask_bytes);
  put32(dib, 0);
  put32(dib, 0);
  put32(dib, 0);
  put32(dib, 0);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      dib.insert(dib.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  for (int y = size - 1; y >= 0; --y) {
    Bytes row(mask_stride, 0);
    for (int x = 0; x < size; ++x)
      if (rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] < 128)
        row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    dib.insert(dib.end(), row.begin(), row.end());
  }
  return dib;
}

void write_file(const std::string& path, const Bytes& bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) fail("cannot rename to " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) fail("usage: icon_build OUTPUT.ico [PREVIEW.png]");
  constexpr int kSizes[] = {256, 128, 96, 64, 48, 32, 16};
  std::vector<Bytes> images;
  for (int size : kSizes) {
    const Bytes rgba = draw(size);
    images.push_back(size == 256 ? encode_png(rgba, size) : encode_dib(rgba, size));
  }

  Bytes ico;
  put16(ico, 0);
  put16(ico, 1);  // icon
  put16(ico, static_cast<std::uint32_t>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const std::uint8_t edge = kSizes[i] >= 256 ? 0 : static_cast<std::uint8_t>(kSizes[i]);
    ico.insert(ico.end(), {edge, edge, 0, 0});
    put16(ico, 1);   // planes
    put16(ico, 32);  // bits per pixel
    put32(ico, static_cast<std::uint32_t>(images[i].size()));
    put32(ico, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const Bytes& image : images) ico.insert(ico.end(), image.begin(), image.end());
  write_file(argv[1], ico);
  if (argc == 3) write_file(argv[2], images[0]);
  return 0;
}
