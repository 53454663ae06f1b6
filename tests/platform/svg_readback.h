/*
 * Runs the converter as a child process that writes into a temporary directory, then loads the
 * result into a value the caller owns, so the SVG file is gone on return and `ok` tells whether
 * the text may be searched.
 */
#pragma once
// Reads an enhanced-metafile file back with an independent reader, Debian's emf2svg-conv, and
// keeps the SVG text it makes of it.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QFile>
#include <QTemporaryDir>

namespace kv::test {

struct Svg {
    bool ok = false;
    QString error;
    QString text;

    bool has(const QString& part) const { return text.contains(part); }
};

inline Svg readBackEmf(const QString& emfPath)
{
    Svg svg;
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (converter.isEmpty()) {
        svg.error = QStringLiteral("emf2svg-conv is not installed");
        return svg;
    }
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("picture.svg"));
    QProcess p;
    p.start(converter, {QStringLiteral("-i"), emfPath, QStringLiteral("-o"), out});
    // waitForFinished() also returns false when the program could not start or ran past 30
    // seconds. The exit code means something only after a normal exit, so the exit status is
    // tested before it.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        svg.error = QStringLiteral("emf2svg-conv failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return svg;
    }
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) {
        svg.error = QStringLiteral("no SVG written");
        return svg;
    }
    svg.text = QString::fromUtf8(file.readAll());
    svg.ok = true;
    return svg;
}

} // namespace kv::test
