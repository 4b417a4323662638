#include "promotion/promotion.h"

#include <memory>

namespace {
std::unique_ptr<Promotion>& current() {
  static std::unique_ptr<Promotion> promotion;
  return promotion;
}
std::string& serverUrl() {
  static std::string url = "https://promotion.quorviks.example";
  return url;
}
}  // namespace

Promotion& Promotion::instance() {
  if (!current()) current().reset(new Promotion());
  return *current();
}

void Promotion::destroy() { current().reset(); }

void Promotion::setServer(const std::string& baseUrl) { serverUrl() = baseUrl; }

const std::string& Promotion::server() { return serverUrl(); }

void Promotion::callForLinks() {}
