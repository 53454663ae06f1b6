/*
 * Passes numbers between the windows' text and the engine's parser and formatter, which take a
 * one-character separator, with the field variants running the plain parsers inside named() so
 * that a conversion error carries the field's caption.
 */
#include "platform/typed_number.h"

#include "engine/base/errors.h"
#include "engine/base/number_format.h"

namespace kv {

char decimalSeparator(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    // The engine takes the separator as one char, so a longer one, or one outside printable ASCII
    // such as the Arabic U+066B, falls through to '.'.
    if (point.size() == 1 && point[0].unicode() > 0x20 && point[0].unicode() < 0x7F)
        return static_cast<char>(point[0].unicode());
    return '.';
}

double parseTyped(const QString& text, const QLocale& locale)
{
    return parseNumber(text.toStdString(), decimalSeparator(locale));
}

std::int32_t parseTypedInt(const QString& text)
{
    return parseInt(text.toStdString());
}

namespace {

template <class F>
auto named(const QString& text, const QString& caption, F parse)
{
    try {
        return parse();
    } catch (const ConversionError& e) {
        // Keeps the kind of the caught error and rebuilds the rest from this field's text.
        throw ConversionError(e.kind(), text.toStdString(), caption.toStdString());
    }
}

} // namespace

double parseField(const QString& text, const QString& caption)
{
    return named(text, caption, [&] { return parseTyped(text); });
}

std::int32_t parseFieldInt(const QString& text, const QString& caption)
{
    return named(text, caption, [&] { return parseTypedInt(text); });
}

QString fixedText(double value, int precision, int decimals, const QLocale& locale)
{
    return QString::fromStdString(formatFixed(value, precision, decimals, decimalSeparator(locale)));
}

} // namespace kv
