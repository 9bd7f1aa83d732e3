#include "engine/platform/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "files/outside_file.h"

namespace engine {
namespace {

// The largest window icon read: the packed one is a few KiB.
constexpr size_t kMaxIconFileBytes = 4u << 20;

Key ToKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_a: return Key::A;
    case SDLK_d: return Key::D;
    case SDLK_s: return Key::S;
    case SDLK_w: return Key::W;
    case SDLK_p: return Key::P;
    default:
      if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
      return Key::Unknown;
  }
}

/// The key of a key event, with the paste chords as one key of their own.
Key ToKey(const SDL_Keysym& keysym) {
  if ((keysym.sym == SDLK_v && (keysym.mod & KMOD_CTRL)) || (keysym.sym == SDLK_INSERT && (keysym.mod & KMOD_SHIFT)))
    return Key::Paste;
  return ToKey(keysym.sym);
}

/// X11 turns key presses into text through the C library's character
/// locale: under the plain "C" locale every non-ASCII letter typed is lost,
/// so typing gets UTF-8 whatever the environment says.
void UseUtf8Typing() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

#if !defined(__EMSCRIPTEN__)
// SDL's hints are a list without a lock: starting the video subsystem and
// creating a renderer add entries to its head (the mouse's settings, the
// input method's, the software renderer's vsync), while this thread reads
// hints as it loads sounds. Every entry they add is made here first, as SDL
// would make it (no value), so the opening thread only finds them.
void AddVideoHintEntries() {
  static constexpr const char* kNames[] = {
      SDL_HINT_MOUSE_DOUBLE_CLICK_TIME,     SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS,
      SDL_HINT_MOUSE_NORMAL_SPEED_SCALE,    SDL_HINT_MOUSE_RELATIVE_SPEED_SCALE,
      SDL_HINT_MOUSE_RELATIVE_SYSTEM_SCALE, SDL_HINT_MOUSE_AUTO_CAPTURE,
      SDL_HINT_MOUSE_RELATIVE_WARP_MOTION,  SDL_HINT_IME_INTERNAL_EDITING,
      SDL_HINT_RENDER_VSYNC,                SDL_HINT_VIDEO_WAYLAND_EMULATE_MOUSE_WARP,
      SDL_HINT_VIDEO_EGL_ALLOW_TRANSPARENCY, SDL_HINT_QTWAYLAND_CONTENT_ORIENTATION,
      SDL_HINT_QTWAYLAND_WINDOW_FLAGS,
  };
  const SDL_HintCallback ignore = [](void*, const char*, const char*, const char*) {};
  for (const char* name : kNames) {
    SDL_AddHintCallback(name, ignore, nullptr);  // makes the entry when there is none
    SDL_DelHintCallback(name, ignore, nullptr);  // the entry stays
  }
}
#endif

}  // namespace

SdlWindow::SdlWindow(const std::string& title, const std::filesystem::path& icon, int width, int height,
                     Input& input, Screen& screen, Application& application)
    : input_(input), screen_(screen), application_(application) {
  // The locale and SDL's hints are set here, before the opening thread
  // starts: neither may change while another thread reads them.
  UseUtf8Typing();
  // Fingers and the mouse are told apart by the events' ids; no synthesis either way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL's software renderer would otherwise show its frames through an
  // OpenGL texture: with no GPU (a software GL driver, a virtual display)
  // that loads the whole GL driver, some 60 MB, to copy one picture; the
  // window's own framebuffer shows them directly.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#if defined(__EMSCRIPTEN__)
  Open(title, icon, width, height);  // the page's canvas belongs to the page's thread
#else
  AddVideoHintEntries();
  try {
    opening_ = std::thread([this, title, icon, width, height] {
      Open(title, icon, width, height);
      SDL_TLSCleanup();  // SDL's per-thread state (its error text, the current context) of a thread it did not start
      opened_.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    Open(title, icon, width, height);  // no thread to be had: opened at once
  }
#endif
  if (!opening_.joinable()) opened_ = true;
}

void SdlWindow::Open(const std::string& title, const std::filesystem::path& icon, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  videoStarted_ = true;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = SDL_GetError();
    return;
  }
  SetIcon(icon);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = SDL_GetError();
    return;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // An OpenGL context is current on one thread at a time: this one lets go
  // of it, and SDL makes it current on the drawing thread at its first call.
  if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window_, nullptr);
}

void SdlWindow::WaitOpen() {
  if (!opening_.joinable()) return;
  opening_.join();
}

bool SdlWindow::ok() {
  WaitOpen();
  if (!renderer_) return false;
  screen_ = drawableSize();
  return true;
}

SdlWindow::~SdlWindow() {
  WaitOpen();
  if (leftToExit_) return;  // still reachable through SDL's own lists: no leak to report
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode;
  if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

Screen SdlWindow::drawableSize() const {
  Screen s;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
  int points = 0, unused = 0;
  if (window_) SDL_GetWindowSize(window_, &points, &unused);
  if (points > 0 && s.width > 0) s.pixelsPerPoint = static_cast<float>(s.width) / static_cast<float>(points);
  return s;
}

void SdlWindow::SetIcon(const std::filesystem::path& icon) {
  if (icon.empty()) return;  // the program has none: the desktop shows its own
  const files::FileRead read = files::ReadOutsideFile(icon, kMaxIconFileBytes);
  if (!read.ok()) {
    Log::Warning("No window icon (" + icon.string() + "): it " + read.reason);
    return;
  }
  SDL_RWops* bytes = SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
  SDL_Surface* picture = bytes ? IMG_Load_RW(bytes, 1) : nullptr;
  if (!picture) {
    Log::Warning("No window icon (" + icon.string() + "): " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, picture);
  SDL_FreeSurface(picture);
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::ToggleFullscreen() {
  if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
}

void SdlWindow::OnWindowEvent(uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      application_.SetFocused(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      application_.SetFocused(true);
      break;
    default:
      break;
  }
}


void SdlWindow::ShowFrame() {
  if (presentObserver_) presentObserver_();
  SDL_RenderPresent(renderer_);
}

Vec2 SdlWindow::WindowToPixels(float x, float y) const {
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  const Screen s = drawableSize();
  return {x * static_cast<float>(s.width) / static_cast<float>(w), y * static_cast<float>(s.height) / static_cast<float>(h)};
}

void SdlWindow::BeginFrame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        OnWindowEvent(e.window.event);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const Screen s = drawableSize();
        const Vec2 p{e.tfinger.x * static_cast<float>(s.width), e.tfinger.y * static_cast<float>(s.height)};
        if (e.type == SDL_FINGERDOWN) input_.PointerDown(e.tfinger.fingerId, p);
        else if (e.type == SDL_FINGERMOTION) input_.PointerMove(e.tfinger.fingerId, p);
        else input_.PointerUp(e.tfinger.fingerId, p);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = true;
          input_.PointerDown(Input::kMousePointer, WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          input_.PointerUp(Input::kMousePointer, WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          const Vec2 p = WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          if (mouseDown_) input_.PointerMove(Input::kMousePointer, p);
          else input_.PointerHover(p);
        }
        break;
      case SDL_KEYDOWN:
      {
        if (e.key.keysym.sym == SDLK_F11) {
          if (!e.key.repeat) ToggleFullscreen();
          break;
        }
        const Key key = ToKey(e.key.keysym);
        // Held Backspace and Delete go on erasing, as in any text field.
        if (e.key.repeat && (key == Key::Backspace || key == Key::Delete)) input_.KeyUp(key);
        if (!e.key.repeat || key == Key::Backspace || key == Key::Delete) input_.KeyDown(key);
        break;
      }
      case SDL_KEYUP:
        input_.KeyUp(ToKey(e.key.keysym));
        // The chord ends with its letter, whichever key is let go first.
        if (e.key.keysym.sym == SDLK_v || e.key.keysym.sym == SDLK_INSERT) input_.KeyUp(Key::Paste);
        break;
      case SDL_TEXTINPUT:
        input_.TextInput(e.text.text);
        break;
      default:
        break;
    }
  }
  screen_ = drawableSize();
}

}  // namespace engine
