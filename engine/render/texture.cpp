/*
 * Keeps a picture's pixels, fetching them only on demand. Reads, writes and shrinking go through
 * Decode(), which calls DecodeFile() while pixels_ is empty; that takes a worker's result if one
 * fits, else decodes the kept bytes or the file. ReleasePixels() empties the buffer again, so the
 * next access decodes anew. Any step that resizes pixels_ or half_ must adjust gResidentBytes by
 * the same amount, or the total drifts for the whole process.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/image.h"
#include "engine/io/texture_source.h"
#include "engine/render/picture_decode_ahead.h"
#include "engine/render/texture_shrink.h"
#include "files/outside_file.h"

namespace engine {
namespace {

// Process-wide memory statistic, like an allocator's: every texture adds and
// removes its own bytes, whichever scene or cache holds it.
std::atomic<size_t> gResidentBytes{0};
std::atomic<std::ptrdiff_t> gUploadedBytes{0};

// Adding 0.5 rounds to the nearest step, as the cast truncates: 0.5 gives 128.
uint32_t Channel(float v) { return static_cast<uint32_t>(Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Members initialise in declaration order, so width_ and height_ are already clamped when pixels_
// is sized from them.
Texture::Texture(int width, int height, std::string name)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), name_(std::move(name)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u) {
  gResidentBytes += ByteSize();
}

Texture::Texture(std::filesystem::path file, int width, int height, std::string name)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), name_(std::move(name)), file_(std::move(file)) {}

Texture::Texture(ImageSize size, std::string encoded, std::string name)
    : width_(std::max(size.width, 1)), height_(std::max(size.height, 1)), name_(std::move(name)),
      encoded_(std::move(encoded)) {
  encoded_.shrink_to_fit();  // a download grows its body as it arrives; the texture keeps it as long as it lives
}

Texture::~Texture() { gResidentBytes -= ByteSize(); }

bool Texture::decodingAhead() const { return ahead_ && ahead_->Lists(file_); }

bool Texture::DecodeAhead() const {
  if (!ahead_ || !pixels_.empty() || gpu_) return false;
  return ahead_->Add(file_);
}

void Texture::DecodeFile() const {
  // Clearing ahead_ makes the worker a one-time source: a decode after ReleasePixels() reads the
  // file or the bytes here.
  if (auto ahead = std::exchange(ahead_, nullptr)) {
    if (auto decoded = ahead->Take(file_); decoded && decoded->size.width == width_ && decoded->size.height == height_) {
      pixels_ = std::move(decoded->pixels);
      half_ = std::move(decoded->half);
      halfSize_ = decoded->halfSize;
      opaque_ = decoded->opaque;
      gResidentBytes += ByteSize();
      return;
    }
  }
  const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  std::string error = "the file cannot be read";
  files::FileRead file;
  const std::string* bytes = &encoded_;
  if (encoded_.empty()) {
    file = files::ReadOutsideFile(file_, kMaxPackedPictureBytes);
    bytes = file.ok() ? &file.bytes : nullptr;
    if (!file.ok()) error = "the file " + file.reason;
  }
  if (bytes) {
    const auto size = DecodeImageArgb(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(),
                                      kMaxPackedPictureSide, pixels_, &error, &opaque_);
    // The error is cleared only for a picture of the expected size, because pixels are indexed
    // with width_ and height_.
    if (size && size->width == width_ && size->height == height_) error.clear();
    else if (size) error = "the picture changed size since it was loaded";
  }
  if (!error.empty()) {
    const std::string what = encoded_.empty() ? file_.string() : name_;
    Log::Error("The picture '" + what + "' cannot be decoded (" + error + "); it stays transparent");
    // A full-size blank buffer keeps indexing valid, and being non-empty it stops later accesses
    // from retrying the decode while it is held.
    pixels_.assign(count, 0u);
    opaque_ = false;
  }
  gResidentBytes += ByteSize();
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  return std::make_shared<Texture>(width, height, std::move(name));
}

size_t Texture::ResidentBytes() { return gResidentBytes.load() + static_cast<size_t>(std::max<std::ptrdiff_t>(gUploadedBytes.load(), 0)); }

void Texture::CountUploadedBytes(std::ptrdiff_t delta) { gUploadedBytes += delta; }

void Texture::ReleasePixels() const {
  // Written pixels cannot be decoded again, so they must stay.
  if (madeInCode() || changed_ || pixels_.empty()) return;
  // Subtract before the swaps, since ByteSize() reads the vectors' current sizes. Swapping with an
  // empty vector gives up the memory, which clear() would keep as capacity.
  gResidentBytes -= ByteSize();
  std::vector<uint32_t>().swap(pixels_);
  std::vector<uint32_t>().swap(half_);
}

const uint32_t* Texture::ShrunkPixels(int factor, ImageSize* size, std::vector<uint32_t>& scratch) const {
  // This may decode and thereby fill half_, so it has to run before half_ is tested.
  const uint32_t* whole = pixels();
  *size = {width_, height_};
  if (factor <= 1) return whole;
  // Written pixels are no longer the picture the copy was made of.
  if (factor == 2 && !half_.empty() && !changed_) {
    *size = halfSize_;
    return half_.data();
  }
  // The old size goes in by value, so the same pointer can receive the shrunk one.
  scratch = ShrinkPixels(whole, *size, factor, size);
  return scratch.data();
}

uint32_t Texture::Pack(Color c) {
  return Channel(c.a) << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
}

Color Texture::Unpack(uint32_t p) {
  return Color::Rgba8(static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255), static_cast<int>(p & 255),
                      static_cast<int>(p >> 24 & 255));
}

void Texture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Before the first decode pixels_ is empty, and the indexed write below would fall outside it.
  Decode();
  changed_ = true;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = Pack(color);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  Decode();
  return Unpack(pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

void Texture::Fill(Color color) {
  Decode();
  changed_ = true;
  std::fill(pixels_.begin(), pixels_.end(), Pack(color));
}

}  // namespace engine
