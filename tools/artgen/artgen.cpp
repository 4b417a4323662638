/*
 * Turns manifests into PNG files and, on request, one contact sheet. The command line is parsed
 * first, then the run reads each manifest, draws its entries and writes the results. The paths
 * that ended up on disk are collected in the report, and the sheet reads those PNGs back, so it
 * has to come after the run. Rasterised pictures and the set of paths already taken are shared by
 * all manifests of a run. Problems go to the log and into the report's counters, from which the
 * exit status is worked out.
 */
#include "tools/artgen/artgen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "tools/artgen/label.h"
#include "tools/artgen/png_file.h"
#include "tools/artgen/shapes.h"

namespace artgen {
namespace fs = std::filesystem;
namespace {

std::vector<fs::path> manifestFiles(const fs::path& folder, std::error_code& code) {
  std::vector<fs::path> files;
  // A single file is accepted whatever its extension; the ".json" filter applies to folder
  // listings.
  if (fs::is_regular_file(folder, code)) return {folder};
  // A listing error ends the loop and stays in `code`, which the caller must check before using
  // the list.
  for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code))
    if (it->path().extension() == ".json" && it->is_regular_file()) files.push_back(it->path());
  // Directory order is unspecified; sorting makes it repeatable which of two duplicate entries
  // comes first.
  std::sort(files.begin(), files.end());
  return files;
}

Picture toPicture(const Canvas& canvas) { return {canvas.width(), canvas.height(), canvas.toRgba()}; }

Canvas toCanvas(const Picture& picture) {
  Canvas canvas(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      // Rows are stored one after another, four bytes per pixel: in a picture 10 wide, pixel (2,
      // 1) starts at byte (1 * 10 + 2) * 4 = 48.
      const uint8_t* p = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
      canvas.setPixel(x, y, {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0});
    }
  return canvas;
}

}  // namespace

RunReport generate(const std::string& manifestFolder, const std::string& outputFolder, const LogLine& log,
                   const PictureSet& pictures) {
  RunReport report;
  PictureBook book;
  // Filled on the first failure; later entries that need the same name log the stored reason again
  // without another rasterise call.
  std::map<std::string, std::string> unavailable;  // name -> why, so each is tried once
  std::error_code code;
  const auto files = manifestFiles(manifestFolder, code);
  if (code) {
    log(manifestFolder + ": cannot list manifests: " + code.message());
    report.skippedManifests = 1;
    return report;
  }
  // Spans all manifests, so an entry in a later file loses to the same path in an earlier one.
  std::set<std::string> seen;
  for (const fs::path& file : files) {
    ++report.manifests;
    auto entries = readManifest(file.string(), log);
    if (!entries) {
      ++report.skippedManifests;
      continue;
    }
    for (const Entry& entry : *entries) {
      // The path is claimed before drawing: if the first entry then fails, a later duplicate is
      // still not tried in its place.
      if (!seen.insert(entry.file).second) {
        log(entry.source + ": \"" + entry.file + "\" is listed more than once; keeping the first");
        continue;
      }
      // Counted before drawing, so entries that fail or lack a picture are included.
      ++report.images;
      bool missing = false;
      // Carries on after a missing picture so that each missing name of the entry gets logged, not
      // just the first.
      for (const std::string& name : entry.emoji) {
        if (book.count(name)) continue;
        std::string error;
        if (!unavailable.count(name)) {
          if (auto picture = rasterise(pictures, name, kPictureSide, error)) {
            book.emplace(name, std::move(*picture));
            continue;
          }
          unavailable[name] = error;
        }
        log(entry.source + ": \"" + entry.file + "\": emoji \"" + name + "\": " + unavailable[name]);
        missing = true;
      }
      if (missing) {
        ++report.missingPictures;
        continue;
      }
      // By now the book holds every picture this entry names.
      const Canvas canvas = drawEntry(entry, log, &book);
      const std::vector<uint8_t> bytes = encodePng(toPicture(canvas));
      std::string error;
      // No bytes means the encoding failed; nothing is written then and `error` stays empty, which
      // selects the message below.
      const WriteResult result =
          bytes.empty() ? WriteResult::Failed : writeIfChanged((fs::path(outputFolder) / entry.file).string(), bytes, error);
      if (result == WriteResult::Failed) {
        log(entry.source + ": \"" + entry.file + "\": " + (error.empty() ? "cannot encode the PNG" : error));
        ++report.failed;
        continue;
      }
      ++(result == WriteResult::Written ? report.written : report.unchanged);
      report.files.push_back(entry.file);
    }
  }
  return report;
}

bool writeSheet(const std::string& outputFolder, const std::vector<std::string>& files, const std::string& sheetPath,
                const LogLine& log) {
  constexpr int kCell = 180, kPicture = 150, kCaption = 24, kColumns = 6;
  // Counting at least one keeps `columns` above zero, so an empty list still gives a sheet of one
  // blank cell.
  const int count = std::max<int>(1, int(files.size()));
  const int columns = std::min(kColumns, count);
  // Rounds up: 13 files in 6 columns give (13 + 5) / 6 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  Canvas sheet(columns * kCell, rows * (kCell + kCaption));
  sheet.paint(roundedBox(sheet.box(), 0), paletteColor("snow"));
  for (std::size_t i = 0; i < files.size(); ++i) {
    // File 7 of a six-column sheet lands in column 1, row 1: left 180, top 204, as each row is a
    // cell plus its caption high.
    const double left = double(i % columns) * kCell, top = double(i / columns) * (kCell + kCaption);
    const Box frame{left + (kCell - kPicture) / 2.0, top + 10, left + (kCell + kPicture) / 2.0, top + 10 + kPicture};
    // A checkerboard behind each picture shows what is transparent.
    const int squares = 10;
    for (int y = 0; y < squares; ++y)
      for (int x = 0; x < squares; ++x) {
        const double size = kPicture / double(squares);
        sheet.paint(roundedBox({frame.left + x * size, frame.top + y * size, frame.left + (x + 1) * size,
                                frame.top + (y + 1) * size},
                               0),
                    paletteColor((x + y) % 2 ? "grey" : "white"));
      }
    auto picture = readPng((fs::path(outputFolder) / files[i]).string());
    // An unreadable picture leaves its checkerboard in place without a caption, and the other
    // cells keep their positions.
    if (!picture) {
      log(files[i] + ": cannot be read back for the sheet");
      continue;
    }
    // Fits the picture into the frame with its proportions kept, enlarging at most twice: 300x100
    // shrinks to 150x50, while 32x32 grows to 64x64 and not to 150.
    const double scale = std::min({double(kPicture) / picture->width, double(kPicture) / picture->height, 2.0});
    const double w = picture->width * scale, h = picture->height * scale;
    const Point centre = frame.centre();
    sheet.drawPicture(toCanvas(*picture), {centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2});
    drawLabel(sheet, files[i], {left + 4, frame.bottom + 4, left + kCell - 4, frame.bottom + kCaption + 8},
              paletteColor("ink"), 1, sheet.box());
  }
  const std::vector<uint8_t> bytes = encodePng(toPicture(sheet));
  std::string error;
  if (bytes.empty() || writeIfChanged(sheetPath, bytes, error) == WriteResult::Failed) {
    log(sheetPath + ": " + (error.empty() ? "cannot encode the sheet" : error));
    return false;
  }
  return true;
}

// Options and the manifest folder may come in any order; a repeated option keeps its last value.
int runCommandLine(const std::vector<std::string>& arguments, const LogLine& log) {
  std::string output, sheet, manifests;
  PictureSet pictures;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if ((argument == "--out" || argument == "--sheet") && i + 1 < arguments.size()) {
      (argument == "--out" ? output : sheet) = arguments[++i];
    } else if ((argument == "--pictures" || argument == "--rasteriser") && i + 1 < arguments.size()) {
      (argument == "--pictures" ? pictures.folder : pictures.rasteriser) = arguments[++i];
    } else if (!argument.empty() && argument[0] != '-' && manifests.empty()) {
      manifests = argument;
    } else {
      // Reached by an unknown option, an option without its value, an empty argument or a second
      // folder. Clearing both required values makes the check below print the usage.
      manifests.clear();
      output.clear();
      break;
    }
  }
  if (output.empty() || manifests.empty()) {
    log("usage: artgen --out DIR [--sheet FILE] [--pictures SVG_DIR] [--rasteriser TOOL] MANIFEST_DIR");
    return 2;
  }
  const RunReport report = generate(manifests, output, log, pictures);
  // A clean run says nothing; the tally only comes with a problem, to put it in proportion.
  if (report.failed > 0 || report.skippedManifests > 0 || report.missingPictures > 0)
    log(std::to_string(report.images) + " images from " + std::to_string(report.manifests - report.skippedManifests) +
        " manifests: " + std::to_string(report.written) + " written, " + std::to_string(report.unchanged) +
        " unchanged, " + std::to_string(report.failed) + " failed" +
        (report.skippedManifests ? ", " + std::to_string(report.skippedManifests) + " manifests skipped" : "") +
        (report.missingPictures ? ", " + std::to_string(report.missingPictures) +
                                      " left out for missing pictures (is the picture set installed? "
                                      "bash tools/art-pictures.sh)"
                                : ""));
  if (!sheet.empty()) writeSheet(output, report.files, sheet, log);
  if (report.missingPictures > 0) return 1;
  // A manifest is counted before it is read, so zero manifests with one skipped means the listing
  // itself failed.
  if (report.manifests == 0 && report.skippedManifests > 0) return 1;
  // One image written or already up to date is enough for status 0, even if others failed.
  if (report.images > 0 && report.written + report.unchanged == 0) return 1;
  return 0;
}

}  // namespace artgen
