/*
 * Turns a file: link into a local path, reads that file within the transfer's cap and packs the
 * outcome as a transport result. Failures come back as results with status 0 and a message, so the
 * transports deliver them like any other answer.
 */
#include "engine/io/file_links.h"

#include <algorithm>
#include <cctype>

#include "files/outside_file.h"

namespace engine {
namespace {

constexpr size_t kSchemeLength = 7;  // "file://"

// Only `text` is lowered before comparing, so `prefix` must be in lower case.
bool StartsWithNoCase(const std::string& text, size_t at, const std::string& prefix) {
  if (text.size() < at + prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Needs a hex digit, which the caller checks first: 'F' gives 'f' - 'a' + 10 = 15.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

}  // namespace

bool IsFileLink(const std::string& url) { return StartsWithNoCase(url, 0, "file://"); }

WebTransferResult ReadFileLink(const WebTransfer& transfer, const WebRequestLimits& limits) {
  const std::string& url = transfer.url;
  size_t start = kSchemeLength;
  // Skips the nine letters of "localhost" but keeps the slash, which starts the absolute path. Any
  // other host fails the next check.
  if (StartsWithNoCase(url, start, "localhost/")) start += 9;
  if (start >= url.size() || url[start] != '/')
    return {transfer.id, "a file link names a file of this machine ('" + url + "')", 0, {}, {}};
  std::string path;
  for (size_t i = start; i < url.size(); ++i) {
    // An incomplete or non-hex escape is kept literally; "%41" gives 4 * 16 + 1 = 65, the letter
    // A.
    if (url[i] == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
      path.push_back(static_cast<char>(HexValue(url[i + 1]) * 16 + HexValue(url[i + 2])));
      i += 2;
    } else {
      path.push_back(url[i]);
    }
  }
  files::FileRead read = files::ReadOutsideFile(path, transfer.cap);
  if (read.status == files::FileRead::Status::TooLarge)
    return {transfer.id, "the response is larger than " + std::to_string(transfer.cap) + " bytes", 0, {}, {}};
  if (!read.ok()) return {transfer.id, "cannot read '" + path + "' (it " + read.reason + ")", 0, {}, {}};
  return AnsweredTransfer(transfer, 200, std::move(read.bytes), limits);
}

}  // namespace engine
