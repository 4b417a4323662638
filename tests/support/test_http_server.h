#pragma once
// A small HTTP/1.1 server for tests, on 127.0.0.1 and an ephemeral port.
//
// It serves the files of its own temporary folder (GET only, one request per connection) and
// can be told, path by path, to misbehave instead. It serves at most a bounded number of
// connections, and destruction stops it: stalled answers are closed, threads joined, the
// folder removed.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class TestHttpServer {
 public:
  enum class Answer {
    File,         // the file under folder(), or 404 when there is none (the default)
    NotFound,     // 404 with a short body
    ServerError,  // 500 with a short body
    SlowBody,     // 200 announcing a body, a few bytes of it, then nothing until closed
    CutBody,      // 200 announcing more bytes than the file has, the file, then close
    Unsized,      // 200 without a length, the file, then close (the end of the body is the close)
    Trickle,      // 200 announcing 1000 bytes, then one byte every 100 ms: never silent for long
    Garbage,      // bytes that are not HTTP, then close
    Redirect,     // 302 to the location given with redirect()
  };

  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" + path; `path` starts with "/".
  std::string url(const std::string& path) const;
  // The folder whose files are served; "/a/b.txt" is served from folder() + "/a/b.txt".
  const std::string& folder() const { return folder_; }
  // Writes a file to serve (folders are created).
  void writeFile(const std::string& path, const std::string& content);
  // How requests for `path` (without query) are answered from now on.
  void answer(const std::string& path, Answer how);
  // Answers `path` with a 302 to `location`.
  void redirect(const std::string& path, const std::string& location);
  // Paths of the requests received so far, in order.
  std::vector<std::string> requestedPaths() const;

  // A URL on a port where nothing listens (the connection is refused).
  static std::string refusedUrl(const std::string& path = "/");

 private:
  void acceptLoop();
  void serve(int connection);
  bool waitUntilStopped(int connection);
  void trickle(int connection);

  std::string folder_;
  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};  // readable once the server stops: wakes every waiting thread
  uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, std::string> redirects_;
  std::vector<std::string> requested_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace test_support
