/*
 * Packs a replay into one binary file and unpacks it again, refusing malformed input with a
 * reason. Going out, EncodeBody lays the fields end to end through a Writer, then EncodeReplay
 * compresses them with zlib and puts a 26-byte header in front. Coming in, DecodeReplay checks the
 * header and CRC before it unpacks, and DecodeBody then reads the fields through a Reader,
 * checking ranges as it goes. The body carries no field tags, so both body functions must keep the
 * same fields in the same order, and a change of layout needs a new format version.
 */
#include "replay_format/replay.h"

#include <zlib.h>

#include <cmath>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'L', 'C', 'R', 'P'};
// magic, format version (2), content version (8), body sizes (4 + 4), CRC-32 (4)
constexpr size_t kHeaderBytes = 4 + 2 + 8 + 4 + 4 + 4;
// The CRC is the header's last field, at bytes 22 to 25 of 26.
constexpr size_t kCrcOffset = kHeaderBytes - 4;

// Appends values to a byte string in a layout that does not depend on the machine: fixed-width
// numbers go lowest byte first, and floats go as their bit patterns.
class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void Fixed(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02 in
  // hex, and anything below 128 takes one byte.
  void Var(uint64_t v) {
    while (v >= 0x80) {
      U8(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    U8(static_cast<uint8_t>(v));
  }
  // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3. A plain cast of -1 would take ten bytes.
  void SignedVar(int64_t v) { Var((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Fixed(bits, 4);
  }
  void F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Fixed(bits, 8);
  }
  void Text(std::string_view s) {
    Var(s.size());
    out_.append(s);
  }
  std::string& out() { return out_; }

 private:
  std::string out_;
};

// Reads back what Writer wrote. A failure sticks: ok() stays false, and the later reads give zeros
// or empty text, so a caller may read several fields and check once, but must check before it
// relies on a value for which zero is valid.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool ok() const { return ok_; }
  bool done() const { return pos_ == in_.size(); }
  uint8_t U8() {
    if (pos_ >= in_.size()) return Fail();
    return static_cast<uint8_t>(in_[pos_++]);
  }
  uint64_t Fixed(int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(U8()) << (8 * i);
    return v;
  }
  // Takes at most ten bytes (shifts 0 to 63); a tenth that still asks for more is a failure. At
  // the end of the input U8 gives 0, which has no top bit, so the loop ends there.
  uint64_t Var() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = U8();
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    return Fail();
  }
  int64_t SignedVar() {
    const uint64_t v = Var();
    // Undoes the fold: 3 has its low bit set, so 1 ^ -1 gives -2.
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  float F32() {
    const auto bits = static_cast<uint32_t>(Fixed(4));
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  double F64() {
    const uint64_t bits = Fixed(8);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  std::string Text(size_t max) {
    const uint64_t n = Var();
    // The length is checked against both the cap and the bytes left before any text is copied.
    // pos_ never passes the size, so the subtraction cannot wrap.
    if (n > max || n > in_.size() - pos_) return Fail(), std::string();
    std::string s(in_.substr(pos_, n));
    pos_ += n;
    return s;
  }

 private:
  // Moving to the end is what makes the failure stick, since U8 then finds nothing more to read.
  // The 0 returned serves as the value of the failed read.
  uint8_t Fail() {
    ok_ = false;
    pos_ = in_.size();
    return 0;
  }
  std::string_view in_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Passing an earlier result as `crc` continues it, so two pieces give the same sum as their
// concatenation.
uint32_t Crc(std::string_view bytes, uint32_t crc = 0) {
  return static_cast<uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

/// The CRC of the header (its CRC field read as zero) and the body.
uint32_t FileCrc(std::string_view file) {
  // A copy, so that the CRC field can be zeroed while `file` stays as it is. The file must hold at
  // least a whole header; both callers see to that first.
  std::string header(file.substr(0, kHeaderBytes));
  std::memset(header.data() + kCrcOffset, 0, 4);
  return Crc(file.substr(kHeaderBytes), Crc(header));
}

ReplayRefusal Refuse(ReplayError error, std::string reason) {
  return {error, std::string(ReplayErrorName(error)) + ": " + std::move(reason)};
}

// These numbers are stored in the file, so they must not be reassigned.
enum class PrefType : uint8_t { Int = 0, Float = 1 };

// Writes the layout of the newest format only; DecodeBody alone knows the older one.
std::string EncodeBody(const Replay& r) {
  Writer w;
  w.U8(static_cast<uint8_t>(r.start));
  w.Fixed(r.seed, 8);
  w.Var(r.owners.size());
  for (const std::string& owner : r.owners) w.Text(owner);
  w.Fixed(r.seedDrawn, 8);
  w.F32(r.hero.position.x);
  w.F32(r.hero.position.y);
  w.F32(r.hero.position.z);
  // Bit 0 is up and bit 1 is right, so a hero facing both ways is stored as 3.
  w.U8(static_cast<uint8_t>((r.hero.isUp ? 1 : 0) | (r.hero.isRight ? 2 : 0)));
  w.U8(static_cast<uint8_t>(r.hero.state));
  w.Var(static_cast<uint64_t>(r.width));
  w.Var(static_cast<uint64_t>(r.height));
  w.SignedVar(r.score);
  w.SignedVar(r.games);
  // The count comes before the entries, so the string preferences, which are left out below, must
  // be left out of it too. Otherwise the reader would take frame data for preferences.
  size_t prefs = 0;
  for (const auto& [key, value] : r.prefs) prefs += std::holds_alternative<std::string>(value) ? 0 : 1;
  w.Var(prefs);
  for (const auto& [key, value] : r.prefs) {
    if (const int* i = std::get_if<int>(&value)) {
      w.Text(key);
      w.U8(static_cast<uint8_t>(PrefType::Int));
      w.SignedVar(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      w.Text(key);
      w.U8(static_cast<uint8_t>(PrefType::Float));
      w.F32(*f);
    }
  }
  w.Var(r.frames.size());
  for (const ReplayFrame& frame : r.frames) {
    w.F32(frame.frameTime);
    w.Var(frame.events.size());
    for (const ReplayEvent& e : frame.events) {
      w.U8(static_cast<uint8_t>(e.kind));
      w.SignedVar(e.pointer);
      w.F64(e.x);
      w.F64(e.y);
      w.Var(static_cast<uint64_t>(e.key));
      w.Text(e.text);
    }
  }
  // out() returns a reference, so without the move the whole body would be copied.
  return std::move(w.out());
}

/// An owner digest as the backend makes them: 64 lowercase hex digits.
bool IsOwnerDigest(std::string_view owner) {
  return owner.size() == 64 &&
         owner.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Reads the fields in EncodeBody's order and stops at the first that is out of bounds. Counts are
// compared with the limits before anything is sized by them, and wide integers before they are
// narrowed.
std::variant<Replay, ReplayRefusal> DecodeBody(std::string_view body, uint16_t format, uint64_t contentVersion,
                                               const ReplayLimits& limits) {
  Reader r(body);
  Replay replay;
  replay.contentVersion = contentVersion;
  const auto corrupted = [](std::string what) { return Refuse(ReplayError::Corrupted, std::move(what)); };
  const uint8_t start = r.U8();
  // ok() has to be asked here, because a failed read gives 0, which is a valid start.
  if (!r.ok() || start > static_cast<uint8_t>(ReplayStart::Game)) return corrupted("it starts neither a run nor a game");
  replay.start = static_cast<ReplayStart>(start);
  // Format 2 has no separate drawn seed, so it takes the game's seed; format 3 overwrites it
  // below.
  replay.seed = replay.seedDrawn = r.Fixed(8);
  if (format >= 3) {
    const uint64_t owners = r.Var();
    if (!r.ok() || owners > limits.maxGames) return corrupted("too many games' owners");
    for (uint64_t i = 0; i < owners; ++i) {
      std::string owner = r.Text(64);
      // Empty is allowed and means nobody's game; otherwise the text must be a full digest of 64
      // digits.
      if (!r.ok() || !(owner.empty() || IsOwnerDigest(owner))) return corrupted("a game's owner is not a digest");
      replay.owners.push_back(std::move(owner));
    }
    replay.seedDrawn = r.Fixed(8);
  }
  ReplayHero& hero = replay.hero;
  // Braces evaluate their elements from left to right, so x, y and z are read in file order.
  // Function arguments would not promise that.
  hero.position = {r.F32(), r.F32(), r.F32()};
  const uint8_t bearing = r.U8(), state = r.U8();
  if (!r.ok() || bearing > 3 || state > 2 || !std::isfinite(hero.position.x) || !std::isfinite(hero.position.y) ||
      !std::isfinite(hero.position.z) || std::fabs(hero.position.x) > 1e4f || std::fabs(hero.position.y) > 1e4f ||
      std::fabs(hero.position.z) > 1e4f)
    return corrupted("the hero's start is out of range");
  hero.isUp = bearing & 1;
  hero.isRight = bearing & 2;
  hero.state = state;
  const uint64_t width = r.Var(), height = r.Var();
  if (!r.ok() || width == 0 || height == 0 || width > 16384 || height > 16384)
    return corrupted("the screen size is out of range");
  replay.width = static_cast<int>(width);
  replay.height = static_cast<int>(height);
  const int64_t score = r.SignedVar(), games = r.SignedVar();
  // Compared as 64-bit values, since a cast to 32 bits first would wrap a large number into range.
  if (!r.ok() || score < INT32_MIN || score > INT32_MAX || games < 0 || games > INT32_MAX)
    return corrupted("the claimed score is out of range");
  replay.score = static_cast<int32_t>(score);
  replay.games = static_cast<int32_t>(games);
  const uint64_t prefs = r.Var();
  if (!r.ok() || prefs > limits.maxPrefs) return corrupted("too many preferences");
  for (uint64_t i = 0; i < prefs; ++i) {
    // If a key occurs twice, the later value replaces the earlier.
    std::string key = r.Text(256);
    const auto type = static_cast<PrefType>(r.U8());
    if (type == PrefType::Int) {
      const int64_t v = r.SignedVar();
      if (v < INT32_MIN || v > INT32_MAX) return corrupted("a preference is out of range");
      replay.prefs[key] = static_cast<int>(v);
    } else if (type == PrefType::Float) {
      replay.prefs[key] = r.F32();
    } else {
      return corrupted("a preference has an unknown type");
    }
    // Asked once per entry, which also keeps a short file from running through the rest of a large
    // claimed count.
    if (!r.ok()) return corrupted("the preferences end early");
  }
  const uint64_t frames = r.Var();
  if (!r.ok()) return corrupted("the frame count is missing");
  // A readable count over the limit is refused as too long, not as corrupted, and before the
  // resize allocates for it.
  if (frames > limits.maxFrames)
    return Refuse(ReplayError::TooLong, std::to_string(frames) + " frames, more than a game can last");
  replay.frames.resize(frames);
  double seconds = 0;
  for (ReplayFrame& frame : replay.frames) {
    frame.frameTime = r.F32();
    // Written as a negated range so that NaN, which fails both comparisons, is refused. A failed
    // read gives 0 and is refused here as well.
    if (!(frame.frameTime > 0 && frame.frameTime <= 1)) return corrupted("a frame time is out of range");
    seconds += frame.frameTime;
    // Checked at each frame, so decoding stops as soon as the sum passes the limit: with the
    // default 480 s and frames of one second, at the 481st.
    if (seconds > limits.maxSeconds)
      return Refuse(ReplayError::TooLong, "more than " + std::to_string(static_cast<int>(limits.maxSeconds)) +
                                              " s, longer than a game can last");
    const uint64_t events = r.Var();
    if (!r.ok() || events > limits.maxEventsPerFrame) return corrupted("a frame has too many events");
    frame.events.resize(events);
    for (ReplayEvent& e : frame.events) {
      const uint8_t kind = r.U8();
      if (kind > static_cast<uint8_t>(engine::InputEvent::Kind::Text)) return corrupted("an event of unknown kind");
      e.kind = static_cast<engine::InputEvent::Kind>(kind);
      e.pointer = r.SignedVar();
      e.x = r.F64();
      e.y = r.F64();
      // Positions are fractions of the screen, so a pointer may lie outside it, but by no more
      // than four widths or heights from the origin.
      if (!std::isfinite(e.x) || !std::isfinite(e.y) || std::fabs(e.x) > 4 || std::fabs(e.y) > 4)
        return corrupted("an event lies far outside the screen");
      const uint64_t key = r.Var();
      if (key >= static_cast<uint64_t>(engine::Key::Count)) return corrupted("an event names an unknown key");
      e.key = static_cast<engine::Key>(key);
      e.text = r.Text(64);
      if (!r.ok()) return corrupted("the frames end early");
    }
  }
  // Bytes left over are refused too. After a failed read done() is also true, so ok() must be
  // asked beside it.
  if (!r.ok() || !r.done()) return corrupted("the body does not end where its frames do");
  return replay;
}

}  // namespace

// Adds up in double, as DecodeBody does against maxSeconds, to lose less over many short frames.
double Replay::Seconds() const {
  double s = 0;
  for (const ReplayFrame& f : frames) s += f.frameTime;
  return s;
}

const char* ReplayErrorName(ReplayError error) {
  switch (error) {
    case ReplayError::Truncated: return "truncated";
    case ReplayError::NotAReplay: return "not a replay";
    case ReplayError::WrongFormatVersion: return "wrong format version";
    case ReplayError::TooLarge: return "too large";
    case ReplayError::ChecksumMismatch: return "checksum mismatch";
    case ReplayError::Corrupted: return "corrupted";
    case ReplayError::TooLong: return "too long";
  }
  // Reached only by a value that is none of the enumerators.
  return "refused";
}

std::string EncodeReplay(const Replay& replay) {
  const std::string body = EncodeBody(replay);
  // Room for the worst case; compress2 then replaces it with the size really used, and the string
  // is cut to that.
  uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(body.data()),
            static_cast<uLong>(body.size()), Z_BEST_COMPRESSION);
  packed.resize(packedSize);
  Writer w;
  w.out().append(kMagic, 4);
  w.Fixed(Replay::kFormatVersion, 2);
  w.Fixed(replay.contentVersion, 8);
  w.Fixed(packed.size(), 4);
  w.Fixed(body.size(), 4);
  // Holds the CRC's place. FileCrc reads these four bytes as zero, and the sum is written over
  // them below, lowest byte first as Fixed would.
  w.Fixed(0, 4);
  std::string file = std::move(w.out()) + packed;
  const uint32_t crc = FileCrc(file);
  for (int i = 0; i < 4; ++i) file[kCrcOffset + i] = static_cast<char>(crc >> (8 * i));
  return file;
}

// 256 MiB of file, 1 GiB of body and 33,554,432 frames. With a frame at most a second long, the
// frame cap is met before the time cap. maxPrefs keeps its default.
ReplayLimits LocalReplayLimits() {
  ReplayLimits limits;
  limits.maxFileBytes = 256u << 20;
  limits.maxBodyBytes = 1u << 30;
  limits.maxFrames = 1u << 25;
  limits.maxSeconds = static_cast<double>(limits.maxFrames);  // a frame lasts at most a second
  limits.maxGames = limits.maxFrames / 64;                     // a game lasts far more frames
  // A window's stalled frame takes every event that queued meanwhile.
  limits.maxEventsPerFrame = 1u << 16;
  return limits;
}

std::variant<uint64_t, ReplayRefusal> PeekReplayContentVersion(std::string_view bytes) {
  // The magic comes first, so a 10-byte file of another kind is not a replay rather than a
  // truncated one. Below four bytes there is no telling, and it counts as truncated.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) != 0)
    return Refuse(ReplayError::NotAReplay, "it does not begin as a replay does");
  if (bytes.size() < kHeaderBytes)
    return Refuse(ReplayError::Truncated, "the header ends after " + std::to_string(bytes.size()) + " bytes");
  // Skips the magic (4 bytes) and the format version (2).
  Reader r(bytes.substr(6, 8));
  return r.Fixed(8);
}

// The checks run from cheap to costly, and each relies on those before it: the header must be
// whole before its fields are read, and the sizes must hold before memory is taken for the body.
std::variant<Replay, ReplayRefusal> DecodeReplay(std::string_view bytes, const ReplayLimits& limits) {
  if (bytes.size() > limits.maxFileBytes)
    return Refuse(ReplayError::TooLarge, std::to_string(bytes.size()) + " bytes, over the cap of " +
                                             std::to_string(limits.maxFileBytes));
  auto peeked = PeekReplayContentVersion(bytes);
  if (auto* refusal = std::get_if<ReplayRefusal>(&peeked)) return *refusal;
  Reader header(bytes.substr(0, kHeaderBytes));
  header.Fixed(4);
  const auto format = static_cast<uint16_t>(header.Fixed(2));
  const uint64_t contentVersion = header.Fixed(8);
  const uint64_t packedSize = header.Fixed(4), bodySize = header.Fixed(4);
  const auto crc = static_cast<uint32_t>(header.Fixed(4));
  if (format < Replay::kOldestFormatVersion || format > Replay::kFormatVersion)
    return Refuse(ReplayError::WrongFormatVersion, "format " + std::to_string(format) + ", this game reads " +
                                                       std::to_string(Replay::kOldestFormatVersion) + " to " +
                                                       std::to_string(Replay::kFormatVersion));
  // The header is known to be whole by now, so this subtraction cannot wrap.
  if (bytes.size() - kHeaderBytes < packedSize)
    return Refuse(ReplayError::Truncated, "the body ends after " + std::to_string(bytes.size() - kHeaderBytes) +
                                              " of " + std::to_string(packedSize) + " bytes");
  if (bytes.size() - kHeaderBytes > packedSize)
    return Refuse(ReplayError::Corrupted, "bytes follow the end of the body");
  // The size is the file's own claim, so it is bounded before `body` is allocated from it.
  if (bodySize > limits.maxBodyBytes)
    return Refuse(ReplayError::TooLarge, "its body unpacks to " + std::to_string(bodySize) + " bytes");
  if (FileCrc(bytes) != crc) return Refuse(ReplayError::ChecksumMismatch, "the file was changed after it was written");
  std::string body(bodySize, '\0');
  uLongf unpacked = static_cast<uLongf>(bodySize);
  const int z = uncompress(reinterpret_cast<Bytef*>(body.data()), &unpacked,
                           reinterpret_cast<const Bytef*>(bytes.data() + kHeaderBytes), static_cast<uLong>(packedSize));
  // zlib reports an error if the data needs more room than claimed; the second test catches data
  // that yields less.
  if (z != Z_OK || unpacked != bodySize) return Refuse(ReplayError::Corrupted, "the body does not unpack");
  return DecodeBody(body, format, contentVersion, limits);
}
