/*
 * Turns the backend setting into an SDK and ties that SDK to a scene. MakeBackendSdk picks the
 * network backend for a plain origin and otherwise falls through to the embedded one.
 * ProvidedBackend then owns the result and keeps it registered as service and frame system until
 * it is destroyed.
 */
#include "services/sdk/backend_choice.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/io/web_requests.h"
#include "engine/scene/scene.h"
#include "services/sdk/http_backend.h"

namespace sdk {
namespace {

/// "http(s)://host[:port]" with nothing after it (a trailing '/' is dropped).
std::optional<std::string> Origin(std::string address) {
  if (!address.empty() && address.back() == '/') address.pop_back();
  const size_t start = address.rfind("http://", 0) == 0 ? 7 : address.rfind("https://", 0) == 0 ? 8 : 0;
  if (start == 0 || address.size() == start) return std::nullopt;
  for (size_t i = start; i < address.size(); ++i) {
    const char c = address[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return std::nullopt;
  }
  return address;
}

}  // namespace

std::unique_ptr<BackendSdk> MakeBackendSdk(const std::string& setting, const std::filesystem::path& dataDirectory,
                                           engine::WebRequests& web, engine::PreferenceStore& prefs) {
  if (setting != kEmbeddedBackend) {
    if (auto origin = Origin(setting)) return std::make_unique<HttpBackend>(*origin, web, prefs);
    engine::Log::Error("The backend setting '" + setting +
                       "' is neither \"embedded\" nor an http(s)://host:port address; using the embedded backend");
  }
  return MakeEmbeddedBackend(dataDirectory / "backend.db", prefs, web.settles());
}

ProvidedBackend::ProvidedBackend(engine::Scene& scene, std::unique_ptr<BackendSdk> sdk)
    : scene_(scene), sdk_(std::move(sdk)) {
  // Null means that not even the embedded backend could start; nothing is registered then, and the
  // destructor has nothing to undo.
  if (!sdk_) return;
  scene_.Provide<BackendSdk>(sdk_.get());
  scene_.AddSystem(*sdk_);
}

ProvidedBackend::~ProvidedBackend() {
  if (!sdk_) return;
  // The scene lets go while the SDK is still alive: sdk_ is freed only after this body has run.
  scene_.RemoveSystem(*sdk_);
  scene_.Provide<BackendSdk>(nullptr);
}

}  // namespace sdk
