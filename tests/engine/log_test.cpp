// The log: every line goes to the sink, detail lines only while detail logging is on.
#include "engine/log.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using LogTest = tovarin::testing::EngineTest;

TEST_F(LogTest, DetailLinesShowOnlyWhileDetailLoggingIsOn) {
  captureLog();
  EXPECT_FALSE(engine::detailLogging());
  engine::logLine("plain");
  engine::logDetail("quiet line");
  engine::logDetailFormat("quiet %s %d", "format", 1);
  EXPECT_EQ(logLines, (std::vector<std::string>{"plain"}));

  engine::setDetailLogging(true);
  engine::logDetail("detail line");
  engine::logDetailFormat("detail %s %d\n", "format", 2);
  engine::logFormat("plain %d", 3);
  EXPECT_EQ(logLines, (std::vector<std::string>{"plain", "detail line", "detail format 2", "plain 3"}));
}

}  // namespace
