#pragma once
// Asset files and the writable folder.
//
// A name is looked up in each asset root in order: first as given, then under each search path
// in the order they were added ("sounds/bg.mp3" is found as <root>/sounds/bg.mp3, "bg.mp3"
// under the search path "sounds" too).
//
// Asset roots are listed once, at their first look-up (every file below them), and names are
// looked up in the listing: a scene's set-up asks for many names that are in no root, and none
// of them costs a call to the file system. A file put below a root after its listing is found
// after noteWritten() (assets do not change while the game runs; tests write them).
// Names with "." or ".." parts, full paths, and names under a root whose walk failed part-way
// are looked at on disk. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Files {
 public:
  static Files& instance();

  // Folders that hold the packaged assets, looked up in the order added.
  void addAssetRoot(const std::string& folder);
  const std::vector<std::string>& assetRoots() const { return roots_; }
  void addSearchPath(const std::string& path);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }

  // The full path of an existing asset, or "" (no missing event; callers report).
  std::string fullPath(const std::string& name) const;
  bool exists(const std::string& name) const { return !fullPath(name).empty(); }
  // The whole file, or nothing. Refuses files larger than `limit` bytes.
  std::optional<std::string> readAsset(const std::string& name, std::size_t limit = 64u << 20) const;

  // The writable folder (settings, photo, downloads): the game's own. Created when set, and the
  // temporary files of writes cut short there (removeStaleTemporaries) are removed, since no
  // write is under way yet when the game starts. Ends without "/".
  void setWritableFolder(const std::string& folder);
  const std::string& writableFolder() const { return writable_; }
  std::string writablePath(const std::string& name) const { return writable_ + "/" + name; }

  // Lists every asset root now, where each would otherwise be listed at the first look-up it
  // answers (a host starting up, so that no scene's set-up pays for a listing).
  void listAssetRoots() const;
  // A file was written at `path` (full path): it joins the listing of the roots it is under.
  void noteWritten(const std::string& path);

  void reset();

  struct Listing;  // the files below one root; in the .cpp

 private:
  const Listing& listing(std::size_t root) const;
  std::vector<std::string> roots_;
  std::vector<std::string> searchPaths_;
  std::string writable_ = ".";
  mutable std::vector<std::shared_ptr<Listing>> listings_;  // by root, made at first look-up
};

// Reads a whole regular file from disk, or nothing (missing, not a file, unreadable, larger
// than `limit`).
std::optional<std::string> readFile(const std::string& path, std::size_t limit = 64u << 20);
// The one temporary file that writes of `path` go through, "<path>.tmp": a write cut short (the
// process killed) leaves at most this one, and the next write of `path` replaces it. Two writes
// of one path must not run at the same time.
std::string temporaryPathFor(const std::string& path);
// Writes a file through its temporary file and a rename: either the whole new content or the
// old file stays. Returns false on failure.
bool writeFileAtomically(const std::string& path, const std::string& content);
// Removes from `folder` (not below it) the files that writes cut short leave: "<name>.tmp",
// "<name>.tmp" + digits (named after the process by earlier versions) and a download's
// "<name>.download-" + six letters or digits. Returns how many went.
int removeStaleTemporaries(const std::string& folder);
// Creates a folder and its parents; true if it exists afterwards.
bool makeFolders(const std::string& path);

}  // namespace engine
