#pragma once

#include <optional>
#include <string_view>

#include "sites/Shortcut.h"

namespace corvane {

/// Reads a saved connection in its stored form: a flag ("A" active, else passive), the label, "*",
/// then ftp://user:password@host:port/path. With `plain` the text begins at "ftp://" and label and
/// flag stay empty. Nothing when the text is no usable URL. Nothing is unescaped: the user ends at
/// the first ":", the host at a second ":" or at a "/", which then stays at the host's end. The
/// port is the number with which its text begins, 21 where the text is empty, else 0.
[[nodiscard]] std::optional<Shortcut> ParseUrl(std::string_view text, bool plain);

}  // namespace corvane
