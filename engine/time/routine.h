// Routines: C++20 coroutines started on a behaviour, resumed by the frame
// loop. A routine is a member function returning Routine that awaits:
//
//   co_await engine::Seconds(1);            // scaled time
//   co_await engine::RealSeconds(0.5f);     // unscaled time
//   co_await engine::NextFrame();
//   co_await engine::EndOfFrame();
//   co_await engine::Until([&] { return done; });  // tested once per frame
//   co_await OtherRoutine();                // runs it to its end
//
// Stopping a routine (or switching its behaviour's object off) destroys its
// frame; a routine that stops itself keeps running until its next wait.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/coroutine.h"

namespace engine {

class RoutineRunner;
struct RoutineRecord;

class Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from a per-thread stock of freed ones (routine_frames.cpp),
    // so routines started again and again in play allocate nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Gives the coroutine frame to the runner.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_;
};

/// Names one running routine, to stop it alone.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

namespace detail {
/// Sets what the suspending routine waits for.
void SetWait(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> predicate = {});
}  // namespace detail

struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

struct RealSeconds {
  float seconds;
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

/// Waits until the predicate holds; it is tested now and then once per frame.
struct Until {
  std::function<bool()> predicate;
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Until, 0, predicate); }
  void await_resume() const noexcept {}
};

}  // namespace engine
