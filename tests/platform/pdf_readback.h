#pragma once
// Renders the first page of a PDF file back to an image with an independent renderer, poppler's
// pdftoppm, without antialiasing, so that every colour stands as it was printed.
// Finds where a colour stands on such an image.
#include <QDir>
#include <QImage>
#include <QRect>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace kv::test {

struct RenderedPage {
    QImage image;
    QString error;
};

// The box of the pixels inside `area` that `ink` takes; empty when there are none.
template <class Ink>
QRect inkBox(const QImage& image, const QRect& area, Ink ink)
{
    QRect box;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (ink(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

inline RenderedPage renderPdfPage(const QString& pdf, int dpi)
{
    RenderedPage page;
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        page.error = QStringLiteral("pdftoppm (poppler-utils) is not installed");
        return page;
    }
    QTemporaryDir dir;
    const QString png = QDir(dir.path()).filePath(QStringLiteral("page"));
    QProcess p;
    p.start(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"), QStringLiteral("no"),
                       QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), pdf, png});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        page.error = QStringLiteral("pdftoppm failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return page;
    }
    if (!page.image.load(png + QStringLiteral(".png"))) page.error = QStringLiteral("no page rendered");
    return page;
}

} // namespace kv::test
