/*
 * Builds a standing from rows already read: it first settles how many rows each side gives, then
 * joins them best first.
 */
#include <algorithm>

#include "backend/standing.h"

namespace backend {

Standing StandingAround(int64_t rank, int64_t total, LeaderboardRow own, std::vector<LeaderboardRow> above,
                        std::vector<LeaderboardRow> below, int count) {
  const size_t others = static_cast<size_t>(std::max(count - 1, 0));
  // With `count` 10, 20 rows above and 2 below, others is 9 and upper max(4, 9 - 2) = 7, leaving
  // lower 2.
  const size_t upper = std::min(above.size(), std::max(others / 2, others - std::min(others, below.size())));
  const size_t lower = std::min(below.size(), others - upper);
  Standing standing{rank, total, rank - static_cast<int64_t>(upper), {}};
  standing.rows.assign(above.rbegin() + static_cast<std::ptrdiff_t>(above.size() - upper), above.rend());
  standing.rows.push_back(std::move(own));
  standing.rows.insert(standing.rows.end(), below.begin(), below.begin() + static_cast<std::ptrdiff_t>(lower));
  return standing;
}

}  // namespace backend
