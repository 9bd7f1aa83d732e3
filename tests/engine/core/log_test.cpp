// A thread's own sink takes that thread's lines only, nests, and gives the
// lines back to the process's sink when it ends.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using engine::Log;
using engine::LogLevel;

struct Taken {
  std::vector<std::string> lines;
  // The returned function keeps a pointer to this object, which therefore has to outlive the
  // ThreadSink using it and stay where it is.
  Log::Sink Sink() {
    return [this](LogLevel, std::string_view line) { lines.emplace_back(line); };
  }
};

TEST(LogThreadSinkTest, TakesTheLinesOfItsThreadOnlyWhileItLives) {
  Log::Capture process;
  Taken own;
  {
    const Log::ThreadSink scope(own.Sink());
    Log::Warning("from the scoped thread");
    // Joined inside the scope, so the line is surely written while this thread's sink is in place,
    // and still goes to the process.
    std::thread([] { Log::Error("from another thread"); }).join();
  }
  Log::Info("after the scope");
  EXPECT_EQ(own.lines, std::vector<std::string>{"from the scoped thread"});
  ASSERT_EQ(process.Lines().size(), 2u);
  EXPECT_EQ(process.Count(LogLevel::Error, "from another thread"), 1u);
  EXPECT_EQ(process.Count(LogLevel::Info, "after the scope"), 1u);
}

TEST(LogThreadSinkTest, TheInnermostScopeTakesTheLinesAndAnIdleSinkSilences) {
  Log::Capture process;
  Taken outer;
  {
    const Log::ThreadSink outerScope(outer.Sink());
    {
      // A sink that does nothing still takes the line: it is not passed on to the outer scope or
      // to the process.
      const Log::ThreadSink silenced([](LogLevel, std::string_view) {});
      Log::Error("silenced");
    }
    Log::Info("back to the outer scope");
  }
  EXPECT_EQ(outer.lines, std::vector<std::string>{"back to the outer scope"});
  EXPECT_TRUE(process.Lines().empty());
}

}  // namespace
