// file: links, which the transports read themselves: a local file needs no
// network library (the game's own adverts and lists are file: links).
#pragma once

#include <string>

#include "engine/io/web_transport.h"

namespace engine {

/// Whether `url` is a file: link (the scheme in any case).
bool IsFileLink(const std::string& url);

/// Reads the local file a file: link names ("file:///path" or
/// "file://localhost/path", percent-decoded) within the transfer's cap, as
/// the answer a transport hands back.
WebTransferResult ReadFileLink(const WebTransfer& transfer, const WebRequestLimits& limits);

}  // namespace engine
