/*
 * Turns asset names into full paths and handles whole-file reads, writes and the clearing of
 * leftovers on disk. A look-up walks the roots in order and asks either a root's cached listing or
 * the disk, and readAsset passes the path it gets to readFile. The roots and their listings are
 * two vectors matched by index, so they have to grow and be emptied together. A cached listing
 * doesn't follow the disk by itself: noteWritten has to be told of a new file. Writing a file
 * doesn't do that, so it stays a separate step for the caller.
 */
#include "engine/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unordered_set>

#include "engine/log.h"

namespace engine {

Files& Files::instance() {
  static Files files;
  return files;
}

struct Files::Listing {
  bool made = false;
  bool complete = false;  // the walk reached its end; else names are looked for on disk
  std::unordered_set<std::string> files;  // paths below the root, "a/b.png"
};

void Files::addAssetRoot(const std::string& folder) {
  // An empty root would turn "a.png" into "/a.png", a look-up from the top of the file system.
  if (folder.empty()) return;
  roots_.push_back(folder);
  listings_.push_back(std::make_shared<Listing>());
}

void Files::addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

namespace {
bool isFile(const std::string& path) {
  struct stat info;
  // stat follows symbolic links, so a link to a regular file counts as one.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A name the listing can answer: relative, no empty, "." or ".." parts.
bool plainName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  std::size_t start = 0;
  // "a//b" gives the parts "a", then "" and is refused; "a/b" ends once start is 4, past its size
  // of 3.
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    if (slash == std::string_view::npos) slash = name.size();
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

std::string joined(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}
}  // namespace

const Files::Listing& Files::listing(std::size_t root) const {
  Listing& listing = *listings_[root];
  if (listing.made) return listing;
  // Set before the walk, so a root that fails is not walked again at each look-up; its names go to
  // disk instead.
  listing.made = true;
  std::error_code error;
  const std::filesystem::path base(roots_[root]);
  std::filesystem::recursive_directory_iterator entries(
      base, std::filesystem::directory_options::follow_directory_symlink | std::filesystem::directory_options::skip_permission_denied,
      error);
  for (auto end = std::filesystem::recursive_directory_iterator(); !error && entries != end; entries.increment(error)) {
    // Keys are relative to the root with forward slashes: under "/data/assets",
    // "/data/assets/img/a.png" is stored as "img/a.png".
    if (entries->is_regular_file(error)) listing.files.insert(entries->path().lexically_relative(base).generic_string());
    // A failed type check on one entry only leaves that entry out. Without the clear it would end
    // the walk, which only a failing step to the next entry should do.
    error.clear();
  }
  listing.complete = !error;
  if (error) logLine("files: " + roots_[root] + " could not be listed whole (" + error.message() + "); looking on disk");
  return listing;
}

void Files::listAssetRoots() const {
  for (std::size_t i = 0; i < roots_.size(); ++i) listing(i);
}

void Files::noteWritten(const std::string& path) {
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    const std::string& root = roots_[i];
    // A root not yet listed is skipped, as its later walk finds the file anyway. The slash test
    // keeps "/data/assets2/a.png" out of the root "/data/assets", whose text it also starts with.
    if (!listings_[i]->made || path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 ||
        path[root.size()] != '/')
      continue;
    const std::string below = path.substr(root.size() + 1);
    if (plainName(below)) listings_[i]->files.insert(below);
  }
}

std::string Files::fullPath(const std::string& name) const {
  if (name.empty()) return "";
  if (name.front() == '/') return isFile(name) ? name : "";
  if (!plainName(name)) {
    for (const auto& root : roots_) {
      if (isFile(root + "/" + name)) return root + "/" + name;
      for (const auto& path : searchPaths_) {
        const std::string candidate = root + "/" + path + "/" + name;
        if (isFile(candidate)) return candidate;
      }
    }
    return "";
  }
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    const Listing& files = listing(i);
    const auto has = [&](const std::string& below) {
      // A partly filled listing can't prove that a file is absent, so it is not consulted at all.
      return files.complete ? files.files.count(below) > 0 : isFile(roots_[i] + "/" + below);
    };
    if (has(name)) return roots_[i] + "/" + name;
    for (const auto& path : searchPaths_) {
      const std::string below = joined(path, name);
      if (has(below)) return roots_[i] + "/" + below;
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
  // The folder has to exist before the sweep, which returns 0 for one it cannot open.
  makeFolders(writable_);
  if (const int removed = removeStaleTemporaries(writable_); removed > 0)
    logFormat("files: removed %d temporary file(s) of writes cut short in %s", removed, writable_.c_str());
}

void Files::reset() {
  roots_.clear();
  listings_.clear();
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
    // The last read usually comes up short and sets the stream's fail state, yet gcount still
    // tells how many bytes of the tail arrived.
    content.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so memory use passes the limit by at most one buffer; a file of
    // exactly `limit` bytes is accepted.
    if (content.size() > limit) return std::nullopt;
  }
  return content;
}

std::string temporaryPathFor(const std::string& path) { return path + ".tmp"; }

bool writeFileAtomically(const std::string& path, const std::string& content) {
  const std::string temporary = temporaryPathFor(path);
  FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), out) == content.size();
  // The data is forced to disk before the rename; otherwise a power cut could leave the new name
  // on incomplete content.
  const bool flushed = std::fflush(out) == 0 && ::fsync(fileno(out)) == 0;
  // Closed in a statement of its own, so the handle is released even when writing or flushing
  // failed.
  const bool closed = std::fclose(out) == 0;
  if (!written || !flushed || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

namespace {
bool allOf(std::string_view text, int (*test)(int)) {
  // Unsigned, because the character tests are undefined for negative values other than EOF.
  for (unsigned char c : text)
    if (!test(c)) return false;
  return true;
}

// A name our writes leave behind when cut short, with a name of its own before the suffix.
bool isStaleTemporary(std::string_view name) {
  constexpr std::string_view kTemporary = ".tmp", kDownload = ".download-";
  if (const std::size_t at = name.rfind(kTemporary); at != std::string_view::npos && at > 0) {
    // No digits at all also passes, so "a.tmp" and "a.tmp123" both match while "a.tmp.png" does
    // not.
    if (allOf(name.substr(at + kTemporary.size()), [](int c) { return std::isdigit(c); })) return true;
  }
  if (const std::size_t at = name.rfind(kDownload); at != std::string_view::npos && at > 0) {
    const std::string_view random = name.substr(at + kDownload.size());
    if (random.size() == 6 && allOf(random, [](int c) { return std::isalnum(c); })) return true;
  }
  return false;
}
}  // namespace

int removeStaleTemporaries(const std::string& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return 0;
  int removed = 0;
  for (const auto& entry : entries) {
    if (!entry.is_regular_file(error) || !isStaleTemporary(entry.path().filename().string())) continue;
    if (std::filesystem::remove(entry.path(), error)) ++removed;
  }
  return removed;
}

bool makeFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // create_directories returns false for a folder that was already there, so the result comes from
  // looking at the path afterwards.
  return std::filesystem::is_directory(path, error);
}

}  // namespace engine
