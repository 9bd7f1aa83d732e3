// The home screen's rate and more-games buttons: round icon buttons beside
// the play button whose clicks call the hub's link service by name
// (`ButtonCall` "Rate" and "MoreGame").
#pragma once

namespace engine {
class SceneObject;
}

namespace Kivo::NativePlugin {
class NativeIntegrate;
}

namespace content {

class ArtLibrary;

/// Adds "RateButton" and "MoreGamesButton" to the home screen `home`.
void BuildHomeLinkButtons(engine::SceneObject& home, const ArtLibrary& art, Kivo::NativePlugin::NativeIntegrate& links);

}  // namespace content
