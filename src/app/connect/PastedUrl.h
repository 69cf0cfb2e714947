#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// What a URL from the clipboard says; a part that it does not name is empty.
struct PastedUrl {
  std::string user;
  std::string pass;
  std::string host;
  std::string path;
  std::string port;

  /// Reads ftp://user:password@host/path:port; nothing for any other text. The first ":" ends the
  /// user even where none is meant, and a port is known only at the very end: what follows a ":"
  /// behind the host is port, slashes included.
  [[nodiscard]] static std::optional<PastedUrl> Read(std::string_view text);

  friend bool operator==(const PastedUrl&, const PastedUrl&) = default;
};

}  // namespace corvane
