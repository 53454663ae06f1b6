/*
 * Loads Qt's translation file for a locale and hands it to the application; if there is none,
 * nothing is installed.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace kv {

std::unique_ptr<QTranslator> loadQtTranslation(const QLocale& locale)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

void installQtTranslation(QCoreApplication& app)
{
    std::unique_ptr<QTranslator> translator = loadQtTranslation(QLocale());
    if (!translator) return;
    QCoreApplication::installTranslator(translator.get());
    // installTranslator does not take ownership, so the translator becomes a child of app and is
    // deleted with it.
    translator.release()->setParent(&app);
}

} // namespace kv
