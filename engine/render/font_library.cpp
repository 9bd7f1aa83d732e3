/*
 * Opens fonts with SDL_ttf and rasterises text into textures. Rendering and measuring both go
 * through FontLibrary::Get, which keeps file bytes by name and opened fonts by name and size,
 * failures included. RenderedText sits on top and calls Render again only when its inputs differ
 * from the last ones.
 */
#include "engine/render/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/core/log.h"
#include "engine/io/asset_root.h"

namespace engine {
namespace {

// The largest font file read: the packed ones are under 1 MiB.
constexpr size_t kMaxFontFileBytes = 32u << 20;

// SDL_ttf's start count and FreeType's library are one per process, and a
// scene may draw its frames on a thread of its own (a recording watched
// inside a running game).
std::mutex gFontsMutex;

}  // namespace

FontLibrary::FontLibrary() {
  std::lock_guard<std::mutex> lock(gFontsMutex);
  // On failure the library stays usable: Get returns null, so Render gives no texture and
  // LineHeight falls back to the pixel size.
  ready_ = TTF_Init() == 0;
  if (!ready_) Log::Error(std::string("Text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  std::lock_guard<std::mutex> lock(gFontsMutex);
  // Fonts are closed before TTF_Quit, which may shut down the FreeType library they belong to. The
  // bytes they read from are members, freed only after this body ends.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

// The library owns the returned font, so callers must not close it. The size is clamped before the
// key is made: requests for 600 and 512 share one entry.
TTF_Font* FontLibrary::Get(const std::string& name, int pixelSize) {
  if (!ready_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(name, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const auto path = AssetRoot() / "fonts" / (name + ".ttf");
  auto file = files_.find(name);
  // A failed read is stored too, so a missing file is not looked for again at each size.
  if (file == files_.end()) file = files_.emplace(name, files::ReadOutsideFile(path, kMaxFontFileBytes)).first;
  const files::FileRead& read = file->second;
  TTF_Font* font = nullptr;
  std::string reason = "it " + read.reason;
  if (read.ok()) {
    std::lock_guard<std::mutex> lock(gFontsMutex);
    // SDL reads these bytes in place without copying them, so the entry in files_ must stay
    // unchanged while any font opened from it lives. The 1 passed below makes SDL_ttf close the
    // stream itself, even when opening fails.
    SDL_RWops* bytes = SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
    font = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
    if (!font) reason = TTF_GetError();
  }
  if (!font && !reported_[name]) {
    reported_[name] = true;
    Log::Error("Cannot open the font '" + path.string() + "': " + reason);
  }
  // A null is cached as well, so later requests for this name and size return at the lookup above.
  fonts_[key] = font;
  return font;
}

std::shared_ptr<Texture> FontLibrary::Render(const std::string& fontName, int pixelSize, std::string_view text,
                                             int wrapWidth, LineAlignment lines) {
  if (text.empty()) return nullptr;
  TTF_Font* font = Get(fontName, pixelSize);
  if (!font) return nullptr;
  // A string_view need not end in a zero byte, which the C calls below rely on.
  const std::string utf8(text);
  const SDL_Color white{255, 255, 255, 255};
  // The font is shared by every text of its size: its alignment is set for each rendering.
  TTF_SetFontWrappedAlign(font, lines == LineAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : lines == LineAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* glyphs = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white,
                                                                         static_cast<Uint32>(wrapWidth))
                                      : TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
  if (!glyphs) {
    Log::Error(std::string("Cannot draw a text: ") + TTF_GetError());
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(glyphs);
  if (!argb) return nullptr;
  auto texture = Texture::Create(argb->w, argb->h, "text");
  SDL_LockSurface(argb);
  // Rows are copied one at a time because a surface's pitch may be more than its width times 4
  // bytes, while the texture's rows are packed.
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(texture->pixels() + static_cast<size_t>(y) * static_cast<size_t>(argb->w),
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * static_cast<size_t>(argb->pitch),
                static_cast<size_t>(argb->w) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return texture;
}

int FontLibrary::LineHeight(const std::string& fontName, int pixelSize) {
  TTF_Font* font = Get(fontName, pixelSize);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

int FontLibrary::LineWidth(const std::string& fontName, int pixelSize, const std::string& text) {
  TTF_Font* font = Get(fontName, pixelSize);
  int width = 0, height = 0;
  if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
  return width;
}

// The initial size of -1 makes the first request with a real size rasterise. A null texture is
// kept like any other, so a failed text is not tried again until an input changes. The reference
// is to the member, whose texture the next change replaces.
const std::shared_ptr<Texture>& RenderedText::Get(FontLibrary& fonts, const std::string& fontName, int pixelSize,
                                                  const std::string& text, int wrapWidth, LineAlignment lines) {
  if (fontName != font_ || pixelSize != size_ || text != text_ || wrapWidth != wrap_ || lines != lines_) {
    font_ = fontName;
    size_ = pixelSize;
    text_ = text;
    wrap_ = wrapWidth;
    lines_ = lines;
    texture_ = fonts.Render(fontName, pixelSize, text, wrapWidth, lines);
    ++renderCount_;
  }
  return texture_;
}

}  // namespace engine
