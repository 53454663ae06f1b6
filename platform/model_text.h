#pragma once
// Texts of the model (Windows-1252 bytes) at the window boundary, and file names (the file
// system's own encoding).
#include "engine/base/cp1252.h"

#include <QFile>
#include <QString>

#include <string>

namespace kv {

inline QString fromModelText(const std::string& bytes)
{
    return QString::fromStdString(cp1252ToUtf8(bytes));
}

inline std::string toModelText(const QString& text)
{
    return utf8ToCp1252(text.toStdString());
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
