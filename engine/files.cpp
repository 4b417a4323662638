#include "engine/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/log.h"

namespace engine {

Files& Files::instance() {
  static Files files;
  return files;
}

void Files::addAssetRoot(const std::string& folder) {
  if (!folder.empty()) roots_.push_back(folder);
}

void Files::addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

namespace {
bool isFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
}  // namespace

std::string Files::fullPath(const std::string& name) const {
  if (name.empty()) return "";
  if (name.front() == '/') return isFile(name) ? name : "";
  for (const auto& root : roots_) {
    if (isFile(root + "/" + name)) return root + "/" + name;
    for (const auto& path : searchPaths_) {
      const std::string candidate = root + "/" + path + "/" + name;
      if (isFile(candidate)) return candidate;
    }
  }
  return "";
}

std::optional<std::string> Files::readAsset(const std::string& name, std::size_t limit) const {
  const std::string path = fullPath(name);
  if (path.empty()) return std::nullopt;
  return readFile(path, limit);
}

void Files::setWritableFolder(const std::string& folder) {
  writable_ = folder;
  while (writable_.size() > 1 && writable_.back() == '/') writable_.pop_back();
  makeFolders(writable_);
}

void Files::reset() {
  roots_.clear();
  searchPaths_.clear();
  writable_ = ".";
}

std::optional<std::string> readFile(const std::string& path, std::size_t limit) {
  // Only regular files: a folder would read as empty, a pipe could block forever.
  if (!isFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content;
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    content.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (content.size() > limit) return std::nullopt;
  }
  return content;
}

bool writeFileAtomically(const std::string& path, const std::string& content) {
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), out) == content.size();
  const bool flushed = std::fflush(out) == 0 && ::fsync(fileno(out)) == 0;
  const bool closed = std::fclose(out) == 0;
  if (!written || !flushed || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool makeFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

}  // namespace engine
