#pragma once
// PNG files: encoding in memory, reading back, and writing only when the bytes change.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

// Straight-alpha RGBA, 8 bits a channel, rows top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
};

// The PNG bytes of `picture`; the same picture always gives the same bytes. Empty on failure.
std::vector<uint8_t> encodePng(const Picture& picture);
// Reads a PNG file as RGBA (any PNG colour type is converted); nullopt when missing or broken.
std::optional<Picture> readPng(const std::string& path);

enum class WriteResult { Written, Unchanged, Failed };
// Writes `bytes` to `path` unless the file already holds exactly them; creates missing folders
// and goes through a temporary file and a rename, so a reader never sees half a file.
// `error` says why on Failed.
WriteResult writeIfChanged(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace artgen
