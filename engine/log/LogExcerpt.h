#pragma once
// Outside text shown in a log line: one line, short, and plain. Printable ASCII and well-formed UTF-8 stay as
// they are; line breaks, tabs, other control bytes, backslashes and bytes that are not UTF-8 are written as
// escapes (\n, \t, \\, \x00); past `maxBytes` of the text the excerpt stops and says how much was left out.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

constexpr std::size_t LOG_EXCERPT_BYTES = 200;  // of the text, before escaping

// "{\"a\": 1}\n\xff" gives {"a": 1}\n\xff; a longer text ends in "... (N more bytes)".
std::string LogExcerpt(std::string_view text, std::size_t maxBytes = LOG_EXCERPT_BYTES);

}  // namespace engine
