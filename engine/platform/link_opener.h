// Opening a link in the desktop's browser (or the phone's store). Links come
// from settings and remote lists, so they are checked first: only well-formed
// http and https links are opened; anything else is refused with one log
// line. Backends only launch what passed the check.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Empty when `url` is an http or https link that may be opened, otherwise
/// the reason it may not.
std::string LinkRefusal(std::string_view url);

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  /// Opens the link if it passes the check; false (with a log line) otherwise.
  bool OpenURL(std::string_view url);

  /// The links opened (or recorded) so far, in order; a run's report lists them.
  const std::vector<std::string>& opened() const { return opened_; }
  void Clear() { opened_.clear(); }

 protected:
  /// Hands a checked link to the platform; false with a log line on failure.
  virtual bool Launch(const std::string& url) = 0;

 private:
  std::vector<std::string> opened_;
};

/// Keeps the links instead of opening them: headless runs and tests.
class RecordingLinkOpener : public LinkOpener {
 protected:
  bool Launch(const std::string&) override { return true; }
};

}  // namespace engine
