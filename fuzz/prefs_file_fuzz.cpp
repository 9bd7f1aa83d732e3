// The player's store file as a damaged disk, an editor or a crash may leave
// it: a database file of any bytes, with or without a journal beside it. The
// input is a 4-byte little-endian journal length (0: no journal), the
// journal's bytes, then the database's. Whenever the store opens on disk, a
// value written reads back after reopening; every copy moved aside holds
// exactly the bytes that were there.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/io/sqlite_prefs.h"
#include "fuzz/fuzz_check.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Directory() {
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "lanecutter-fuzz-prefs-file-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    return fs::path(pattern);
  }();
  return dir;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  if (size < 4) return 0;
  uint32_t journalSize = 0;
  std::memcpy(&journalSize, data, 4);  // little-endian on every machine the fuzzer runs on
  data += 4;
  size -= 4;
  if (journalSize > size) journalSize = static_cast<uint32_t>(size);
  const fs::path file = Directory() / engine::SqlitePrefs::kFileName;
  const std::string journal = file.string() + "-journal";
  Put(file, data + journalSize, size - journalSize);
  if (journalSize > 0) Put(journal, data, journalSize);
  const std::string dbBefore = Bytes(file);
  const std::string journalBefore = journalSize > 0 ? Bytes(journal) : std::string();

  bool onDisk = false;
  int written = 0;
  {
    engine::Log::Capture capture;
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(Directory());
    onDisk = capture.Count(engine::LogLevel::Error, "kept in memory") == 0;
    if (onDisk) {
      written = prefs.GetInt("FuzzProbe", 0) == 41 ? 42 : 41;  // a change whatever the file held
      prefs.SetInt("FuzzProbe", written);
      FUZZ_CHECK(!prefs.writeFailed());
    }
  }
  int asides = 0;
  for (const auto& entry : fs::directory_iterator(Directory())) {
    const std::string name = entry.path().filename().string();
    if (!StartsWith(name, "prefs.db.damaged-")) continue;
    ++asides;
    const bool isJournal = name.size() > 8 && name.compare(name.size() - 8, 8, "-journal") == 0;
    FUZZ_CHECK(Bytes(entry.path()) == (isJournal ? journalBefore : dbBefore));
  }
  if (onDisk) {
    engine::Log::Capture capture;
    engine::PreferenceStore again = engine::SqlitePrefs::Open(Directory());
    FUZZ_CHECK(capture.Count(engine::LogLevel::Error) == 0);
    FUZZ_CHECK(again.GetInt("FuzzProbe", 0) == written);
  }
  int remaining = 0;
  for (const auto& entry : fs::directory_iterator(Directory())) {
    remaining += StartsWith(entry.path().filename().string(), "prefs.db.damaged-");
    fs::remove(entry.path());
  }
  FUZZ_CHECK(remaining == asides);  // the second opening moved nothing aside
  return 0;
}
