#pragma once
// The artgen run: every manifest of a folder drawn into an output folder.
#include <string>
#include <vector>

#include "tools/artgen/manifest.h"
#include "tools/artgen/pictures.h"

namespace artgen {

struct RunReport {
  int manifests = 0;         // manifest files read
  int skippedManifests = 0;  // unreadable or malformed, left out whole
  int images = 0;            // entries drawn
  int written = 0;           // PNGs whose content changed
  int unchanged = 0;         // PNGs already up to date, left alone
  int failed = 0;            // entries that could not be written
  int missingPictures = 0;   // entries left out because a picture of the set could not be had
  std::vector<std::string> files;  // relative paths produced, in manifest order
};

// Draws every entry of every "*.json" in `manifestFolder` (or of the one file, when given a file),
// in file-name order, into `outputFolder`. A path listed twice keeps its first entry. An entry whose
// "emoji" pictures cannot be had from `pictures` is logged and not written (no word box instead).
RunReport generate(const std::string& manifestFolder, const std::string& outputFolder, const LogLine& log,
                   const PictureSet& pictures = {});
// A contact sheet of `files` (relative to `outputFolder`), captioned, on a checkerboard; true
// when written.
bool writeSheet(const std::string& outputFolder, const std::vector<std::string>& files, const std::string& sheetPath,
                const LogLine& log);
// The command line: `artgen --out DIR [--sheet FILE] [--pictures SVG_DIR] [--rasteriser TOOL]
// MANIFEST_DIR`. Returns the exit status: 0 done (bad entries and skipped manifests only log),
// 1 the manifest folder is unreadable, there were images to draw and not one could be written,
// or a picture of the set was missing, 2 a usage error.
int runCommandLine(const std::vector<std::string>& arguments, const LogLine& log);

}  // namespace artgen
