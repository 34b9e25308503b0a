#include "view/png_file.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <vector>

namespace quorval::view {

namespace {

constexpr int kAspectHeight = 480;

void on_error(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// The part between setjmp and its longjmp touches no object with a destructor.
bool write_rows(png_structp png, png_infop info, std::FILE* file, const Canvas& canvas,
                const PngShape& shape, std::vector<png_byte>& row) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  const int base_height = shape.aspect ? kAspectHeight : kScreenHeight;
  const auto width = static_cast<png_uint_32>(kScreenWidth * shape.scale);
  const auto height = static_cast<png_uint_32>(base_height * shape.scale);
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[kColourCount];
  for (int i = 0; i < kColourCount; ++i) {
    const Rgb rgb = ega_colour(canvas.palette[static_cast<std::size_t>(i)]);
    colours[i] = {rgb.r, rgb.g, rgb.b};
  }
  png_set_PLTE(png, info, colours, kColourCount);
  // Runs of one colour are what such pictures are made of: run-length matching packs them as
  // tightly as the slower searches do.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  int packed_y = -1;
  for (png_uint_32 y = 0; y < height; ++y) {
    const auto source_y = static_cast<int>(y * kScreenHeight / height);
    if (source_y != packed_y) {
      const std::uint8_t* source =
          &canvas.pixels[static_cast<std::size_t>(source_y * kScreenWidth)];
      const auto scale = static_cast<png_uint_32>(shape.scale);
      for (png_uint_32 x = 0; x < width; x += 2) {
        row[x / 2] = static_cast<png_byte>(source[x / scale] << 4 | source[(x + 1) / scale]);
      }
      packed_y = source_y;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool write_png(std::FILE* file, const Canvas& canvas, const PngShape& shape, std::string& reason) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, on_error, on_warning);
  if (png == nullptr) {
    reason = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<std::size_t>(kScreenWidth * shape.scale / 2 + 1));
  const bool written = info != nullptr && write_rows(png, info, file, canvas, shape, row);
  if (info == nullptr) reason = "out of memory";
  png_destroy_write_struct(&png, &info);
  return written;
}

bool read_png(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return false;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    int found = -1;
    for (int c = 0; c < kColourCount && found < 0; ++c) {
      const Rgb colour = ega_colour(kDefaultPalette[static_cast<std::size_t>(c)]);
      if (rgb[3 * i] == colour.r && rgb[3 * i + 1] == colour.g && rgb[3 * i + 2] == colour.b)
        found = c;
    }
    if (found < 0) return false;
    pixels[i] = static_cast<std::uint8_t>(found);
  }
  return true;
}

}  // namespace quorval::view
