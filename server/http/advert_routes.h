// The house adverts on the HTTP API: the advert list of a game
// (`GET /v1/ads?gameId=...`), the cross-promotion list
// (`GET /v1/crosspromo.json`) and their pictures (`GET /v1/adverts/...png`).
// The lists' picture links are relative to the list, so they point back at
// this server whatever address the client used, and the server never builds
// a link from what a request says. The pictures are the packed ones the
// catalogue names, read once at start and served from memory: a request's
// path is only ever a key, never a file name.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "backend/advert_catalogue.h"

namespace httplib {
class Server;
}

namespace server {

class AdvertFiles {
 public:
  /// The catalogue and pictures of the packed resources at `assets`; with
  /// no usable catalogue the lists are empty and `error` says why.
  explicit AdvertFiles(const std::filesystem::path& assets);

  const std::optional<backend::AdvertCatalogue>& catalogue() const { return catalogue_; }
  const std::string& error() const { return error_; }
  /// The picture at its packed path ("adverts/x/00.png"), or null.
  const std::string* Find(const std::string& path) const;
  size_t pictures() const { return pictures_.size(); }

 private:
  std::optional<backend::AdvertCatalogue> catalogue_;
  std::string error_;
  std::map<std::string, std::string, std::less<>> pictures_;
};

void InstallAdvertRoutes(httplib::Server& http, const AdvertFiles& adverts);

}  // namespace server
