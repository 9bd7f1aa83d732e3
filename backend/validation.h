// The backend's input rules, shared by the HTTP server and the in-process
// backend: every field from outside is bounded and checked here before it
// reaches storage.
//
// - device id: 16 to 64 characters of [A-Za-z0-9-];
// - display name and NAME: 1 to 20 printable characters, not all spaces
//   (backend/name_rules.h);
// - SCORE: an integer from 0 to 100,000,000;
// - IMAGE: canonical Base64 of an absolute http or https address of at most
//   2,048 bytes, without a user part, on a public host (backend/public_host.h)
//   or on the host the request was sent to (the server's own avatars, at
//   whatever address it has); the in-process backend also takes file:
//   addresses: its avatars are packed pictures;
// - REPLAY (optional; older clients send none): canonical Base64 of at most
//   96 KiB of replay file, decoded here; what is inside is the verifier's;
// - leaderboard count: an integer from 1 up, capped at 100.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/api_error.h"
#include "backend/name_rules.h"

namespace backend {

inline constexpr int64_t kMaxScore = 100'000'000;
inline constexpr size_t kMaxImageAddressBytes = 2048;
inline constexpr size_t kMaxReplayBytes = 96 * 1024;
inline constexpr int kMaxLeaderboardCount = 100;
inline constexpr int kDefaultLeaderboardCount = 10;
inline constexpr const char* kSubmitScoreEvent = "SUBMIT_SCORE";
inline constexpr const char* kScoreLeaderboard = "Score_LeaderBoard";

struct DeviceAuth {
  std::string deviceId;
  std::string displayName;
};

struct ScoreSubmission {
  int64_t score = 0;
  std::string name;
  std::string image;  // Base64, as posted
  std::string replay;  // the replay file's bytes; empty when none was posted
};

/// Standard Base64 with padding (replays are served so).
std::string Base64(std::string_view bytes);

bool IsValidDeviceId(std::string_view id);
enum class ImageAddresses { Web, WebAndFiles };
/// `ownHost`: the request's Host ("host[:port]"), empty when it has none.
bool IsValidImage(std::string_view base64, ImageAddresses allowed = ImageAddresses::Web,
                  std::string_view ownHost = {});

/// Parses a request body as JSON; 400 when it is not JSON.
Checked<nlohmann::json> ParseBody(std::string_view body);
/// `{"deviceId": "...", "displayName": "..."}`.
Checked<DeviceAuth> CheckDeviceAuth(const nlohmann::json& body);
/// `{"eventKey": "SUBMIT_SCORE", "attributes": {"SCORE", "NAME", "IMAGE", "REPLAY"?}}`.
Checked<ScoreSubmission> CheckEvent(const nlohmann::json& body, ImageAddresses images = ImageAddresses::Web,
                                    std::string_view ownHost = {});
/// The `count` query parameter; absent gives the default.
Checked<int> CheckCount(std::optional<std::string_view> count);

}  // namespace backend
