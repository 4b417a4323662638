/*
 * Turns the raw text of the two lists into ExitList and StartList values. Each parser cuts its
 * text into pieces by tags or separators, then hands ids, URLs and timings to storeIdOf,
 * imageUrlOf and timingOf. Those trim the piece, check it and give back an empty value when the
 * check fails, so one bad piece does not stop the later ones from being read. No state is kept
 * between calls.
 */
#include "promotion/promotion_lists.h"

#include "engine/log.h"
#include "engine/transfer_worker.h"

namespace promotion {
namespace {

constexpr std::size_t kStartListFields = 9;
constexpr std::size_t kExitListIds = 4;
// Log lines quote at most this much of a bad value.
constexpr std::size_t kQuoted = 40;

// Plain comparisons do not depend on the locale and are defined for negative char values, which
// the <cctype> functions are not.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A short, printable rendering of untrusted text for a log line.
std::string quoted(const std::string& text) {
  // Quotes inside the text also become "?", so the closing quote in the log line is really the end
  // of the value. A text of 45 characters shows its first 40 and then "...".
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kQuoted; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out += (c >= 0x20 && c < 0x7f && c != '"') ? static_cast<char>(c) : '?';
  }
  if (text.size() > kQuoted) out += "...";
  return out + "\"";
}

// Keeps empty pieces, so positions hold: "a,,b" gives "a", "" and "b". There is at least one
// piece, since an empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return pieces;
    start = at + 1;
  }
}

// Printable ASCII without blanks, http or https, bounded: anything else is not fetched.
bool isImageUrl(const std::string& text) {
  if (text.size() > kMaxUrlLength || !engine::isWebUrl(text)) return false;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Callers pass trimmed text, so a blank found here lies inside the URL and rejects it.
    if (u <= 0x20 || u >= 0x7f) return false;
  }
  return true;
}

std::string imageUrlOf(const std::string& text, const char* list, const char* place) {
  const std::string url = trimmed(text);
  // An empty place returns without a log line, because having no image is an ordinary answer.
  if (url.empty() || isImageUrl(url)) return url;
  engine::logDetailFormat("promotion: %s: %s %s is not an http or https URL; no image from it", list, place,
                          quoted(url).c_str());
  return "";
}

std::string storeIdOf(const std::string& text, const char* list, const char* place) {
  const std::string id = trimmed(text);
  // As with images, an empty id is passed on silently and only a malformed one is logged.
  if (id.empty() || isStoreId(id)) return id;
  engine::logDetailFormat("promotion: %s: %s %s is not a store id; ignored", list, place, quoted(id).c_str());
  return "";
}

std::optional<int> timingOf(const std::string& text, std::size_t position, int largest) {
  const std::string value = trimmed(text);
  // The limit of six characters keeps std::stoi within int, so it cannot throw for overflow. It
  // counts leading zeros too: "000005" reads as 5, but "0000005" is refused. Signs and decimal
  // points fail the digit check, and an empty value is refused and logged.
  bool digits = !value.empty() && value.size() <= 6;
  for (char c : value) digits = digits && isDigit(c);
  // The order matters: std::stoi runs only once the text is known to be one to six digits.
  if (!digits || std::stoi(value) > largest) {
    engine::logDetailFormat("promotion: start list: position %zu %s is not a whole number from 0 to %d; setting kept",
                            position, quoted(value).c_str(), largest);
    return std::nullopt;
  }
  return std::stoi(value);
}

// A start list field's value: the text after its last "=", or the whole field without one.
std::string valueOf(const std::string& field) {
  const std::size_t equals = field.rfind('=');
  // When "=" is the last character, equals + 1 is the length of the field, which substr accepts:
  // "load=" gives "".
  return equals == std::string::npos ? field : field.substr(equals + 1);
}

}  // namespace

std::string trimmed(const std::string& text) {
  // For text that is all blanks, first runs up to last, the second loop does nothing and the
  // result is "".
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool isStoreId(const std::string& text) {
  if (text.empty() || text.size() > kMaxStoreIdLength) return false;
  // partStart is true while the first letter of a part is due, and parts goes up when that letter
  // arrives. In "com.a1" the "c" makes it 1, the dot sets partStart again and the "a" makes it 2,
  // so the id passes; "com.1a" fails at the "1".
  std::size_t parts = 0;
  bool partStart = true;
  for (char c : text) {
    if (c == '.') {
      if (partStart) return false;  // empty part: leading, trailing or double dot
      partStart = true;
      continue;
    }
    if (partStart) {
      if (!isLetter(c)) return false;
      partStart = false;
      ++parts;
    } else if (!isLetter(c) && !isDigit(c) && c != '_') {
      return false;
    }
  }
  // A text ending in a dot leaves partStart true, and a single part such as "com" leaves parts at
  // 1; both are refused here.
  return !partStart && parts >= 2;
}

std::string storePageLink(const std::string& storeId) {
  // An id that passes holds only letters, digits, dots and underscores, so it can be appended to
  // the query without escaping.
  if (!isStoreId(storeId)) return "";
  return "https://play.google.com/store/apps/details?id=" + storeId;
}

ExitList parseExitList(const std::string& text) {
  ExitList list;
  // All four places exist from the start, so they can be indexed even when the ids are missing or
  // too few.
  list.storeIds.assign(kExitListIds, "");
  // The ids sit between "<ids>" and "</ids>"; the image between "<img>" and "</img>" after them.
  std::size_t searchImageFrom = 0;
  const std::size_t idsOpen = text.find("<ids>");
  // The search for the closing tag starts at the opening one, so a stray "</ids>" earlier in the
  // text is not taken for it.
  const std::size_t idsClose = idsOpen == std::string::npos ? std::string::npos : text.find("</ids>", idsOpen);
  if (idsClose == std::string::npos) {
    engine::logDetailFormat("promotion: exit list: no <ids>...</ids>; no store ids");
  } else {
    // 5 is the length of "<ids>". In "<ids>a,b</ids>" from is 5 and idsClose is 8, so the three
    // characters "a,b" are split.
    const std::size_t from = idsOpen + 5;
    std::vector<std::string> ids = split(text.substr(from, idsClose - from), ',');
    if (ids.size() != kExitListIds)
      engine::logDetailFormat("promotion: exit list: %zu store ids instead of %zu", ids.size(), kExitListIds);
    // Stops at the shorter of the two counts: extra ids are dropped and missing ones stay "". A
    // bad id empties its own place without moving the others up.
    for (std::size_t i = 0; i < kExitListIds && i < ids.size(); ++i) {
      const std::string place = "id " + std::to_string(i + 1);
      list.storeIds[i] = storeIdOf(ids[i], "exit list", place.c_str());
    }
    // 6 is the length of "</ids>". An image tag ahead of the ids block is therefore not found,
    // while a text without that block is searched from its beginning.
    searchImageFrom = idsClose + 6;
  }
  const std::size_t imageOpen = text.find("<img>", searchImageFrom);
  const std::size_t imageClose = imageOpen == std::string::npos ? std::string::npos : text.find("</img>", imageOpen);
  if (imageClose == std::string::npos) {
    engine::logDetailFormat("promotion: exit list: no <img>...</img>; no exit image");
  } else {
    list.imageUrl = imageUrlOf(text.substr(imageOpen + 5, imageClose - imageOpen - 5), "exit list", "image");
  }
  return list;
}

StartList parseStartList(const std::string& text) {
  StartList list;
  std::vector<std::string> fields = split(text, '|');
  if (fields.size() < kStartListFields)
    engine::logDetailFormat("promotion: start list: %zu fields instead of %zu; the rest read as empty", fields.size(),
                            kStartListFields);
  // Pads a short list with empty fields and cuts off extra ones, so values[0] to values[8] below
  // exist. The count is logged before this because the resize loses it.
  fields.resize(kStartListFields);
  std::vector<std::string> values;
  for (const std::string& field : fields) values.push_back(valueOf(field));

  // The two switches are kept as any text; deciding what counts as "on" is left to the reader of
  // the list.
  list.switchOne = trimmed(values[0]);
  list.switchTwo = trimmed(values[1]);
  list.useCase = timingOf(values[2], 3, kMaxTimingValue);
  list.load = timingOf(values[3], 4, kMaxLoadingSeconds);
  list.show = timingOf(values[4], 5, kMaxLoadingSeconds);
  for (const std::string& piece : split(values[5], ',')) {
    // Skips blank pieces before storeIdOf, so "a,,b" or a trailing comma is simply passed over.
    if (trimmed(piece).empty()) continue;
    std::string id = storeIdOf(piece, "start list", "new-apps id");
    if (id.empty()) continue;
    // Checked only with a valid id in hand, so malformed ids do not use up the limit and a list of
    // exactly 32 logs nothing.
    if (list.newAppStoreIds.size() == kMaxStoreIds) {
      engine::logDetailFormat("promotion: start list: more than %zu new-apps ids; the rest ignored", kMaxStoreIds);
      break;
    }
    list.newAppStoreIds.push_back(std::move(id));
  }
  list.newImageUrl = imageUrlOf(values[6], "start list", "new-apps image");
  list.adStoreId = storeIdOf(values[7], "start list", "advertised app");
  list.adImageUrl = imageUrlOf(values[8], "start list", "advertisement image");
  return list;
}

}  // namespace promotion
