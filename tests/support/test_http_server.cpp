/*
 * Runs a local server whose answers tests can bend, to try out how a client copes with failures.
 * One acceptor thread hands each connection to its own thread, which reads a request, looks up the
 * configured answer and sends it before closing. The mutex guards the answers, redirects and
 * recorded paths, which test and connection threads share. Long waits also watch the stop pipe, so
 * the destructor can end stalled answers and join every thread before closing the descriptors.
 */
#include "support/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {
namespace {
// Counts connections over the server's whole life, not those open at once, because finished
// threads stay in connections_ until destruction.
constexpr std::size_t kMaxConnections = 256;
constexpr std::size_t kMaxRequestBytes = 8192;
constexpr int kRequestWaitMilliseconds = 5000;

void sendAll(int connection, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client went away
    sent += static_cast<std::size_t>(n);
  }
}

// `contentLength` is announced as given, so a caller can promise more than it sends. `extra` must
// consist of whole header lines, each with its own line ending, because the blank line follows
// directly.
std::string head(const std::string& statusLine, std::size_t contentLength, const std::string& extra = "") {
  return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(contentLength) +
         "\r\nConnection: close\r\n" + extra + "\r\n";
}

sockaddr_in loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Port 0 lets the system pick a free port, which boundPort() then reads back.
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

uint16_t boundPort(int socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

// "/a/b.txt" stays inside the folder; anything with ".." or without a leading "/" does not.
bool safePath(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  std::stringstream segments(path);
  std::string segment;
  while (std::getline(segments, segment, '/')) {
    // Only a whole segment counts: "/a/../b" is refused, while "/a..b" passes.
    if (segment == "..") return false;
  }
  return true;
}
}  // namespace

TestHttpServer::TestHttpServer() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tovarin-http-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("test server: no temporary folder");
  folder_ = pattern;
  if (::pipe(stopPipe_) != 0) throw std::runtime_error("test server: no pipe");
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = loopback(0);
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0) {
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  }
  port_ = boundPort(listener_);
  // Started last, since the loop uses the pipe and the listener at once.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  const char stop = 's';
  // Nobody reads this byte, so the pipe stays readable and wakes every poll, including those that
  // begin later.
  [[maybe_unused]] ssize_t written = ::write(stopPipe_[1], &stop, 1);
  // The acceptor is joined first because it alone adds to connections_, which is why that vector
  // needs no lock.
  acceptor_.join();
  for (auto& connection : connections_) connection.join();  // the acceptor no longer adds any
  ::close(listener_);
  ::close(stopPipe_[0]);
  ::close(stopPipe_[1]);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string TestHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::writeFile(const std::string& path, const std::string& content) {
  // Plain concatenation, so `path` needs its leading "/".
  const std::filesystem::path file = folder_ + path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

void TestHttpServer::answer(const std::string& path, Answer how) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_[path] = how;
}

void TestHttpServer::redirect(const std::string& path, const std::string& location) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_[path] = Answer::Redirect;
  redirects_[path] = location;
}

std::vector<std::string> TestHttpServer::requestedPaths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requested_;
}

std::string TestHttpServer::refusedUrl(const std::string& path) {
  // Bind a port and let it go: nothing listens there afterwards.
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = loopback(0);
  // Port 1 is the fallback when no port could be probed.
  uint16_t port = 1;
  if (probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) port = boundPort(probe);
  if (probe >= 0) ::close(probe);
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

void TestHttpServer::acceptLoop() {
  std::size_t accepted = 0;
  for (;;) {
    pollfd waits[2] = {{stopPipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) continue;
    // Stop is checked before the listener, so no new connection is accepted once the server is
    // ending.
    if (waits[0].revents != 0) return;
    if ((waits[1].revents & POLLIN) == 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // Past the limit a connection is closed without an answer: the 257th is the first to be turned
    // away.
    if (++accepted > kMaxConnections) {
      ::close(connection);
      continue;
    }
    connections_.emplace_back([this, connection] { serve(connection); });
  }
}

// Returns true when the server stops and false when the client closes or fails. Whatever the
// client still sends is read and dropped, as unread data would make poll() return at once every
// time.
bool TestHttpServer::waitUntilStopped(int connection) {
  char buffer[512];
  for (;;) {
    pollfd waits[2] = {{stopPipe_[0], POLLIN, 0}, {connection, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) continue;
    if (waits[0].revents != 0) return true;
    if (waits[1].revents != 0 && ::recv(connection, buffer, sizeof buffer, 0) <= 0) return false;  // client closed
  }
}

void TestHttpServer::trickle(int connection) {
  constexpr std::size_t kAnnounced = 1000;
  constexpr int kIntervalMilliseconds = 100;
  sendAll(connection, head("200 OK", kAnnounced));
  char buffer[512];
  for (std::size_t sent = 0; sent < kAnnounced;) {
    pollfd waits[2] = {{stopPipe_[0], POLLIN, 0}, {connection, POLLIN, 0}};
    // The timeout doubles as the sending interval: 0 means 100 ms passed without an event, and one
    // byte goes out. All 1000 bytes would take about 100 seconds.
    const int ready = ::poll(waits, 2, kIntervalMilliseconds);
    if (ready < 0) continue;
    if (waits[0].revents != 0) return;
    if (waits[1].revents != 0 && ::recv(connection, buffer, sizeof buffer, 0) <= 0) return;  // client closed
    if (ready == 0) {
      if (::send(connection, "x", 1, MSG_NOSIGNAL) != 1) return;
      ++sent;
    }
  }
}

void TestHttpServer::serve(int connection) {
  std::string request;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestWaitMilliseconds);
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
    // The limit covers the whole request, not each read. If 2000 ms have gone by, the next poll
    // waits at most 3000, so a client sending slowly cannot stretch it.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd waits[2] = {{stopPipe_[0], POLLIN, 0}, {connection, POLLIN, 0}};
    if (::poll(waits, 2, static_cast<int>(left.count())) <= 0 || waits[0].revents != 0) break;
    char buffer[1024];
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  // From "GET /a.txt?v=1 HTTP/1.1" this takes method "GET" and path "/a.txt". A request cut short
  // by the deadline or a closed connection still goes on from here, possibly with both empty.
  std::istringstream line(request.substr(0, request.find("\r\n")));
  std::string method, target;
  line >> method >> target;
  const std::string path = target.substr(0, target.find('?'));

  Answer how = Answer::File;
  std::string location;
  {
    // Held only for the lookup. A stalled answer may last until the server stops, and would
    // otherwise block answer() and requestedPaths() all that time.
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before anything is sent, so a client that has its answer will find its path in
    // requestedPaths().
    requested_.push_back(path);
    if (auto found = answers_.find(path); found != answers_.end()) how = found->second;
    if (auto found = redirects_.find(path); found != redirects_.end()) location = found->second;
  }
  std::string content;
  bool haveFile = false;
  // Read whatever the answer will be, since CutBody and Unsized send the file as well.
  if (safePath(path)) {
    std::ifstream file(folder_ + path, std::ios::binary);
    // Opening a directory can succeed, so the stream alone does not prove there is a file to
    // serve.
    if (file && std::filesystem::is_regular_file(folder_ + path)) {
      std::ostringstream bytes;
      bytes << file.rdbuf();
      content = bytes.str();
      haveFile = true;
    }
  }

  switch (how) {
    case Answer::File:
      if (method != "GET" || !haveFile) {
        // The lengths are written by hand and must match the bodies: 9 for "not found", 6 for
        // "broken".
        sendAll(connection, head("404 Not Found", 9) + "not found");
      } else {
        sendAll(connection, head("200 OK", content.size()) + content);
      }
      break;
    case Answer::NotFound: sendAll(connection, head("404 Not Found", 9) + "not found"); break;
    case Answer::ServerError: sendAll(connection, head("500 Internal Server Error", 6) + "broken"); break;
    case Answer::SlowBody:
      // Promises 1000 bytes, sends 3 and keeps the connection open, so the client is left waiting
      // for the rest.
      sendAll(connection, head("200 OK", 1000) + "abc");
      waitUntilStopped(connection);
      break;
    case Answer::CutBody:
      if (!haveFile) content = "only part of the body";
      sendAll(connection, head("200 OK", content.size() + 100) + content);
      break;
    case Answer::Trickle: trickle(connection); break;
    case Answer::Unsized:
      sendAll(connection, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + content);
      break;
    case Answer::Garbage: sendAll(connection, "\x01\x02 this is not an answer\r\n\r\nat all\r\n"); break;
    case Answer::Redirect: sendAll(connection, head("302 Found", 0, "Location: " + location + "\r\n")); break;
  }
  ::shutdown(connection, SHUT_WR);
  ::close(connection);
}

}  // namespace test_support
