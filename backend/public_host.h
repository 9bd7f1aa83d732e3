// Whether the host of an address a player posted is somewhere anyone may
// fetch from: a domain name, or an IP address that is neither this machine,
// nor a private, link-local (cloud metadata), shared, reserved, documentation
// or multicast one. Other players' games fetch the pictures players post, so
// an address must not lead them into their own network.
//
// IPv4 is read as resolvers read it: "127.1", "0x7f.0.0.1" and "2130706433"
// are 127.0.0.1. A host whose last label is a number and is not such an
// address is no host. Names are letters, digits, '-', '_' and '.' (IDNs in
// their ASCII form); "localhost" and its subdomains are this machine.
#pragma once

#include <string_view>

namespace backend {

/// `host` as it stands in an address: a name, an IPv4 address or an IPv6
/// address in brackets; no port, no user.
bool IsPublicHost(std::string_view host);

}  // namespace backend
