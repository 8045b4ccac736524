#pragma once
// A stand-in match server on loopback that signs every player in and out: enough for a device's
// match service to be signed in, for tests of what a signed-in service does.
#include <httplib.h>

#include <string>

#include "engine/core/app.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "tests/engine/net_loopback.hpp"

namespace testing_support {

class SignInServer {
 public:
  SignInServer() {
    server_.http.Post("/lintrel/login", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"token":"tok-0123456789abcdefghij"})", "application/json");
    });
    server_.http.Post("/lintrel/logout", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{}", "application/json");
    });
    server_.start();
  }

  // Signs the current profile of the device in at this server; true once signed in.
  bool signIn(eng::App& app) {
    auto& service = app.module<lintrel::Multiplayer2>();
    service.client().setServer("127.0.0.1", std::to_string(server_.port()));
    service.whenConnected([] {}, nullptr);
    return nettest::stepUntil(app, [&] { return service.connected(); });
  }

 private:
  nettest::LoopbackServer server_;
};

}  // namespace testing_support
