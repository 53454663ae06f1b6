/*
 * Splits a memo's text at its line breaks into Windows-1252 strings, and joins such lines with a
 * break after each.
 */
#include "platform/memo_lines.h"

#include "engine/base/cp1252.h"

#include <QStringList>

namespace kv {

std::vector<std::string> memoLines(const QString& text)
{
    QStringList pieces = text.split(QLatin1Char('\n'));
    // split gives at least one piece, even for an empty text. Only one empty piece is dropped, so
    // "a\n\n" keeps "a" and an empty line.
    if (pieces.constLast().isEmpty()) pieces.removeLast();
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(pieces.size()));
    for (const QString& piece : pieces) lines.push_back(utf8ToCp1252(piece.toStdString()));
    return lines;
}

QString memoText(const std::vector<std::string>& lines)
{
    QString text;
    for (const std::string& line : lines) text += QString::fromStdString(cp1252ToUtf8(line)) + QLatin1Char('\n');
    return text;
}

} // namespace kv
