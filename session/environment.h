#pragma once
// What the session asks of the program around it: the user's decimal separator, today's date,
// and the report of a control's change handler that failed.
#include <exception>
#include <string>

namespace kv {

class Environment {
public:
    virtual ~Environment() = default;

    // The decimal separator of the user's locale, asked at each use: the locale may change.
    virtual char decimalSeparator() { return '.'; }
    // Today's date in the user's short date format (Windows-1252), as a file's title gives it.
    virtual std::string today() { return {}; }
    // A control's change handler failed: its failure is shown as a failing handler's is, and
    // the command that changed the control goes on.
    virtual void reportHandlerFailure(std::exception_ptr /*error*/) {}
};

} // namespace kv
