#include "platform/memo_lines.h"

#include "engine/base/cp1252.h"
#include "platform/model_text.h"

#include <QRegularExpression>
#include <QStringList>

namespace kv {

std::vector<std::string> memoLines(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\n\r\u2028\u2029]"));
    QStringList pieces = text.split(lineBreak);
    if (pieces.constLast().isEmpty()) pieces.removeLast();
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(pieces.size()));
    for (const QString& piece : pieces) lines.push_back(toModelLine(piece));
    return lines;
}

QString memoText(const std::vector<std::string>& lines)
{
    QString text;
    for (const std::string& line : lines) text += QString::fromStdString(cp1252ToUtf8(line)) + QLatin1Char('\n');
    return text;
}

} // namespace kv
