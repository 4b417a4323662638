#pragma once
// The two promotion lists the maker's server sends, read from untrusted text.
//
// Both parsers accept any text (binary, huge, cut short) and never fail: whatever cannot be
// read as written is left empty and logged once per list. Store ids are kept only when they
// look like store ids (isStoreId) and image URLs only when they are http or https URLs of
// bounded length, so nothing read here can name a file, a scheme or a command.
// The formats, and what happens to each kind of malformed text, are in docs/promotion.md.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/loading_time.h"

namespace promotion {

// Longest image URL kept; longer ones are dropped.
constexpr std::size_t kMaxUrlLength = 2048;
// Longest store id accepted.
constexpr std::size_t kMaxStoreIdLength = 255;
// Most store ids kept from one list field; the rest are dropped.
constexpr std::size_t kMaxStoreIds = 32;
// Largest value accepted for "useCase".
constexpr int kMaxTimingValue = 999999;
// Largest value accepted for "load" and "show": the toolkit's bound on the loading card.
using toolkit::kMaxLoadingSeconds;

// "<ids>a,b,c,d</ids><img>URL</img>": four store ids and the exit image's URL.
struct ExitList {
  // The four id places in order; a place whose text is not a store id is "".
  std::vector<std::string> storeIds;
  // "" when missing or not an http/https URL.
  std::string imageUrl;
};

// "name=value|name=value|...": nine fields by position.
struct StartList {
  std::string switchOne;  // position 1, "on" or anything else
  std::string switchTwo;  // position 2
  // Positions 3 to 5; empty when the value is not a whole number 0..kMaxTimingValue (useCase)
  // or 0..kMaxLoadingSeconds (load, show).
  std::optional<int> useCase;
  std::optional<int> load;
  std::optional<int> show;
  std::vector<std::string> newAppStoreIds;  // position 6, the valid ids only
  std::string newImageUrl;                  // position 7, "" when empty or not http/https
  std::string adStoreId;                    // position 8, "" when empty or not a store id
  std::string adImageUrl;                   // position 9, "" when empty or not http/https
};

ExitList parseExitList(const std::string& text);
StartList parseStartList(const std::string& text);

// A Java package name: two or more dot-separated parts, each a letter followed by letters,
// digits or underscores, kMaxStoreIdLength characters at most ("com.quorviks.tovarin").
bool isStoreId(const std::string& text);
// The store page of `storeId`, or "" when it is not a store id.
std::string storePageLink(const std::string& storeId);
// `text` with the ASCII blanks (spaces, tabs, line ends) at both ends removed.
std::string trimmed(const std::string& text);

}  // namespace promotion
