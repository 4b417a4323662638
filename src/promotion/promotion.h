#pragma once
// The process-wide promotion fetcher: the two promotion lists and the three promotion images.
#include <string>

class Promotion {
 public:
  // The process-wide object, made on first use.
  static Promotion& instance();
  // Drops the object (the host, when the game goes).
  static void destroy();
  // The promotion server's base URL (a setting of ours).
  static void setServer(const std::string& baseUrl);
  static const std::string& server();

  // Starts the list fetches the completion flags allow.
  void callForLinks();

 private:
  Promotion() = default;
};
