/*
 * Writes the canvas as a 16-colour palette PNG and reads PNGs back. Writing packs each output row
 * two pixels to a byte and feeds it to one zlib stream, whose output leaves through the sink as
 * IDAT chunks; a sink that returns false stops the writing. Reading goes the other way: the chunks
 * are checked and joined, inflated, freed of their row filters and turned into RGB. read_png goes
 * one step further, from RGB to colour numbers of the default palette.
 */
#include "view/png_file.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>

namespace quorval::view {

namespace {

// The height the 350 rows are stretched to when the shape asks for aspect, before scaling; 640 x
// 480 is 4 to 3.
constexpr int kAspectHeight = 480;
constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
// The most compressed bytes one IDAT chunk carries.
constexpr std::size_t kChunkData = 65536;
// No picture read back is larger than the largest this program writes.
constexpr std::size_t kMostPixels = std::size_t{640 * 8} * (480 * 8);

// The values are those of the colour type byte in a PNG header and cannot be renumbered.
enum ColourType : std::uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

// High byte first, as PNG stores its numbers: 640 goes out as 00 00 02 80.
void put_u32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

// The caller must have made sure that four bytes are there from at on.
std::uint32_t get_u32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// Passing an earlier result as crc carries the sum on, so type and data can be summed in turn
// without being joined.
std::uint32_t crc_of(std::string_view bytes, std::uint32_t crc = 0) {
  // No bytes may come as a null pointer, which zlib reads as a request for its starting value.
  if (bytes.empty()) return crc;
  return static_cast<std::uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Length, type, data, and the CRC of type and data.
bool put_chunk(const ByteSink& sink, std::string_view type, std::string_view data) {
  std::string chunk;
  // The 12 bytes are the length, the type and the CRC, 4 each.
  chunk.reserve(data.size() + 12);
  put_u32(chunk, static_cast<std::uint32_t>(data.size()));
  chunk += type;
  chunk += data;
  put_u32(chunk, crc_of(data, crc_of(type)));
  return sink(chunk);
}

// The compressor and the chunk its output fills, handed to the sink whenever it is full.
struct Deflater {
  z_stream stream{};
  // Set only once deflateInit2 has succeeded, so the destructor does not end a stream that was
  // never begun.
  bool started = false;
  std::string out = std::string(kChunkData, '\0');
  ~Deflater() {
    if (started) deflateEnd(&stream);
  }
  void empty_out() {
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
  }
};

// Feeds the input to the compressor; Z_FINISH ends the stream and gives out the last chunk.
bool compress(Deflater& deflater, const std::uint8_t* input, std::size_t size, int flush,
              const ByteSink& sink) {
  z_stream& stream = deflater.stream;
  // zlib's next_in may be declared without const; deflate only reads the input.
  stream.next_in = const_cast<Bytef*>(input);
  stream.avail_in = static_cast<uInt>(size);
  for (;;) {
    const int result = deflate(&stream, flush);
    const std::size_t produced = deflater.out.size() - stream.avail_out;
    // A part-filled chunk goes out only at the end of the stream. With nothing produced since the
    // last full chunk, no empty IDAT follows it.
    if (stream.avail_out == 0 || (result == Z_STREAM_END && produced > 0)) {
      if (!put_chunk(sink, "IDAT", std::string_view(deflater.out).substr(0, produced))) {
        return false;
      }
      deflater.empty_out();
    }
    if (result == Z_STREAM_END) return true;
    // The input is used up, but the compressor may still hold output; later calls, at the latest
    // the one with Z_FINISH, give it out.
    if (flush == Z_NO_FLUSH && stream.avail_in == 0) return true;
  }
}

}  // namespace

bool write_png(const Canvas& canvas, const PngShape& shape, const ByteSink& sink) {
  const int base_height = shape.aspect ? kAspectHeight : kScreenHeight;
  const auto width = static_cast<std::uint32_t>(kScreenWidth * shape.scale);
  const auto height = static_cast<std::uint32_t>(base_height * shape.scale);
  Deflater deflater;
  // Runs of one colour are what such pictures are made of: run-length matching packs them as
  // tightly as the slower searches do.
  if (deflateInit2(&deflater.stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
    throw std::bad_alloc();
  }
  deflater.started = true;
  deflater.empty_out();
  std::string header;
  put_u32(header, width);
  put_u32(header, height);
  // The length is spelled out because the text holds zero bytes, which would otherwise end it
  // early.
  header += std::string_view("\x04\x03\x00\x00\x00", 5);  // 4 bits, palette, no interlace
  std::string palette;
  // The canvas's palette goes into the file, so the pixels can be written as plain indices.
  for (const std::uint8_t ega : canvas.palette) {
    const Rgb rgb = ega_colour(ega);
    palette += {static_cast<char>(rgb.r), static_cast<char>(rgb.g), static_cast<char>(rgb.b)};
  }
  if (!sink(kSignature) || !put_chunk(sink, "IHDR", header) || !put_chunk(sink, "PLTE", palette)) {
    return false;
  }
  // Each row starts with its filter, none.
  std::vector<std::uint8_t> row(1 + width / 2, 0);
  const auto scale = static_cast<std::uint32_t>(shape.scale);
  int packed_y = -1;
  for (std::uint32_t y = 0; y < height; ++y) {
    // Nearest row above: for 350 rows on 480, output rows 0, 1, 2, 3 take source rows 0, 0, 1, 2,
    // and row 479 takes 349.
    const auto source_y = static_cast<int>(y * kScreenHeight / height);
    // A repeated source row is still in the buffer, so it is packed once but compressed for every
    // output row.
    if (source_y != packed_y) {
      const std::uint8_t* source =
          &canvas.pixels[static_cast<std::size_t>(source_y * kScreenWidth)];
      for (std::uint32_t x = 0; x < width; x += 2) {
        // The left pixel takes the high four bits. At scale 3, x = 2 joins source pixels 0 and 1.
        // Colours must stay below 16, or they would spill into their neighbour.
        row[1 + x / 2] =
            static_cast<std::uint8_t>(source[x / scale] << 4 | source[(x + 1) / scale]);
      }
      packed_y = source_y;
    }
    if (!compress(deflater, row.data(), row.size(), Z_NO_FLUSH, sink)) return false;
  }
  // Finishing gives out the last IDAT, so it must come before IEND.
  return compress(deflater, nullptr, 0, Z_FINISH, sink) && put_chunk(sink, "IEND", {});
}

namespace {

// Picks the neighbour nearest to left + up - up_left. For 10, 20 and 12 the estimate is 18, at
// distances 8, 2 and 6, so up is taken. Ties go to left, then up; another order would decode
// wrongly.
std::uint8_t paeth(int left, int up, int up_left) {
  const int estimate = left + up - up_left;
  const int to_left = std::abs(estimate - left);
  const int to_up = std::abs(estimate - up);
  const int to_up_left = std::abs(estimate - up_left);
  if (to_left <= to_up && to_left <= to_up_left) return static_cast<std::uint8_t>(left);
  return static_cast<std::uint8_t>(to_up <= to_up_left ? up : up_left);
}

// Undoes each row's filter in place; false for a filter that does not exist.
bool unfilter(std::vector<std::uint8_t>& raw, std::size_t row_bytes, std::size_t rows,
              std::size_t pixel_bytes) {
  for (std::size_t y = 0; y < rows; ++y) {
    // Each stored row is a filter byte and then its data; row points past that byte, which is
    // row[-1].
    std::uint8_t* row = &raw[y * (row_bytes + 1) + 1];
    const std::uint8_t* above = y == 0 ? nullptr : row - (row_bytes + 1);
    const int filter = row[-1];
    // Left to right and top to bottom, because the filters add neighbours that are already
    // restored.
    for (std::size_t x = 0; x < row_bytes; ++x) {
      const int left = x >= pixel_bytes ? row[x - pixel_bytes] : 0;
      const int up = above != nullptr ? above[x] : 0;
      const int up_left = above != nullptr && x >= pixel_bytes ? above[x - pixel_bytes] : 0;
      int add = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          add = left;
          break;
        case 2:
          add = up;
          break;
        case 3:
          add = (left + up) / 2;
          break;
        case 4:
          add = paeth(left, up, up_left);
          break;
        default:
          return false;
      }
      // The sum wraps at 256, as the filters require: 200 + 100 gives 44.
      row[x] = static_cast<std::uint8_t>(row[x] + add);
    }
  }
  return true;
}

}  // namespace

// On false the image may be partly filled, so it is of use only after true.
bool decode_png(std::string_view bytes, PngImage& image) {
  if (!bytes.starts_with(kSignature)) return false;
  std::string_view header;
  std::string compressed;
  bool ended = false;
  image.palette.clear();
  for (std::size_t at = kSignature.size(); !ended && bytes.size() - at >= 12;) {
    const std::uint32_t length = get_u32(bytes, at);
    // The loop made sure of 12 bytes, so the subtraction cannot wrap, and a huge length is refused
    // without being added to at.
    if (length > bytes.size() - at - 12) return false;
    const std::string_view type = bytes.substr(at + 4, 4);
    const std::string_view data = bytes.substr(at + 8, length);
    if (get_u32(bytes, at + 8 + length) != crc_of(data, crc_of(type))) return false;
    if (type == "IHDR") header = data;
    if (type == "PLTE") image.palette.assign(data.begin(), data.end());
    // One zlib stream may run across many IDAT chunks, so they are joined before inflating.
    if (type == "IDAT") compressed += data;
    ended = type == "IEND";
    at += 12 + length;
  }
  // The header is indexed up to byte 12 below, so its size is settled first.
  if (!ended || header.size() != 13) return false;
  image.width = static_cast<int>(get_u32(header, 0));
  image.height = static_cast<int>(get_u32(header, 4));
  const int depth = static_cast<std::uint8_t>(header[8]);
  const int colour_type = static_cast<std::uint8_t>(header[9]);
  // Compression and filter method have no other value than 0 in PNG; the last byte refuses
  // interlaced pictures.
  if (header[10] != 0 || header[11] != 0 || header[12] != 0) return false;
  // Samples per pixel by colour type; the 0 at 1 and 5 marks types that do not exist, refused
  // below.
  constexpr std::array<int, 7> kChannels = {1, 0, 3, 1, 2, 0, 4};
  const int channels = colour_type < 7 ? kChannels[static_cast<std::size_t>(colour_type)] : 0;
  const bool palette = colour_type == kPalette;
  if (channels == 0 ||
      (palette ? (depth != 1 && depth != 2 && depth != 4 && depth != 8) : depth != 8)) {
    return false;
  }
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  if (width == 0 || height == 0 || width * height > kMostPixels) return false;
  const auto bits = static_cast<std::size_t>(channels * depth);
  // Rows are padded to whole bytes: 3 pixels of 4 bits are 12 bits, so 2 bytes.
  const std::size_t row_bytes = (width * bits + 7) / 8;
  std::vector<std::uint8_t> raw(height * (row_bytes + 1));
  uLongf size = static_cast<uLongf>(raw.size());
  // size goes in as the room in raw and comes back as the bytes written; fewer than raw holds
  // means a picture cut short.
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                 static_cast<uLong>(compressed.size())) != Z_OK ||
      size != raw.size() || !unfilter(raw, row_bytes, height, std::max<std::size_t>(1, bits / 8))) {
    return false;
  }
  // Only palette pictures have indices; for the others the list stays empty.
  image.indices.assign(palette ? width * height : 0, 0);
  image.rgb.assign(width * height * 3, 0);
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* row = &raw[y * (row_bytes + 1) + 1];
    for (std::size_t x = 0; x < width; ++x) {
      std::uint8_t* rgb = &image.rgb[(y * width + x) * 3];
      if (palette) {
        const std::size_t bit = x * bits;
        // The leftmost pixel sits in the highest bits: at 4 bits, pixel 2 is byte 1 shifted down
        // by 4, and pixel 3 the same byte shifted by 0.
        const auto index =
            static_cast<std::uint8_t>(row[bit / 8] >> (8 - bits - bit % 8) & ((1u << bits) - 1));
        // An index past the palette's end fails the whole picture instead of reading beyond it.
        if (std::size_t{index} * 3 + 3 > image.palette.size()) return false;
        image.indices[y * width + x] = index;
        std::copy_n(&image.palette[std::size_t{index} * 3], 3, rgb);
      } else if (channels >= 3) {
        // Copies three samples of three or four, so alpha is dropped.
        std::copy_n(&row[x * static_cast<std::size_t>(channels)], 3, rgb);
      } else {
        std::fill_n(rgb, 3, row[x * static_cast<std::size_t>(channels)]);
      }
    }
  }
  return true;
}

// Width, height and pixels are set before the colours are matched, so a false result may leave
// them changed.
bool read_png(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& pixels) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  PngImage image;
  if (!file.is_open() || !decode_png(bytes, image)) return false;
  width = image.width;
  height = image.height;
  pixels.assign(image.rgb.size() / 3, 0);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    int found = -1;
    for (int c = 0; c < kColourCount && found < 0; ++c) {
      // The match is exact and against the default palette, not the file's own, so a picture with
      // any other colour is refused.
      const Rgb colour = ega_colour(kDefaultPalette[static_cast<std::size_t>(c)]);
      if (image.rgb[3 * i] == colour.r && image.rgb[3 * i + 1] == colour.g &&
          image.rgb[3 * i + 2] == colour.b)
        found = c;
    }
    if (found < 0) return false;
    pixels[i] = static_cast<std::uint8_t>(found);
  }
  return true;
}

}  // namespace quorval::view
