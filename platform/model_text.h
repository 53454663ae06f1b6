#pragma once
// Texts of the model (Windows-1252 bytes) at the window boundary, and file names (the file
// system's own encoding).
#include "engine/base/cp1252.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <string>

namespace kv {

inline QString fromModelText(const std::string& bytes)
{
    return QString::fromStdString(cp1252ToUtf8(bytes));
}

// The start of a model text that can show in `width` pixels: no character of the program's
// fonts is narrower than a pixel, so those beyond the first `width` lie outside. An absurdly
// long text is cut before anything converts, measures or draws it.
inline QString fromModelText(const std::string& bytes, int width)
{
    return fromModelText(bytes.substr(0, static_cast<std::size_t>(std::max(width, 0))));
}

inline std::string toModelText(const QString& text)
{
    return utf8ToCp1252(text.toStdString());
}

// The text of a one-line field as a model text: every control character (a pasted line feed or
// tab among them) and the line and paragraph separators become blanks, so that the text stays
// one line, and the same, in every file it is written to.
inline std::string toModelLine(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return toModelText(text);
}

inline QString fromFileName(const std::string& name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

inline std::string toFileName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

} // namespace kv
