// The player's standing with the online services in this run: the social
// profile the leaderboard lists (first name and picture address, as the last
// successful profile fetch left them) and the backend login. Kept in the
// scene's session; a fresh scene has no profile and no login.
#pragma once

#include <string>

struct LoginState {
  /// The logged-in player's first name; empty until the first successful
  /// profile fetch.
  std::string profileName;
  /// The player's picture address as standard Base64 of its UTF-8 bytes.
  std::string profileImage;
  /// The backend has accepted this device and the leaderboard may be loaded.
  bool authenticated = false;
  /// The backend's user id of this device, from the backend login's own
  /// authentication (a leaderboard button's login leaves it empty).
  std::string userId;
  /// Device authentications the backend refused or did not answer, this run:
  /// a wait for the login ends at the next one.
  int failedLogins = 0;
};
