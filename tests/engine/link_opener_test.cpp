/*
 * Checks which addresses openLink accepts and what becomes of them. The fixture collects the
 * "link" trace into links_ and the log into logLines, while each test sets its own opener;
 * comparing them shows that an accepted link is traced and handed on, and a refused one is
 * neither.
 */
#include "engine/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace engine {
namespace {

using tovarin::testing::EngineTest;

class LinkOpenerTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    captureLog();
    collectTrace("link", links_);
  }

 protected:
  std::vector<std::string> links_;
};

TEST_F(LinkOpenerTest, RecordsAndHandsTheLinkToTheHostsOpener) {
  // Without an opener the link is only recorded.
  EXPECT_TRUE(openLink("https://example.org/a?q=pub:Quorvik"));
  std::vector<std::string> opened;
  setLinkOpener([&](const std::string& url) { opened.push_back(url); });
  EXPECT_TRUE(openLink("market://search?q=pub:Quorvik"));
  EXPECT_TRUE(openLink("http://example.org/"));
  EXPECT_EQ(links_, (std::vector<std::string>{"https://example.org/a?q=pub:Quorvik", "market://search?q=pub:Quorvik",
                                               "http://example.org/"}));
  EXPECT_EQ(opened, (std::vector<std::string>{"market://search?q=pub:Quorvik", "http://example.org/"}));
}

TEST_F(LinkOpenerTest, RefusesOtherSchemesAndAddressesWithSpacesOrControls) {
  int calls = 0;
  setLinkOpener([&](const std::string&) { ++calls; });
  // The entries fail for different reasons: nothing after the scheme, a scheme that is not
  // accepted, no colon in "HTTPS//x", then a space, a newline, DEL and a tab.
  const std::vector<std::string> refused = {"",           "https://",      "file:///etc/passwd", "javascript:alert(1)",
                                            "intent://x#Intent;end", "HTTPS//x", "https://a b",  "https://a\nb",
                                            "https://a\x7f", "https://a\tb"};
  for (const std::string& url : refused) {
    EXPECT_FALSE(openLink(url)) << url;
  }
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(links_.empty());
  // The loop below would pass on an empty log, so a line is required first. A newline from a
  // refused address must not reach the log raw, or it would split the line.
  ASSERT_FALSE(logLines.empty());
  for (const std::string& line : logLines) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

}  // namespace
}  // namespace engine
