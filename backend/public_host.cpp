/*
 * Decides from its spelling alone whether a host is a public one; no name is looked up. A
 * bracketed host is parsed as IPv6, a host whose last label reads as a number is parsed as IPv4,
 * and other hosts are treated as names. Both address forms end in tables of reserved ranges, and
 * an IPv4 address mapped into IPv6 is judged by the IPv4 table.
 */
#include "backend/public_host.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

namespace backend {
namespace {

/// One part of a numeric IPv4 host: decimal, octal after a leading 0, hex
/// after 0x.
std::optional<uint64_t> NumberPart(std::string_view part) {
  if (part.empty()) return std::nullopt;
  int base = 10;
  // "0x7f" reads as 127 and "010" as 8, while a single "0" stays decimal. "08" is refused because
  // 8 is not an octal digit.
  if (part.size() > 1 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) base = 16, part.remove_prefix(2);
  else if (part.size() > 1 && part[0] == '0') base = 8, part.remove_prefix(1);
  if (part.empty() && base == 16) return 0;  // "0x" alone reads as zero
  uint64_t value = 0;
  for (char c : part) {
    // 99 is above every base, so any other character fails the check below. The casts matter
    // because these functions are undefined for negative char values.
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : 99;
    if (digit >= base) return std::nullopt;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    // Checking after each digit keeps the value within 32 bits before the next multiplication, so
    // the 64-bit arithmetic cannot overflow.
    if (value > 0xffffffffu) return std::nullopt;
  }
  return value;
}

/// The address a resolver reads from a numeric host of one to four parts
/// ("a.b.c.d", "a.b.cd", "a.bcd", "abcd"), or nothing.
std::optional<uint32_t> ReadIpv4(std::string_view host) {
  std::array<uint64_t, 4> parts{};
  size_t count = 0;
  for (size_t start = 0;;) {
    const size_t dot = host.find('.', start);
    // A fifth part is refused here, before it could be written past the array.
    if (count == parts.size()) return std::nullopt;
    const auto part = NumberPart(host.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (!part) return std::nullopt;
    parts[count++] = *part;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  uint64_t address = 0;
  for (size_t i = 0; i + 1 < count; ++i) {
    if (parts[i] > 0xff) return std::nullopt;
    address |= parts[i] << (8 * (3 - i));
  }
  // The last part fills all the bytes that the earlier parts left. With two parts it may have 24
  // bits, so "127.1" becomes 0x7f000001; with four it may have 8.
  const uint64_t lastLimit = count == 1 ? 0xffffffffu : (uint64_t{1} << (8 * (5 - count))) - 1;
  if (parts[count - 1] > lastLimit) return std::nullopt;
  return static_cast<uint32_t>(address | parts[count - 1]);
}

bool IsPublicIpv4(uint32_t a) {
  struct Block {
    uint32_t base;
    int bits;
  };
  static constexpr Block kNotPublic[] = {
      {0x00000000, 8},   // "this network"
      {0x0a000000, 8},   // private
      {0x64400000, 10},  // shared (carrier-grade NAT)
      {0x7f000000, 8},   // loopback
      {0xa9fe0000, 16},  // link-local, cloud metadata
      {0xac100000, 12},  // private
      {0xc0000000, 24},  // protocol assignments
      {0xc0000200, 24},  // documentation
      {0xc0a80000, 16},  // private
      {0xc6120000, 15},  // benchmarking
      {0xc6336400, 24},  // documentation
      {0xcb007100, 24},  // documentation
      {0xe0000000, 4},   // multicast
      {0xf0000000, 4},   // reserved, broadcast
  };
  return std::none_of(std::begin(kNotPublic), std::end(kNotPublic), [a](const Block& b) {
    return (a >> (32 - b.bits)) == (b.base >> (32 - b.bits));
  });
}

// Takes the bytes in network order, as inet_pton writes them, so a[0] is the leftmost byte.
bool IsPublicIpv6(const std::array<uint8_t, 16>& a) {
  const bool zeroTo10 = std::all_of(a.begin(), a.begin() + 10, [](uint8_t b) { return b == 0; });
  if (zeroTo10 && a[10] == 0xff && a[11] == 0xff)  // IPv4-mapped: the IPv4 rule
    return IsPublicIpv4(uint32_t(a[12]) << 24 | uint32_t(a[13]) << 16 | uint32_t(a[14]) << 8 | a[15]);
  if (zeroTo10 && a[10] == 0 && a[11] == 0) return false;  // unspecified, loopback, IPv4-compatible
  if (a[0] == 0xfe && (a[1] & 0xc0) == 0x80) return false;  // link-local
  if ((a[0] & 0xfe) == 0xfc) return false;                  // unique local
  if (a[0] == 0xff) return false;                           // multicast
  if (a[0] == 0x20 && a[1] == 0x01 && a[2] == 0x0d && a[3] == 0xb8) return false;  // documentation
  if (a[0] == 0x00 && a[1] == 0x64 && a[2] == 0xff && a[3] == 0x9b) return false;  // IPv4 translation
  return true;
}

bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
}

}  // namespace

bool IsPublicHost(std::string_view host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    std::array<uint8_t, 16> address{};
    // inet_pton needs a terminated string, which a view into the host does not provide.
    const std::string text(host.substr(1, host.size() - 2));
    return inet_pton(AF_INET6, text.c_str(), address.data()) == 1 && IsPublicIpv6(address);
  }
  if (!host.empty() && host.back() == '.') host.remove_suffix(1);  // the root, as resolvers allow
  if (host.empty() || host.front() == '.' || !std::all_of(host.begin(), host.end(), IsNameCharacter)) return false;
  if (host.find("..") != std::string_view::npos) return false;
  // Without a dot, rfind gives npos and adding 1 wraps to 0, so the whole host is the last label.
  const std::string_view lastLabel = host.substr(host.rfind('.') + 1);
  // A numeric last label commits the host to being an address: "example.1" is refused because
  // ReadIpv4 cannot read its first part, rather than being taken as a name.
  if (NumberPart(lastLabel)) {
    const std::optional<uint32_t> address = ReadIpv4(host);
    return address && IsPublicIpv4(*address);
  }
  std::string lower(host);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Host names ignore case, hence the lowered copy. The dot in the suffix keeps a name such as
  // "mylocalhost" from matching.
  return lower != "localhost" && !lower.ends_with(".localhost");
}

}  // namespace backend
