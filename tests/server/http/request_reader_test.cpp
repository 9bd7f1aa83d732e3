// The request reader on its own: the same request comes out whether its
// bytes arrive at once or one by one, bodies come out decoded and framed by
// one Content-Length, and each malformed or oversized request is refused
// with its status as soon as it shows.
#include "server/http/request_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/compressed.h"

namespace {

using server::RequestReader;
using testing_support::Compressed;
using testing_support::Gzip;

// Small enough that over-limit sizes can be written out by hand: 1001, the chunk size 3e9 (1001 in
// hex), and 1f4 plus 1f5 (500 + 501 = 1001) are all one byte too many.
constexpr size_t kLimit = 1000;


/// Feeds `bytes` all at once or one at a time; the state at the end.
RequestReader::State Read(RequestReader& reader, std::string& bytes, bool oneByOne) {
  // Feed takes what it uses off the front of the string, so `bytes` is left holding what follows
  // the request.
  if (!oneByOne) return reader.Feed(bytes);
  // Bytes handed over but not yet taken by the reader stay here between calls, since Feed shortens
  // the string it is given.
  std::string input;
  RequestReader::State state = RequestReader::State::Incomplete;
  for (size_t i = 0; i < bytes.size() && state == RequestReader::State::Incomplete; ++i) {
    input += bytes[i];
    state = reader.Feed(input);
    // The bytes not yet fed go back on the end, so both ways of feeding leave the same remainder.
    // In the pipelined case the request completes at its blank line and "GET /next" is what is put
    // back.
    if (state != RequestReader::State::Incomplete) input += bytes.substr(i + 1);
  }
  bytes = input;
  return state;
}

TEST(RequestReaderTest, BodiesComeOutDecodedAndFramedAlikeHoweverTheyArrive) {
  const std::string body = R"({"deviceId": "device-0000000001"})";
  // The form the body cases must come out in: the decoded body under a single Content-Length, with
  // Transfer-Encoding, Content-Encoding, Expect, chunk extensions and trailers gone. The body is
  // 33 bytes, so the chunked case splits it into 5 and 28, the latter written 1C to cover
  // upper-case hex digits.
  const std::string framed = "POST /v1/auth/device HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" + body;
  const std::string post = "POST /v1/auth/device HTTP/1.1\r\nHost: x\r\n";
  const struct {
    const char* what;
    std::string bytes, request, left;
  } cases[] = {
      {"sized", post + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body, framed, ""},
      {"chunked, with extensions and trailers",
       post + "Transfer-Encoding: Chunked\r\n\r\n5;name=v\r\n" + body.substr(0, 5) + "\r\n" +
           [&] { char size[8]; std::snprintf(size, sizeof size, "%zX", body.size() - 5); return std::string(size); }() +
           "\r\n" + body.substr(5) + "\r\n0\r\nChecksum: 1\r\n\r\n",
       framed, ""},
      {"gzip", post + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(Gzip(body).size()) + "\r\n\r\n" +
                   Gzip(body),
       framed, ""},
      {"deflate, chunked",
       post + "Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n\r\n" + [&] {
         // The chunk size counts the compressed bytes, not the body's 33: chunk framing has to be
         // undone before the content is decompressed.
         const std::string z = Compressed(body, 15);
         char size[8];
         std::snprintf(size, sizeof size, "%zx", z.size());
         return std::string(size) + "\r\n" + z + "\r\n0\r\n\r\n";
       }(),
       framed, ""},
      {"expecting 100-continue", post + "Expect: 100-continue\r\nContent-Length: " + std::to_string(body.size()) +
                                     "\r\n\r\n" + body,
       framed, ""},
      {"no body, then a pipelined request", "\r\nGET /v1/health HTTP/1.1\r\nHost: x\r\n\r\nGET /next",
       "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n", "GET /next"},
  };
  for (const auto& c : cases)
    for (const bool oneByOne : {false, true}) {
      // A fresh reader and a fresh copy of the bytes for both passes, because a reader keeps its
      // state and Read uses up its input.
      RequestReader reader(kLimit);
      std::string bytes = c.bytes;
      ASSERT_EQ(Read(reader, bytes, oneByOne), RequestReader::State::Complete) << c.what << " " << reader.refusalReason();
      EXPECT_EQ(reader.request(), c.request) << c.what << (oneByOne ? ", byte by byte" : "");
      // Nothing past the end of the request may be swallowed, or the next request on a kept-alive
      // connection would lose its beginning.
      EXPECT_EQ(bytes, c.left) << c.what;
    }
}

TEST(RequestReaderTest, AClientExpectingContinueIsToldOnceWhenItsHeadIsIn) {
  RequestReader reader(kLimit);
  std::string bytes = "POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n";
  // Incomplete because the two body bytes are still to come, yet the head is in, which is when the
  // client has to be told to go on.
  EXPECT_EQ(reader.Feed(bytes), RequestReader::State::Incomplete);
  EXPECT_TRUE(reader.TakeContinue());
  // Asking clears the flag, so a caller that asks after every Feed sends the interim answer a
  // single time.
  EXPECT_FALSE(reader.TakeContinue());
  // The head is not sent again: the reader has kept it, and the two body bytes alone complete the
  // request.
  bytes = "{}";
  EXPECT_EQ(reader.Feed(bytes), RequestReader::State::Complete);
}

TEST(RequestReaderTest, EachBadRequestIsRefusedAsSoonAsItShows) {
  const std::string post = "POST / HTTP/1.1\r\n";
  const std::string bomb = Gzip(std::string(100 * kLimit, 'a'));  // well under the limit as sent
  // If the compressed form were over the limit, Content-Length alone would get it refused with the
  // same 413, and the inflating case would prove nothing about decompression.
  ASSERT_LT(bomb.size(), kLimit);
  // Inputs that stop at a head or a chunk size line must be refused without waiting for data. The
  // 23-digit Content-Length does not fit in 64 bits but must still count as too large (413), not
  // as malformed (400). The body cut short does deliver its 10 promised bytes, so it is the
  // unfinished gzip stream that gets it refused.
  const struct {
    const char* what;
    std::string bytes;
    int status;
  } cases[] = {
      {"two Content-Lengths", post + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}", 400},
      {"Content-Length and chunked", post + "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
      {"Content-Length not a number", post + "Content-Length: 2, 2\r\n\r\n{}", 400},
      {"a header without a colon", post + "Host x\r\n\r\n", 400},
      {"a folded header", post + "Host: x\r\n y\r\n\r\n", 400},
      {"another transfer coding", post + "Transfer-Encoding: gzip, chunked\r\n\r\n", 400},
      {"another content coding", post + "Content-Encoding: br\r\nContent-Length: 1\r\n\r\nx", 415},
      {"a head too large", post + "X: " + std::string(server::kMaxHeadBytes, 'x'), 431},
      {"Content-Length over the limit, before any body", post + "Content-Length: 1001\r\n\r\n", 413},
      {"Content-Length far over", post + "Content-Length: 99999999999999999999999\r\n\r\n", 413},
      {"a chunk over the limit, before its data", post + "Transfer-Encoding: chunked\r\n\r\n3e9\r\n", 413},
      {"chunks adding up over the limit",
       post + "Transfer-Encoding: chunked\r\n\r\n1f4\r\n" + std::string(500, 'a') + "\r\n1f5\r\n" + std::string(501, 'a'),
       413},
      {"a chunk size not a number", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
      {"a chunk longer than its size", post + "Transfer-Encoding: chunked\r\n\r\n1\r\nab\r\n", 400},
      {"a chunk size line without end", post + "Transfer-Encoding: chunked\r\n\r\n1" + std::string(2000, ';'), 400},
      {"inflating over the limit",
       post + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(bomb.size()) + "\r\n\r\n" + bomb, 413},
      {"a damaged compressed body", post + "Content-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd", 400},
      {"a compressed body cut short",
       post + "Content-Encoding: gzip\r\nContent-Length: 10\r\n\r\n" + Gzip("{}").substr(0, 10), 400},
  };
  for (const auto& c : cases) {
    RequestReader reader(kLimit);
    std::string bytes = c.bytes;
    // Fed byte by byte, so the reader has to recognise the fault from a partial request, and Read
    // stops at the first byte that settles it.
    EXPECT_EQ(Read(reader, bytes, true), RequestReader::State::Refused) << c.what;
    EXPECT_EQ(reader.refusalStatus(), c.status) << c.what << ": " << reader.refusalReason();
  }
}

}  // namespace
