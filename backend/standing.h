// The rows a user's standing shows around its own, chosen the same way by
// every store from the rows it read nearest above and nearest below.
#pragma once

#include <cstdint>
#include <vector>

#include "backend/store.h"

namespace backend {

/// The standing of the row `own` ranked `rank` of `total`, from the rows
/// nearest above it and nearest below it (each nearest first, up to
/// `count` - 1 of each): `count` rows at most, half of the others above it
/// and half below, a side with too few leaving its part to the other.
Standing StandingAround(int64_t rank, int64_t total, LeaderboardRow own, std::vector<LeaderboardRow> above,
                        std::vector<LeaderboardRow> below, int count);

}  // namespace backend
