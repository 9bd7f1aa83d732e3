// The content version of this build: a hash of the packed data and tuning
// files the simulation reads (assets/data, all but the services' settings,
// which hold addresses and links, and the sound manifest, which names the
// sound files' encoding), folded with the version of the game's
// rules. Two builds whose versions differ may play one replay differently,
// so a replay of another version is refused, not played.
#pragma once

#include <cstdint>
#include <filesystem>

/// Raised when a change of the game's code changes how a game plays.
inline constexpr uint64_t kSimulationVersion = 3;  // 3: a tap late in a jump is kept for the landing

/// Of the data folder under `assetRoot`; read once per root.
uint64_t ContentVersion(const std::filesystem::path& assetRoot);
/// Of the packed resources' root.
uint64_t ContentVersion();
