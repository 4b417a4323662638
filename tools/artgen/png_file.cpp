/*
 * Turns pictures into PNG bytes in memory, reads PNG files back as RGBA, and saves bytes only when
 * they differ from the file on disk. Encoding and saving are separate steps, so the finished bytes
 * can be compared with the old file before anything is touched.
 */
#include "tools/artgen/png_file.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace artgen {
namespace {

// The pointer is the byte vector that encodePng() hands to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

}  // namespace

std::vector<uint8_t> encodePng(const Picture& picture) {
  std::vector<uint8_t> bytes;
  // The row pointers below rely on this size: a 3 by 2 picture must hold exactly 24 bytes.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != std::size_t(picture.width) * picture.height * 4)
    return bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failures, since info is also null when png could not be created.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return bytes;
  }
  std::vector<png_const_bytep> rows(picture.height);
  for (int y = 0; y < picture.height; ++y) rows[y] = picture.rgba.data() + std::size_t(y) * picture.width * 4;
  // libpng reports errors by jumping back here, which skips destructors. The row list is therefore
  // built before this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    // Not `bytes`, which may already hold part of a file.
    return {};
  }
  png_set_write_fn(png, &bytes, appendBytes, flushNothing);
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_set_rows(png, info, const_cast<png_bytepp>(rows.data()));
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

std::optional<Picture> readPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  Picture picture;
  picture.width = int(image.width);
  picture.height = int(image.height);
  // The size depends on the format, so that has to be set first.
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

WriteResult writeIfChanged(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  namespace fs = std::filesystem;
  {
    std::ifstream existing(path, std::ios::binary);
    if (existing) {
      const std::vector<uint8_t> current{std::istreambuf_iterator<char>(existing), std::istreambuf_iterator<char>()};
      if (current == bytes) return WriteResult::Unchanged;
    }
  }
  std::error_code code;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), code);
  if (code) {
    error = "cannot create folder " + target.parent_path().string() + ": " + code.message();
    return WriteResult::Failed;
  }
  // Lies beside the target, so the rename stays within one folder; the process id keeps parallel
  // runs apart.
  const std::string temporary = path + ".artgen-" + std::to_string(getpid()) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the last bytes, so a full disk may show only now. The check after it also
    // catches a failed open.
    out.close();
    if (!out) {
      error = "cannot write " + temporary;
      fs::remove(temporary, code);
      return WriteResult::Failed;
    }
  }
  fs::rename(temporary, target, code);
  if (code) {
    error = "cannot replace " + path + ": " + code.message();
    fs::remove(temporary, code);
    return WriteResult::Failed;
  }
  return WriteResult::Written;
}

}  // namespace artgen
