// Both promotion lists from hostile text: whatever is kept is a store id or an http/https URL of
// bounded length, and the timing values are in range.
#include <cstdint>

#include "fuzz_support.h"
#include "promotion/promotion_lists.h"

namespace {

void checkId(const std::string& id) { fuzz::check(id.empty() || promotion::isStoreId(id), "kept store ids are store ids"); }
void checkUrl(const std::string& url) {
  fuzz::check(url.empty() || fuzz::isWebUrl(url), "kept image URLs are http or https");
  fuzz::check(url.size() <= promotion::kMaxUrlLength, "kept image URLs are bounded");
  for (char c : url) fuzz::check(static_cast<unsigned char>(c) > ' ' && c != 0x7F, "kept URLs hold no blank or control character");
}
void checkTiming(const std::optional<int>& value) {
  fuzz::check(!value || (*value >= 0 && *value <= promotion::kMaxTimingValue), "timing values are in range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  const std::string text = fuzz::text(data, size);

  const promotion::ExitList exit = promotion::parseExitList(text);
  fuzz::check(exit.storeIds.size() <= promotion::kMaxStoreIds, "the exit list keeps a bounded number of ids");
  for (const auto& id : exit.storeIds) checkId(id);
  checkUrl(exit.imageUrl);

  const promotion::StartList start = promotion::parseStartList(text);
  checkTiming(start.useCase);
  checkTiming(start.load);
  checkTiming(start.show);
  fuzz::check(start.newAppStoreIds.size() <= promotion::kMaxStoreIds, "the start list keeps a bounded number of ids");
  for (const auto& id : start.newAppStoreIds) fuzz::check(promotion::isStoreId(id), "new-app ids are store ids");
  checkId(start.adStoreId);
  checkUrl(start.newImageUrl);
  checkUrl(start.adImageUrl);
  // A store page is only ever made from a store id.
  const std::string page = promotion::storePageLink(text.substr(0, 300));
  fuzz::check(page.empty() == !promotion::isStoreId(text.substr(0, 300)), "store pages only for store ids");
  return 0;
}
