#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/libraries/match_service/match_server_process.hpp"

namespace matchtest {

// A test suite whose tests share one node of the match server: it starts before the suite's first
// test and stops after its last.
class SharedMatchServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new MatchServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(server_->process.ready()) << "the match server did not start"; }
  static std::string address() { return server_->address(); }
  static int port() { return server_->port; }
  static inline MatchServerProcess* server_ = nullptr;
};

}  // namespace matchtest
