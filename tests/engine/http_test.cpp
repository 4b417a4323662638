// HTTP client and file downloader against a real server on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/downloader.h"
#include "engine/http_client.h"
#include "engine/scene_controller.h"
#include "support/test_http_server.h"

namespace {
using engine::Downloader;
using engine::HttpClient;
using engine::HttpResponse;
using engine::SceneController;
using engine::TransferError;
using test_support::TestHttpServer;
using Answer = TestHttpServer::Answer;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a comparison with non-empty content fails
// instead of throwing.
std::string readWhole(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Lists every entry, temporary names included, so comparing with an exact list also proves that no
// partial file was left. Sorting makes up for the unspecified order of directory iteration.
std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Gives a test a local server, an empty download folder and a newly made HTTP client, so time-outs
// and limits set by one test do not reach the next. Frames advance only when the test pumps them,
// which lets it tell an answer that has arrived from one that has been delivered.
class NetworkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A proxy from the environment must not take the loopback requests elsewhere.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  }

  void SetUp() override {
    SceneController::instance().reset();
    HttpClient::destroyInstance();
    std::string pattern = (fs::temp_directory_path() / "tovarin-downloads-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    downloads_ = pattern;
  }

  // The client goes first, so that no transfer is still under way when the controller is reset.
  // The error code keeps a failed removal from throwing out of the teardown.
  void TearDown() override {
    HttpClient::destroyInstance();
    SceneController::instance().reset();
    std::error_code ignored;
    fs::remove_all(downloads_, ignored);
  }

  // Advances frames until `done`, sleeping a little between frames so the worker gets on;
  // the bound is generous and only there to end a broken test.
  bool pumpUntil(const std::function<bool()>& done, int maxFrames = 4000) {
    // The condition is tested before the first frame, so nothing is pumped if it already holds.
    // The default bound allows 4000 sleeps of 5 ms, at least 20 seconds.
    for (int frame = 0; frame < maxFrames && !done(); ++frame) {
      advanceOneFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more after the loop, so a condition met by the very last frame still counts.
    return done();
  }

  void pumpFrames(int frames) {
    // The condition is never met, so the loop runs its full number of frames.
    pumpUntil([] { return false; }, frames);
  }

  // Raises insideFrame_ just for the length of advanceFrame; call-backs read it to prove that they
  // were delivered by a frame and not from elsewhere.
  void advanceOneFrame() {
    insideFrame_ = true;
    SceneController::instance().advanceFrame();
    insideFrame_ = false;
  }

  // Polls the server's log without advancing a frame, so no call-back can be delivered while it
  // waits. It gives up after 2000 sleeps of 5 ms, about 10 seconds. FAIL marks the test as failed
  // but returns only from this helper, so the caller's next lines still run.
  void waitForRequest(const std::string& path) {
    for (int i = 0; i < 2000; ++i) {
      auto paths = server_.requestedPaths();
      if (std::find(paths.begin(), paths.end(), path) != paths.end()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    FAIL() << "the server never saw " << path;
  }

  TestHttpServer server_;
  fs::path downloads_;
  bool insideFrame_ = false;
  // Taken when the fixture is constructed, on the thread that also runs the test body and pumps
  // the frames.
  const std::thread::id mainThread_ = std::this_thread::get_id();
};

// --- HTTP client -------------------------------------------------------------------------

TEST_F(NetworkTest, GetDeliversBodyAndTagOnTheMainThreadInALaterFrame) {
  server_.writeFile("/quorviks_extra/universal/back_exit.xml", "<ids>a,b,c,d</ids><img>x</img>");
  server_.redirect("/moved", server_.url("/quorviks_extra/universal/back_exit.xml"));
  std::vector<HttpResponse> answers;
  bool onMainThreadInsideFrames = true;
  auto record = [&](const HttpResponse& response) {
    // Joined with its earlier value, so one delivery on a wrong thread or outside a frame leaves
    // it false for good.
    onMainThreadInsideFrames = onMainThreadInsideFrames && insideFrame_ && std::this_thread::get_id() == mainThread_;
    answers.push_back(response);
  };
  HttpClient::instance().setConnectTimeout(4);
  HttpClient::instance().get(server_.url("/quorviks_extra/universal/back_exit.xml"), "Get Response", record);
  HttpClient::instance().get(server_.url("/moved"), "moved", record);
  // Both requests are only started so far; with no frame advanced, neither may have answered.
  EXPECT_TRUE(answers.empty());

  ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
  EXPECT_TRUE(onMainThreadInsideFrames);
  for (const auto& response : answers) {
    SCOPED_TRACE(response.tag);
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "<ids>a,b,c,d</ids><img>x</img>");
    EXPECT_EQ(response.errorText, "");
  }
  std::vector<std::string> tags{answers[0].tag, answers[1].tag};
  // The two transfers may finish in either order, so the tags are sorted before they are compared.
  std::sort(tags.begin(), tags.end());
  EXPECT_EQ(tags, (std::vector<std::string>{"Get Response", "moved"}));
  EXPECT_EQ(HttpClient::instance().pendingCount(), 0u);
}

struct FailureCase {
  const char* name;
  // Called just before the fetch, so that the server is set to misbehave before the request can
  // reach it.
  std::function<std::string(TestHttpServer&)> prepare;  // returns the URL to fetch
  TransferError error;
  // The HTTP status expected beside the error; 0 where no valid answer was received, and 200 or
  // 302 where the headers came but the transfer still failed.
  long status;
};

// Every way a fetch or download can go wrong; run all at once against one server.
std::vector<FailureCase> failureCases() {
  // Builds a prepare function for the cases that need only a path and a way to answer. It captures
  // by value because the function is called after this one has returned.
  auto answering = [](const char* path, Answer how) {
    return [path, how](TestHttpServer& server) {
      server.answer(path, how);
      return server.url(path);
    };
  };
  // Some rows fail only under limits that the caller must set first: a short read time-out for the
  // slow body, a total time-out for the trickling one and a size limit below 4096 bytes for the
  // large one.
  return {
      {"not found", answering("/gone", Answer::NotFound), TransferError::HttpStatus, 404},
      {"server error", answering("/broken", Answer::ServerError), TransferError::HttpStatus, 500},
      {"no such file", [](TestHttpServer& s) { return s.url("/nothing-here.txt"); }, TransferError::HttpStatus, 404},
      {"garbage", answering("/garbage", Answer::Garbage), TransferError::Connection, 0},
      {"refused", [](TestHttpServer&) { return TestHttpServer::refusedUrl("/list.txt"); }, TransferError::Connection, 0},
      {"slow body", answering("/slow", Answer::SlowBody), TransferError::TimedOut, 200},
      {"trickling body", answering("/trickle", Answer::Trickle), TransferError::TimedOut, 200},
      {"cut body",
       [](TestHttpServer& s) {
         s.writeFile("/cut.txt", "the first part");
         s.answer("/cut.txt", Answer::CutBody);
         return s.url("/cut.txt");
       },
       TransferError::Incomplete, 200},
      {"too large",
       [](TestHttpServer& s) {
         // The body is 4096 bytes, four times the limit of 1024 that both tests using this table
         // set.
         s.writeFile("/big.bin", std::string(4096, 'x'));
         return s.url("/big.bin");
       },
       TransferError::TooLarge, 200},
      {"redirect to a local file",
       [](TestHttpServer& s) {
         // The redirect leaves HTTP and must not be followed, so the status stays that of the
         // redirect itself, 302.
         s.redirect("/to-file", "file:///etc/passwd");
         return s.url("/to-file");
       },
       TransferError::Connection, 302},
      {"redirect loop",
       [](TestHttpServer& s) {
         s.redirect("/loop", s.url("/loop"));
         return s.url("/loop");
       },
       TransferError::Connection, 302},
      {"ftp URL", [](TestHttpServer&) { return std::string("ftp://127.0.0.1/list.txt"); }, TransferError::BadUrl, 0},
      {"file URL", [](TestHttpServer&) { return std::string("file:///etc/passwd"); }, TransferError::BadUrl, 0},
      {"scheme only", [](TestHttpServer&) { return std::string("http://"); }, TransferError::BadUrl, 0},
      {"empty URL", [](TestHttpServer&) { return std::string(); }, TransferError::BadUrl, 0},
  };
}

TEST_F(NetworkTest, EveryFailureIsAnOrdinaryFailedAnswer) {
  auto& client = HttpClient::instance();
  // The trickling server sends a byte about every 0.1 seconds, so it never reaches this 0.3 second
  // limit and needs the total time-out below; the slow body is the one that ends here.
  client.setReadTimeout(0.3);
  client.setTotalTimeout(2);  // what ends the trickling body
  client.setBodyLimit(1024);
  const auto cases = failureCases();
  std::map<std::string, HttpResponse> answers;
  bool allInsideFrames = true;
  for (const auto& failure : cases) {
    client.get(failure.prepare(server_), failure.name, [&](const HttpResponse& response) {
      allInsideFrames = allInsideFrames && insideFrame_ && std::this_thread::get_id() == mainThread_;
      // Stored by tag because the answers come in no fixed order. The case names are distinct, so
      // the size of the map equals the number of answered cases.
      answers[response.tag] = response;
    });
  }
  // Even the answers known at once wait for a frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // By now the refused URLs have long been known to be bad, but without a frame none of the
  // failures may be reported.
  EXPECT_TRUE(answers.empty());

  ASSERT_TRUE(pumpUntil([&] { return answers.size() == cases.size(); })) << answers.size() << " answers";
  EXPECT_TRUE(allInsideFrames);
  for (const auto& failure : cases) {
    SCOPED_TRACE(failure.name);
    const HttpResponse& response = answers[failure.name];
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.error, failure.error) << response.errorText;
    EXPECT_EQ(response.statusCode, failure.status);
    EXPECT_NE(response.errorText, "");
    // A password file's text would contain this, so its absence shows that neither the file URL
    // nor the redirect to it delivered the local file.
    EXPECT_EQ(response.body.find("root:"), std::string::npos);
  }
}

// A server that sends a byte every 100 ms never trips the read time-out; the deadline and the
// low-speed limit end the request instead of leaving it open for good.
TEST_F(NetworkTest, ATricklingAnswerEndsAtTheDeadlineOrBelowTheLowSpeedLimit) {
  server_.answer("/trickle", Answer::Trickle);
  struct Case {
    const char* name;
    double totalSeconds;
    long lowSpeedBytes;
    long lowSpeedSeconds;
  };
  // Each row leaves one limit able to end the transfer. The first stops after 0.8 seconds with the
  // low-speed limit at zero. The second has a deadline of 600 seconds, far out of reach, but a
  // byte every 100 ms is only about 10 bytes a second, well below 100.
  const Case cases[] = {
      {"deadline", 0.8, 0, 0},
      {"low speed", 600, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& client = HttpClient::instance();
    // The gap between bytes is about 0.1 seconds, so this time-out does not fire in either row.
    client.setReadTimeout(5);
    client.setTotalTimeout(c.totalSeconds);
    // Both rows share one client, so every limit is set again for each row; otherwise the second
    // would inherit the first one's deadline.
    client.setLowSpeedLimit(c.lowSpeedBytes, c.lowSpeedSeconds);
    std::optional<HttpResponse> answer;
    client.get(server_.url("/trickle"), c.name, [&](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->succeeded);
    EXPECT_EQ(answer->error, TransferError::TimedOut) << answer->errorText;
    EXPECT_EQ(answer->statusCode, 200);
    EXPECT_FALSE(answer->body.empty());  // bytes were coming: the read time-out alone would wait on
  }
}

// A host whose name could not be looked up is not looked up again on the next request (every
// scene entry asks for the promotion lists): that request fails at once, and other hosts answer.
TEST_F(NetworkTest, AHostWhoseLookUpFailedIsNotLookedUpAgainForAWhile) {
  // The memory of failed look-ups is reached through free functions and not through the client, so
  // it is cleared here and again at the end instead of relying on the fixture's new client.
  engine::forgetFailedLookUps();
  server_.writeFile("/list.txt", "list");
  const std::string unknown = "http://a..b/list.txt";  // a name no resolver knows, refused at once
  std::vector<HttpResponse> answers;
  auto record = [&](const HttpResponse& response) { answers.push_back(response); };
  auto& client = HttpClient::instance();
  client.get(unknown, "first", record);
  // The second request for the host must start after this failure is known, or there would be
  // nothing remembered to refuse it with.
  ASSERT_TRUE(pumpUntil([&] { return answers.size() == 1; }));
  EXPECT_EQ(answers[0].error, TransferError::Connection) << answers[0].errorText;
  EXPECT_TRUE(engine::lookUpFailedLately("a..b"));

  client.get(unknown, "again", record);
  client.get(server_.url("/list.txt"), "other host", record);
  ASSERT_TRUE(pumpUntil([&] { return answers.size() == 3; }));
  for (const HttpResponse& answer : answers) {
    SCOPED_TRACE(answer.tag);
    // The vector also holds the answer tagged first, which was checked above and matches neither
    // branch.
    if (answer.tag == "again") {
      EXPECT_EQ(answer.error, TransferError::Connection);
      EXPECT_NE(answer.errorText.find("not asked again"), std::string::npos) << answer.errorText;
    } else if (answer.tag == "other host") {
      EXPECT_TRUE(answer.succeeded) << answer.errorText;
    }
  }
  EXPECT_EQ(engine::transfersToWaitFor(), 0u);
  engine::forgetFailedLookUps();
  EXPECT_FALSE(engine::lookUpFailedLately("a..b"));
}

TEST_F(NetworkTest, DestroyingTheClientDropsPendingRequests) {
  server_.answer("/slow", Answer::SlowBody);
  server_.writeFile("/list.txt", "list");
  int answered = 0;
  // A transfer that is not aborted would hold the teardown for this long.
  HttpClient::instance().setReadTimeout(600);
  HttpClient::instance().get(server_.url("/slow"), "slow", [&](const HttpResponse&) { ++answered; });
  HttpClient::instance().get(server_.url("/list.txt"), "list", [&](const HttpResponse&) { ++answered; });
  // Together the three requests cover a transfer still running, one whose answer has probably been
  // posted but not delivered, and one refused for its URL whose failure still waits for a frame.
  HttpClient::instance().get("ftp://127.0.0.1/", "bad", [&](const HttpResponse&) { ++answered; });
  // Both requests must have reached the server, or destroying the client might merely drop work
  // that had not begun.
  waitForRequest("/slow");
  waitForRequest("/list.txt");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // lets the list answer get posted

  HttpClient::destroyInstance();
  // The frames give any answer that survived the client a chance to be delivered and counted.
  pumpFrames(20);
  EXPECT_EQ(answered, 0);

  // A fresh client works as before.
  std::optional<HttpResponse> fresh;
  HttpClient::instance().get(server_.url("/list.txt"), "again", [&](const HttpResponse& response) { fresh = response; });
  ASSERT_TRUE(pumpUntil([&] { return fresh.has_value(); }));
  EXPECT_TRUE(fresh->succeeded);
  EXPECT_EQ(fresh->body, "list");
  // The old call-backs must also stay silent while the new client's frames run.
  EXPECT_EQ(answered, 0);
}

// --- Downloader --------------------------------------------------------------------------

struct DownloadEvents {
  std::vector<std::string> log;  // "progress", "success", "error" in arrival order
  // Pairs of bytes received and bytes expected, in the order reported.
  std::vector<std::pair<int64_t, int64_t>> progress;
  std::map<std::string, TransferError> errors;
  std::map<std::string, std::string> successes;

  // The call-backs hold this object's address, so it must stay in place for as long as a frame can
  // still deliver an event to it.
  void attach(Downloader& downloader) {
    downloader.onProgress = [this](const std::string&, int64_t received, int64_t expected) {
      log.push_back("progress");
      progress.emplace_back(received, expected);
    };
    downloader.onSuccess = [this](const std::string& identifier, const std::string& path) {
      log.push_back("success");
      successes[identifier] = path;
    };
    downloader.onError = [this](const std::string& identifier, TransferError error, const std::string&) {
      log.push_back("error");
      errors[identifier] = error;
    };
  }
  // Counts distinct identifiers in each map, so two downloads that share an identifier and end the
  // same way count once. One failure and one success under the same identifier count as two.
  std::size_t finished() const { return errors.size() + successes.size(); }
};

TEST_F(NetworkTest, DownloadWritesTheExactFileAndReportsProgress) {
  std::string image(200 * 1024, '\0');
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>((i * 7919u) >> 3);
  // Fills the body with varied binary bytes. The first is 0 and the second is 7919 >> 3 = 989, cut
  // to 221, so code that treated the body as text ending at a zero byte would be caught.
  server_.writeFile("/images/exit.png", image);
  Downloader downloader;
  DownloadEvents events;
  events.attach(downloader);
  const std::string target = (downloads_ / "exitImage.png").string();

  downloader.downloadToFile(server_.url("/images/exit.png"), target, "exitLoader");
  ASSERT_TRUE(pumpUntil([&] { return events.finished() == 1; }));

  EXPECT_EQ(events.successes["exitLoader"], target);
  EXPECT_EQ(readWhole(target), image);
  EXPECT_EQ(filesIn(downloads_), std::vector<std::string>{"exitImage.png"});
  ASSERT_FALSE(events.progress.empty());
  // The last report must show the whole body, 200 * 1024 = 204800 bytes, both received and
  // expected.
  EXPECT_EQ(events.progress.back(), std::make_pair(int64_t(image.size()), int64_t(image.size())));
  // The received count may repeat but must never go back; the loop starts at 1 because each report
  // is compared with the one before it.
  for (std::size_t i = 1; i < events.progress.size(); ++i) EXPECT_LE(events.progress[i - 1].first, events.progress[i].first);
  // No progress report may follow the success.
  EXPECT_EQ(events.log.back(), "success");
}

TEST_F(NetworkTest, FailedDownloadsLeaveNoFileBehind) {
  Downloader downloader;
  // The downloader has settings of its own, so the limits that the shared failure table needs are
  // set here as well.
  downloader.setReadTimeout(0.3);
  downloader.setTotalTimeout(2);  // what ends the trickling body
  downloader.setSizeLimit(1024);
  DownloadEvents events;
  events.attach(downloader);
  const auto cases = failureCases();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Each download gets its own target by index, so a file left by one case could not be hidden
    // by another.
    downloader.downloadToFile(cases[i].prepare(server_), (downloads_ / ("image" + std::to_string(i) + ".png")).string(), cases[i].name);
  }
  ASSERT_TRUE(pumpUntil([&] { return events.finished() == cases.size(); })) << events.finished() << " finished";

  EXPECT_TRUE(events.successes.empty());
  for (const auto& failure : cases) {
    SCOPED_TRACE(failure.name);
    // Checked before the lookup, because operator[] on a missing name would insert a default error
    // and could let the comparison pass.
    ASSERT_EQ(events.errors.count(failure.name), 1u);
    EXPECT_EQ(events.errors[failure.name], failure.error);
  }
  // Several cases fail after headers or part of the body have arrived, so this also covers files
  // that had been started.
  EXPECT_EQ(filesIn(downloads_), std::vector<std::string>{});
}

TEST_F(NetworkTest, FailedDownloadKeepsTheOlderFileAndSuccessReplacesIt) {
  const fs::path target = downloads_ / "adImage.png";
  // The temporary stream is closed at the end of the statement, so the older picture is complete
  // on disk before the download starts.
  std::ofstream(target, std::ios::binary) << "older picture";
  server_.writeFile("/ad.png", "newer picture");
  server_.answer("/ad.png", Answer::CutBody);
  Downloader downloader;
  DownloadEvents events;
  events.attach(downloader);

  downloader.downloadToFile(server_.url("/ad.png"), target.string(), "promotionLoader");
  ASSERT_TRUE(pumpUntil([&] { return events.finished() == 1; }));
  EXPECT_EQ(events.errors["promotionLoader"], TransferError::Incomplete);
  // The cut transfer must not have touched the target; its bytes may reach this name only after a
  // complete download.
  EXPECT_EQ(readWhole(target), "older picture");

  server_.answer("/ad.png", Answer::File);
  downloader.downloadToFile(server_.url("/ad.png"), target.string(), "promotionLoader");
  // The same identifier now stands once among the errors and once among the successes, which makes
  // two.
  ASSERT_TRUE(pumpUntil([&] { return events.finished() == 2; }));
  EXPECT_EQ(events.successes["promotionLoader"], target.string());
  EXPECT_EQ(readWhole(target), "newer picture");
  EXPECT_EQ(filesIn(downloads_), std::vector<std::string>{"adImage.png"});
}

TEST_F(NetworkTest, AContentCheckRefusesAWholeBodyBeforeItTakesTheFinalName) {
  const fs::path target = downloads_ / "adImage.png";
  std::ofstream(target, std::ios::binary) << "older picture";
  server_.writeFile("/wrong.png", "not what was asked for");
  server_.writeFile("/right.png", "the picture");
  Downloader downloader;
  DownloadEvents events;
  events.attach(downloader);
  std::vector<std::string> checked;
  // Keeps the bytes found at the temporary path, to prove that the check sees the complete body.
  // It sets a reason even when it accepts, so only the returned value may decide.
  downloader.setContentCheck([&checked](const std::string& temporaryPath, std::string& why) {
    checked.push_back(readWhole(temporaryPath));
    why = "wrong content";
    return checked.back() == "the picture";
  });

  downloader.downloadToFile(server_.url("/wrong.png"), target.string(), "wrong");
  // Waiting for the first outcome before starting the second download fixes the order of the
  // entries in checked.
  ASSERT_TRUE(pumpUntil([&] { return events.finished() == 1; }));
  EXPECT_EQ(events.errors["wrong"], TransferError::Rejected);
  // The refusal came before the rename, so the earlier picture is still there.
  EXPECT_EQ(readWhole(target), "older picture");
  EXPECT_EQ(filesIn(downloads_), std::vector<std::string>{"adImage.png"});

  downloader.downloadToFile(server_.url("/right.png"), target.string(), "right");
  ASSERT_TRUE(pumpUntil([&] { return events.finished() == 2; }));
  EXPECT_EQ(events.successes["right"], target.string());
  EXPECT_EQ(readWhole(target), "the picture");
  EXPECT_EQ(checked, (std::vector<std::string>{"not what was asked for", "the picture"}));
}

TEST_F(NetworkTest, DestroyingTheDownloaderCancelsWithoutCallBacksOrFiles) {
  server_.answer("/slow.png", Answer::SlowBody);
  DownloadEvents events;
  {
    // The inner block destroys the downloader while its transfer is still open. The events live
    // outside it, so they can be inspected afterwards and outlast every call-back.
    Downloader downloader;
    downloader.setReadTimeout(600);  // only an abort ends this transfer soon
    events.attach(downloader);
    downloader.downloadToFile(server_.url("/slow.png"), (downloads_ / "newImage.png").string(), "thumbLoader");
    // This URL is refused without a transfer, but its error would need a frame to be delivered and
    // none runs inside the block, so it has to be dropped as well.
    downloader.downloadToFile("ftp://127.0.0.1/x.png", (downloads_ / "other.png").string(), "bad");
    waitForRequest("/slow.png");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // lets the first bytes arrive
  }
  pumpFrames(20);
  // An empty log rules out progress reports too, not only final outcomes.
  EXPECT_TRUE(events.log.empty());
  EXPECT_EQ(filesIn(downloads_), std::vector<std::string>{});
}

}  // namespace
