/*
 * Gives the fuzz targets a silenced log, a per-process scratch folder made on first use and
 * removed at exit, and helpers to write files and test URL schemes.
 */
#include "fuzz_support.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/log.h"

namespace fuzz {

namespace {
struct Scratch {
  std::string path;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovarin-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's in place; on failure path stays empty, which scratchFolder() turns
    // into an abort.
    if (char* made = mkdtemp(pattern.data())) path = made;
  }
  ~Scratch() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    if (!path.empty()) std::filesystem::remove_all(path, error);
  }
};
}  // namespace

void quietLog() {
  static const bool once = [] {
    engine::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)once;
}

const std::string& scratchFolder() {
  static Scratch scratch;
  check(!scratch.path.empty(), "a scratch folder can be made");
  return scratch.path;
}

void writeFile(const std::string& folder, const std::string& name, const std::string& text) {
  std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
  out << text;
}

bool isWebUrl(const std::string& url) {
  // Schemes are case-insensitive: "HTTPS://" is a web URL too.
  std::string scheme = url.substr(0, 8);
  // tolower is undefined for negative values, hence the unsigned char.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

}  // namespace fuzz
