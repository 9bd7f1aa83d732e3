/*
 * Loads the advert pictures the catalogue names into a map, then installs three GET routes that
 * answer from the catalogue and that map. The handlers keep a reference to the AdvertFiles, so it
 * must outlive the server's use of them. They only read it through const methods, which lets
 * requests on several threads share it without a lock.
 */
#include "server/http/advert_routes.h"

#include <httplib.h>

#include "files/outside_file.h"

namespace server {
namespace {

const char* const kJson = "application/json";
// The largest advert picture served: the packed frames are a few hundred KiB.
constexpr size_t kMaxAdvertPictureBytes = 4u << 20;

void Refuse(httplib::Response& res, int status, const char* why) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", why}}.dump(), kJson);
}

}  // namespace

AdvertFiles::AdvertFiles(const std::filesystem::path& assets) {
  catalogue_ = backend::AdvertCatalogue::FromResources(assets, &error_);
  // Leaves the picture map empty as well, so picture requests are then answered 404.
  if (!catalogue_) return;
  const auto read = [&](const std::string& path) {
    files::FileRead picture = files::ReadOutsideFile(assets / path, kMaxAdvertPictureBytes);
    if (picture.ok()) pictures_[path] = std::move(picture.bytes);  // else answered 404
  };
  for (const backend::AdvertCatalogue::Game& game : catalogue_->games()) {
    for (const std::string& frame : game.frames) read(frame);
    read(game.imageHorizontal);
    read(game.imageVertical);
  }
}

const std::string* AdvertFiles::Find(const std::string& path) const {
  const auto it = pictures_.find(path);
  return it == pictures_.end() ? nullptr : &it->second;
}

void InstallAdvertRoutes(httplib::Server& http, const AdvertFiles& adverts) {
  http.Get("/v1/ads", [&adverts](const httplib::Request& req, httplib::Response& res) {
    const std::string gameId = req.get_param_value("gameId");
    if (!backend::AdvertCatalogue::ValidGameId(gameId))
      return Refuse(res, 400, "gameId must be 1 to 64 letters, digits, '-', '_' or '.'");
    // Without a catalogue the reply keeps its shape, with an empty "placements" object, so a
    // client sees no adverts instead of an error.
    const nlohmann::json list = adverts.catalogue() ? adverts.catalogue()->Ads(gameId, "")
                                                    : nlohmann::json{{"placements", nlohmann::json::object()}};
    res.set_content(list.dump(), kJson);
  });
  http.Get("/v1/crosspromo.json", [&adverts](const httplib::Request&, httplib::Response& res) {
    const nlohmann::json list =
        adverts.catalogue() ? adverts.catalogue()->CrossPromo("") : nlohmann::json{{"elements", nlohmann::json::array()}};
    res.set_content(list.dump(), kJson);
  });
  // The outer group leaves out "/v1/", so its text is the map's key: /v1/adverts/x/00.png looks up
  // adverts/x/00.png. A path with capitals or further folders does not match this route.
  http.Get(R"(/v1/(adverts/[a-z0-9_]{1,64}/[a-z0-9_]{1,64}\.png))",
           [&adverts](const httplib::Request& req, httplib::Response& res) {
             const std::string* picture = adverts.Find(req.matches[1].str());
             if (!picture) return Refuse(res, 404, "no such advert picture");
             // Lets browsers and shared caches keep a picture for a day (86400 seconds), so a
             // replaced picture can take that long to show.
             res.set_header("Cache-Control", "public, max-age=86400");
             res.set_content(*picture, "image/png");
           });
}

}  // namespace server
