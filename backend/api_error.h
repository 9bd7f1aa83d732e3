// The failure of one backend operation: the HTTP-style status the API
// answers with and a short reason for the client, never a secret or an
// internal detail.
#pragma once

#include <string>
#include <variant>

namespace backend {

struct ApiError {
  int status;  // 400, 401, 404, 405, 413, 429 or 503
  std::string message;
};

/// A value checked from outside input, or why it was refused.
template <class T>
using Checked = std::variant<T, ApiError>;

}  // namespace backend
