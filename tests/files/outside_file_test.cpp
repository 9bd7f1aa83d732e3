/*
 * Checks reading a whole file under a byte cap and reading just the head of one. Inputs are
 * written to a temporary directory, while /proc and /dev/zero stand in for files that misstate
 * their size or never end. A read hands back a status, a reason and the bytes, so the tests
 * compare the status on refusal and the content on success.
 */
#include "files/outside_file.h"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

using files::FileRead;
using files::ReadOutsideFile;
using files::ReadOutsideFileHead;

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(OutsideFileTest, ReadsARegularFileUpToItsCapAndRefusesOneByteMore) {
  testing_support::TempDir dir;
  // 5000 letters, a zero byte and "z" make 5002 bytes. The zero byte shows that content is not cut
  // short as a C string would be.
  Write(dir / "fits", std::string(5000, 'a') + '\0' + "z");
  const FileRead read = ReadOutsideFile(dir / "fits", 5002);
  ASSERT_TRUE(read.ok()) << read.reason;
  EXPECT_EQ(read.bytes.size(), 5002u);
  EXPECT_EQ(read.bytes.back(), 'z');

  // One byte short of the file's length gives a refusal with no bytes, not a shortened result.
  const FileRead over = ReadOutsideFile(dir / "fits", 5001);
  EXPECT_EQ(over.status, FileRead::Status::TooLarge);
  EXPECT_TRUE(over.bytes.empty());
  EXPECT_EQ(ReadOutsideFile(dir / "fits", 4u << 10).reason, "is larger than 4 KiB");

  // The cap is inclusive, so a cap of 0 still accepts an empty file.
  Write(dir / "empty", "");
  EXPECT_TRUE(ReadOutsideFile(dir / "empty", 0).ok());
}

TEST(OutsideFileTest, OnlyRegularFilesAreReadAndNothingWaits) {
  testing_support::TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder");
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  const struct {
    std::filesystem::path file;
    FileRead::Status status;
  } cases[] = {
      {dir / "fifo", FileRead::Status::NotAFile},    // no writer: a blocking open would hang
      {dir / "folder", FileRead::Status::NotAFile},
      {dir / "zero", FileRead::Status::NotAFile},    // an endless device behind a link
      {dir / "absent", FileRead::Status::Missing},
      {dir / "absent" / "below", FileRead::Status::Missing},
  };
  for (const auto& c : cases) {
    const FileRead read = ReadOutsideFile(c.file, 1u << 20);
    EXPECT_EQ(read.status, c.status) << c.file << ": " << read.reason;
    EXPECT_FALSE(read.reason.empty()) << c.file;
  }
  EXPECT_EQ(ReadOutsideFile(dir / "folder", 1).reason, "is a directory, not a file");
}

TEST(OutsideFileTest, AFileThatTellsNoSizeIsStillHeldToTheCap) {
  // /proc's files say they are empty and are not.
  const FileRead whole = ReadOutsideFile("/proc/self/maps", 64u << 20);
  ASSERT_TRUE(whole.ok()) << whole.reason;
  EXPECT_GT(whole.bytes.size(), 100u);
  // The size the file reports would pass a cap of 16, so the refusal has to come from counting
  // what is really read.
  EXPECT_EQ(ReadOutsideFile("/proc/self/maps", 16).status, FileRead::Status::TooLarge);
}

TEST(OutsideFileTest, AHeadIsTheFirstBytesOfAFileOfAnySize) {
  testing_support::TempDir dir;
  Write(dir / "long", "0123456789");
  EXPECT_EQ(ReadOutsideFileHead(dir / "long", 4).bytes, "0123");
  // Asking for more than the file holds yields its 10 bytes and is no error.
  EXPECT_EQ(ReadOutsideFileHead(dir / "long", 100).bytes, "0123456789");
  EXPECT_EQ(ReadOutsideFileHead("/dev/zero", 4).status, FileRead::Status::NotAFile);
}

}  // namespace
