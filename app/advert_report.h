// The report's advertising entries:
//
//   adsShown         adverts shown in this run, by placement ({"video": 1, ...})
//   rewardsGranted   rewarded-video rewards granted in this run
//   crossPromo       the link of the cross-promotion picture on screen, null before one shows
//
// Each is null when the scene has no component to read it from.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

void AddAdvertFigures(nlohmann::json& report, const engine::Scene& scene);
