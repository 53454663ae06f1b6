#pragma once
// Windows-1252 text (the model and the files) to UTF-8 (the windows) and back.
#include <string>
#include <string_view>

namespace kv {

std::string cp1252ToUtf8(std::string_view bytes);
// Characters without a Windows-1252 code, and malformed UTF-8, become '?'.
std::string utf8ToCp1252(std::string_view utf8);

} // namespace kv
