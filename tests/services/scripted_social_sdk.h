// A stand-in social network for tests: it records what the component asks
// and answers as the test scripts it, holding every callback until the test
// delivers them (as the frame loop would).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/sdk/social_sdk.h"

namespace testing_support {

class ScriptedSocialSdk : public Kivo::NativePlugin::SocialSdk {
 public:
  using LoginResult = Kivo::NativePlugin::LoginResult;
  using GraphResult = Kivo::NativePlugin::GraphResult;
  using ShareResult = Kivo::NativePlugin::ShareResult;
  using AbsoluteLink = Kivo::NativePlugin::AbsoluteLink;

  // Scripted answers.
  bool initSucceeds = true;
  /// Whether the player logs in when asked.
  bool loginSucceeds = true;
  /// The profile query's answer; nothing: the query yields no result.
  std::optional<GraphResult> profile;

  // What was asked.
  int initCalls = 0, activations = 0, logins = 0, queries = 0, logouts = 0;
  std::vector<std::string> lastPermissions, queriesAsked;
  struct Shared {
    std::string content, photo;
  };
  std::vector<Shared> shares, invites;

  bool initialized = false;
  bool loggedIn = false;

  /// Runs the callbacks held so far (those they queue wait for the next call).
  void Deliver() {
    std::vector<std::function<void()>> due;
    due.swap(pending_);
    for (auto& f : due) f();
  }
  /// Delivers until nothing is held.
  void DeliverAll() {
    for (int i = 0; i < 10 && !pending_.empty(); ++i) Deliver();
  }
  bool holding() const { return !pending_.empty(); }

  bool IsInitialized() const override { return initialized; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)>) override {
    ++initCalls;
    pending_.push_back([this, onInitComplete] {
      initialized = initSucceeds;
      onInitComplete();
    });
  }
  void ActivateApp() override { ++activations; }
  bool IsLoggedIn() const override { return loggedIn; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> callback) override {
    ++logins;
    lastPermissions = permissions;
    pending_.push_back([this, callback] {
      if (loginSucceeds) loggedIn = true;
      callback(LoginResult{!loginSucceeds, ""});
    });
  }
  std::optional<Kivo::NativePlugin::AccessToken> CurrentAccessToken() const override {
    if (!loggedIn) return std::nullopt;
    return Kivo::NativePlugin::AccessToken{"user-1", {"public_profile", "email"}};
  }
  void API(const std::string& query, Kivo::NativePlugin::HttpMethod,
           std::function<void(const GraphResult*)> callback) override {
    ++queries;
    queriesAsked.push_back(query);
    pending_.push_back([this, callback] { callback(profile ? &*profile : nullptr); });
  }
  void ShareLink(const AbsoluteLink& content, const std::string&, const std::string&, const AbsoluteLink& photo,
                 std::function<void(const ShareResult&)> callback) override {
    shares.push_back({content.text, photo.text});
    pending_.push_back([callback] { callback(ShareResult{}); });
  }
  void AppInvite(const AbsoluteLink& app, const AbsoluteLink& preview,
                 std::function<void(const ShareResult&)> callback) override {
    invites.push_back({app.text, preview.text});
    pending_.push_back([callback] { callback(ShareResult{}); });
  }
  void LogOut() override {
    ++logouts;
    loggedIn = false;
  }

  /// A profile answer as the network gives it, parsed from `json`.
  static GraphResult Answer(const std::string& json, std::string error = "") {
    return GraphResult{std::move(error), json, nlohmann::json::parse(json)};
  }

 private:
  std::vector<std::function<void()>> pending_;
};

}  // namespace testing_support
