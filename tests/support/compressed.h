// Bodies compressed as clients send them, for the tests of the server's decoding.
#pragma once

#include <zlib.h>

#include <string>

namespace testing_support {

/// `text` deflated whole: windowBits 15 + 16 is gzip, 15 zlib, -15 raw deflate.
inline std::string Compressed(const std::string& text, int windowBits) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

inline std::string Gzip(const std::string& text) { return Compressed(text, 15 + 16); }

}  // namespace testing_support
