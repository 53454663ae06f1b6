#pragma once
// Numbers typed into and shown in the windows, in the user's locale: its decimal separator,
// no group separators, an exponent allowed, blanks around the number ignored.
#include <QLocale>
#include <QString>

#include <cstdint>

namespace kv {

// The locale's decimal separator as one character; '.' where the locale's is not ASCII.
char decimalSeparator(const QLocale& locale = QLocale());

// The number in `text`; a text that is no number raises ConversionError with the text as typed.
double parseTyped(const QString& text, const QLocale& locale = QLocale());
// The whole number in `text`; raises ConversionError (Integer) otherwise.
std::int32_t parseTypedInt(const QString& text);

// The same for the text of a field captioned `caption`: the error names the field first
// ("Systemmaßstab: 'abc' ist kein gültiger Gleitkommawert").
double parseField(const QString& text, const QString& caption);
std::int32_t parseFieldInt(const QString& text, const QString& caption);

// formatFixed with the locale's separator (engine/number_format.h).
QString fixedText(double value, int precision, int decimals, const QLocale& locale = QLocale());

} // namespace kv
