#pragma once
// The error types of the engine. Their texts are the messages the user sees.
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>

namespace kv {

// A floating-point operation that has no valid result.
class MathError : public std::runtime_error {
public:
    enum class Kind { Invalid, DivideByZero, Overflow };
    explicit MathError(Kind kind) : std::runtime_error(text(kind)), kind_(kind) {}
    Kind kind() const noexcept { return kind_; }
    static const char* text(Kind kind) noexcept
    {
        switch (kind) {
        case Kind::Invalid: return "Ungültige Gleitkommaoperation";
        case Kind::DivideByZero: return "Gleitkommadivision durch Null";
        case Kind::Overflow: return "Gleitkommaüberlauf";
        }
        return "";
    }

private:
    Kind kind_;
};

// What a message quotes of a text the user typed (UTF-8): its first 40 characters, and an
// ellipsis after them when there were more, so that a pasted page does not fill the message box.
inline std::string Zitat(const std::string& text)
{
    constexpr int kZeichen = 40;
    int zeichen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue; // within a character
        if (zeichen == kZeichen) return text.substr(0, i) + "\xE2\x80\xA6";
        ++zeichen;
    }
    return text;
}

// A text that is not a number of the expected kind. The text is quoted as it was given (its
// first 40 characters, Zitat); a field's label, when given, leads the message ("Radius: 'x'
// ist kein ...").
class ConversionError : public std::runtime_error {
public:
    enum class Kind { Float, Integer };
    ConversionError(Kind kind, const std::string& input, const std::string& field = {})
        : std::runtime_error((field.empty() ? std::string() : field + ": ") + "'" + Zitat(input) +
                             (kind == Kind::Float ? "' ist kein gültiger Gleitkommawert"
                                                  : "' ist kein gültiger ganzzahliger Wert")),
          kind_(kind)
    {
    }
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

// A file that cannot be opened, read, written or closed.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file whose content is not what its reader expects.
class FileFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs one step of a computation that goes on as far as it can: true when it succeeded; a
// failure is kept in `fehler` unless an earlier one is kept there already.
template <class F>
bool Versuche(std::exception_ptr& fehler, F&& f)
{
    try {
        f();
        return true;
    } catch (...) {
        if (!fehler) fehler = std::current_exception();
        return false;
    }
}

} // namespace kv
