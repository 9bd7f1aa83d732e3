// The social login's pieces of the screens: the login dialog and the
// "Link copied" note on a canvas of their own above every screen, the
// login and invite buttons and the player's name and avatar on home, and
// the share button on game over. The buttons call the social login through
// SocialLoginButton's ButtonCall.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class ProfileBadge;
class ScreenNote;
namespace Kivo::NativePlugin {
class LoginDialog;
}

namespace content {

class ArtLibrary;

struct ProfileOverlay {
  engine::SceneObject* canvas = nullptr;
  Kivo::NativePlugin::LoginDialog* dialog = nullptr;
  ScreenNote* note = nullptr;
};
ProfileOverlay BuildProfileOverlay(engine::Scene& scene, const ArtLibrary& art);

/// LoginButton, InviteButton and the profile badge, on the home screen's
/// content; the scene gives the badge the backend that decides the avatars'
/// addresses.
ProfileBadge& AddHomeProfileWidgets(engine::SceneObject& content, const ArtLibrary& art);

/// An INVITE FRIENDS button named `name` (home's "InviteButton", the
/// leaderboard's for a lone player), sending the app invitation.
void AddInviteButton(engine::SceneObject& parent, const ArtLibrary& art, std::string name, engine::Vec2 anchor,
                     engine::Vec2 position);

/// ShareButton below the game-over panel.
void AddShareButton(engine::SceneObject& gameOverRoot, const ArtLibrary& art);

}  // namespace content
