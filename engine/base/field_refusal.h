#pragma once
// The fields a window's OK reads, and which of them a computation that fails cannot use.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {

// A typed value that the computation cannot use, although it reads as what its field takes.
// The message names the field, quotes what was typed (its first 40 characters) and gives the
// computation's own reason.
class FeldAbgelehnt : public std::runtime_error {
public:
    FeldAbgelehnt(const std::string& feld, const std::string& getippt, const std::string& grund);
};

// A field whose text the user changed since the window showed it: the name messages give it
// and the text it holds, both UTF-8.
struct GeaendertesFeld {
    std::string name, text;
};

// Runs versuch(0), the computation with every field as typed. When that fails, other than with a
// ConversionError (a text that is no number names its field already), the changed fields are
// put back one after the other, in their order, to what they held before: versuch(n) runs with
// the first n of them put back. The first n with which the computation goes through names field
// n-1 as the one it cannot use: FeldAbgelehnt with the first failure's message as the reason,
// unless that message already begins with the field's name, then it goes on as it was. When no
// field can be named, the first failure goes on as it was.
void NenneFeld(const std::vector<GeaendertesFeld>& felder, const std::function<void(std::size_t)>& versuch);

} // namespace kv
