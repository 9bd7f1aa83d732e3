// The settings of the online services, one record read once at start (see
// content/services_settings_reader.h): the built-in values below, then
// assets/data/services.json of the packed resources, then the player's own
// $XDG_CONFIG_HOME/lanecutter/services.json (default
// ~/.config/lanecutter/services.json), which may set any subset of the keys.
// Each field's JSON key is its name. The scene hands the values to the
// components that use them, as fields an editor would set:
//
//   rateLink             NativeIntegrate.linkRateAndroid: opened by the rate button
//   moreGamesLink        NativeIntegrate.linkMoreGameAndroid: the maker's games in the store
//   storePage            Kivo::NativeButton.linkStore: the game's own store page
//   linkAndroid          what a social share posts: the game's store page
//   linkIOS              the store page on the other mobile platform (carried, not opened)
//   linkPicture          the picture shown with shares and invitations
//   linkAppInvite            the social network's app link used by invitations
//   crossPromotionList   the JSON list of the maker's other games (cross-promotion): an
//                        http(s) link, or "backend" for the game backend's own list
//   backend              the game backend: "embedded" (in-process, a SQLite file in the
//                        player's data directory) or "http://host:port" / "https://..."
//   advertGameId         the game's id on the video advert network
//
// Every link is an http or https link; the reader refuses anything else.
#pragma once

#include <string>

namespace Kivo::NativePlugin {

struct ServicesSettings {
  static constexpr const char* kEmbeddedBackend = "embedded";
  /// The cross-promotion list of the game backend: its /v1/crosspromo.json,
  /// or the packed list when the backend is embedded.
  static constexpr const char* kBackendList = "backend";

  std::string rateLink = "https://play.google.com/store/apps/details?id=games.kivo.lanecutter";
  std::string moreGamesLink = "https://play.google.com/store/apps/developer?id=Kivo+Games";
  std::string storePage = "https://play.google.com/store/apps/details?id=games.kivo.lanecutter";
  std::string linkAndroid = "https://play.google.com/store/apps/details?id=games.kivo.lanecutter";
  std::string linkIOS = "https://apps.apple.com/app/lanecutter/id1580000000";
  std::string linkPicture = "https://kivo.games/lanecutter/share.png";
  std::string linkAppInvite = "https://fb.me/lanecutter";
  std::string crossPromotionList = kBackendList;
  std::string backend = kEmbeddedBackend;
  std::string advertGameId = "lanecutter";
};

}  // namespace Kivo::NativePlugin
