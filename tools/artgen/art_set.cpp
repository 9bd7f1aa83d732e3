/*
 * Draws pictures through Cairo into PNG files and keeps a JSON record of each for the manifest.
 * Add renders and saves a picture before recording it, and AddSection collects the families' own
 * records beside these. WriteManifest and WriteContactSheet work from what has been recorded so
 * far, so they belong after the drawing. The sheet reads the PNG files back from disk. One mutex
 * guards both collections.
 */
#include "tools/artgen/art_set.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "tools/artgen/draw.h"

namespace {

// Frees the surface on return and on throw alike. Do not copy it: both copies would destroy the
// same surface.
struct SurfaceGuard {
  cairo_surface_t* surface;
  ~SurfaceGuard() { cairo_surface_destroy(surface); }
};

}  // namespace

std::string ArtSet::Add(const std::string& path, int width, int height, Pivot pivot, double pixelsPerUnit,
                        const std::function<void(cairo_t*)>& draw, Alpha alpha) {
  const std::string relative = path + ".png";
  const std::filesystem::path file = root_ / relative;
  std::filesystem::create_directories(file.parent_path());

  SurfaceGuard s{cairo_image_surface_create(alpha == Opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height)};
  cairo_t* cr = cairo_create(s.surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  // Runs before the mutex is taken, so drawing does not hold up other threads. A Cairo context
  // keeps its first error, so one status check afterwards covers the whole callback.
  draw(cr);
  const cairo_status_t drawn = cairo_status(cr);
  cairo_destroy(cr);
  if (drawn != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(relative + ": drawing failed: " + cairo_status_to_string(drawn));
  // Cairo keeps premultiplied alpha; its PNG writer turns it into straight alpha.
  const cairo_status_t written = cairo_surface_write_to_png(s.surface, file.c_str());
  if (written != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(file.string() + ": cannot write: " + cairo_status_to_string(written));

  // The name is just the last part: "adverts/bubble_pilot/00" is recorded as "00". Names can
  // therefore repeat across folders, while the path tells pictures apart.
  const std::filesystem::path p(path);
  std::lock_guard<std::mutex> lock(mutex_);
  sprites_.push_back({{"name", p.filename().string()},
                      {"path", relative},
                      {"width", width},
                      {"height", height},
                      {"pivot", {pivot.x, pivot.y}},
                      {"pixelsPerUnit", pixelsPerUnit}});
  return relative;
}

void ArtSet::AddSection(const std::string& section, nlohmann::json record) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A new section starts as null, which push_back turns into an array.
  sections_[section].push_back(std::move(record));
}

void ArtSet::WriteManifest() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<nlohmann::json> sprites = sprites_;
  std::sort(sprites.begin(), sprites.end(),
            [](const nlohmann::json& a, const nlohmann::json& b) { return a["path"] < b["path"]; });
  nlohmann::json manifest = sections_;
  for (auto& [name, records] : manifest.items()) {
    // Records without an "index" count as 0, and the stable sort leaves equal ones in the order
    // they were added.
    std::stable_sort(records.begin(), records.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
      return a.value("index", 0) < b.value("index", 0);
    });
  }
  // Added after the loop, which expects an array of records under each name.
  manifest["worldPixelsPerUnit"] = kWorldPixelsPerUnit;
  manifest["uiReferenceResolution"] = {1080, 1920};
  manifest["sprites"] = sprites;

  const std::filesystem::path file = root_ / "data" / "art_manifest.json";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file);
  out << manifest.dump(1) << '\n';
  if (!out) throw std::runtime_error(file.string() + ": cannot write");
}

void ArtSet::WriteContactSheet(const std::filesystem::path& file, const std::string& prefix, int cell) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<nlohmann::json> sprites;
  for (const auto& s : sprites_) {
    const std::string path = s["path"];
    // `prefix` may list several prefixes separated by commas.
    for (std::size_t begin = 0; begin <= prefix.size();) {
      // For "a,b" the ranges are 0 to 1 and 2 to 3. An empty prefix gives one empty range, which
      // matches every path.
      const std::size_t end = std::min(prefix.find(',', begin), prefix.size());
      if (path.compare(0, end - begin, prefix, begin, end - begin) == 0) {
        sprites.push_back(s);
        // Stops at the first match, so a picture fitting two prefixes appears once.
        break;
      }
      begin = end + 1;
    }
  }
  std::sort(sprites.begin(), sprites.end(),
            [](const nlohmann::json& a, const nlohmann::json& b) { return a["path"] < b["path"]; });
  const int columns = 12;
  const int label = 16;
  // Rounds up: 25 pictures need 3 rows. With no match, one empty row still gives a sheet of valid
  // size.
  const int rows = std::max(1, (static_cast<int>(sprites.size()) + columns - 1) / columns);
  SurfaceGuard sheet{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cell, rows * (cell + label))};
  cairo_t* cr = cairo_create(sheet.surface);
  // A mid grey checker shows both white-tinted and dark pictures.
  for (int y = 0; y < rows * (cell + label); y += 20)
    for (int x = 0; x < columns * cell; x += 20) {
      const double v = ((x + y) / 20) % 2 ? 0.42 : 0.5;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x, y, 20, 20);
      cairo_fill(cr);
    }
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const double x0 = static_cast<double>(i % columns) * cell;
    // Whole-number division picks the row: with 180-pixel cells, picture 14 goes to column 2, row
    // 1, at (360, 196).
    const double y0 = static_cast<double>(i / columns) * (cell + label);
    const std::string path = (root_ / sprites[i]["path"].get<std::string>()).string();
    SurfaceGuard img{cairo_image_surface_create_from_png(path.c_str())};
    // An unreadable picture leaves its cell blank, without a label, and the sheet goes on.
    if (cairo_surface_status(img.surface) != CAIRO_STATUS_SUCCESS) continue;
    const double w = cairo_image_surface_get_width(img.surface), h = cairo_image_surface_get_height(img.surface);
    // Leaves at least 4 pixels free around the picture and enlarges small ones too. A 360 x 640
    // frame in a 180 cell is scaled by 0.269 to about 97 x 172.
    const double scale = std::min((cell - 8) / w, (cell - 8) / h);
    cairo_save(cr);
    cairo_translate(cr, x0 + (cell - w * scale) / 2, y0 + (cell - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, img.surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, x0 + 4, y0 + cell + 12);
    cairo_show_text(cr, sprites[i]["path"].get<std::string>().c_str());
  }
  cairo_destroy(cr);
  if (cairo_surface_write_to_png(sheet.surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(file.string() + ": cannot write the contact sheet");
}
