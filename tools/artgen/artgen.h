#pragma once
// The artgen run: every manifest of a folder drawn into an output folder.
#include <string>
#include <vector>

#include "tools/artgen/manifest.h"

namespace artgen {

struct RunReport {
  int manifests = 0;         // manifest files read
  int skippedManifests = 0;  // unreadable or malformed, left out whole
  int images = 0;            // entries drawn
  int written = 0;           // PNGs whose content changed
  int unchanged = 0;         // PNGs already up to date, left alone
  int failed = 0;            // entries that could not be written
  std::vector<std::string> files;  // relative paths produced, in manifest order
};

// Draws every entry of every "*.json" in `manifestFolder` (or of the one file, when given a file),
// in file-name order, into `outputFolder`. A path listed twice keeps its first entry.
RunReport generate(const std::string& manifestFolder, const std::string& outputFolder, const LogLine& log);
// A contact sheet of `files` (relative to `outputFolder`), captioned, on a checkerboard; true
// when written.
bool writeSheet(const std::string& outputFolder, const std::vector<std::string>& files, const std::string& sheetPath,
                const LogLine& log);
// The command line: `artgen --out DIR [--sheet FILE] MANIFEST_DIR`. Returns the exit status:
// 0 done (bad entries and skipped manifests only log), 1 the manifest folder is unreadable or
// there were images to draw and not one could be written, 2 a usage error.
int runCommandLine(const std::vector<std::string>& arguments, const LogLine& log);

}  // namespace artgen
