#pragma once
// A memo's text as its list of lines (Windows-1252), as a Windows memo keeps them: an empty
// memo has no line, and a line break that ends the text ends the last line, it does not start
// another one. Line feeds, carriage returns (alone or before a line feed) and the line and
// paragraph separators break lines; every other control character in a line becomes a blank.
// Lines without control characters to text and back give the same lines.
#include <QString>

#include <string>
#include <vector>

namespace kv {

std::vector<std::string> memoLines(const QString& text);
QString memoText(const std::vector<std::string>& lines);

} // namespace kv
