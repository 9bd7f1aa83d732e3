// The player's standing with the online services in this run: the social
// profile the leaderboard lists (first name and picture address, as the last
// successful profile fetch left them) and the backend login. Kept in the
// scene's session; a fresh scene has no profile and no login, and a logout
// leaves neither.
#pragma once

#include <string>

struct LoginState {
  /// The social network's id of the logged-in player's profile, fetched with
  /// the name: which backend user the player is (services/online_profile.h).
  std::string profileId;
  /// The logged-in player's first name; empty until the first successful
  /// profile fetch.
  std::string profileName;
  /// The player's picture address as standard Base64 of its UTF-8 bytes.
  std::string profileImage;
  /// The backend has accepted this player and the leaderboard may be loaded.
  bool authenticated = false;
  /// The backend's user id of this player, from the backend login's own
  /// authentication (a leaderboard button's login leaves it empty).
  std::string userId;
  /// Device authentications the backend refused or did not answer, this run:
  /// a wait for the login ends at the next one.
  int failedLogins = 0;

  /// After a logout: the next player is another backend user, so nothing of
  /// this one's profile or login stays (the run's count of failures does).
  void LoggedOut() {
    profileId.clear();
    profileName.clear();
    profileImage.clear();
    authenticated = false;
    userId.clear();
  }
};
