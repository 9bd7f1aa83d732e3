// The set of pictures one artgen run makes: each family adds its pictures
// here, which draws them into PNG files under the output folder and records
// them for the manifest (path, size, pivot, pixels per unit) plus the
// family-specific sections (fruit splash colours, hero animations...).
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// Pixels per world unit of every world sprite (the camera shows 10 units).
inline constexpr double kWorldPixelsPerUnit = 200;
/// Interface pictures are measured in pixels of the 1080 x 1920 reference canvas.
inline constexpr double kUiPixelsPerUnit = 1;

struct Pivot {
  double x = 0.5, y = 0.5;  // 0..1 from the left and from the bottom
};

class ArtSet {
 public:
  explicit ArtSet(std::filesystem::path root) : root_(std::move(root)) {}

  /// The output folder, for families that read pictures already drawn or
  /// write data files beside them.
  const std::filesystem::path& root() const { return root_; }

  /// Opaque pictures are written without an alpha channel: a quarter less to
  /// decode and to hold while decoding.
  enum Alpha { Transparent, Opaque };

  /// Draws a width x height picture (origin top left, y down) and writes it
  /// to `<root>/<path>.png`. Throws std::runtime_error when it cannot be written.
  /// Returns the path relative to the root, with its extension.
  std::string Add(const std::string& path, int width, int height, Pivot pivot, double pixelsPerUnit,
                  const std::function<void(cairo_t*)>& draw, Alpha alpha = Transparent);

  /// Appends one record to a family section of the manifest ("fruits", "heroes"...).
  void AddSection(const std::string& section, nlohmann::json record);

  /// Writes `<root>/data/art_manifest.json`; entries sorted by path so the file
  /// does not depend on the order in which families ran.
  void WriteManifest() const;

  /// Lays the pictures whose path starts with `prefix` (or with one of several
  /// comma-separated prefixes) out on one sheet, each
  /// scaled into a labelled cell, for review.
  void WriteContactSheet(const std::filesystem::path& file, const std::string& prefix, int cell = 180) const;

 private:
  std::filesystem::path root_;
  mutable std::mutex mutex_;
  std::vector<nlohmann::json> sprites_;
  nlohmann::json sections_ = nlohmann::json::object();
};
