#pragma once
// Qt's own texts in the user's language: the buttons of the message boxes and everything in
// the open and save dialogs, from Qt's translation files (Debian's qt6-translations-l10n). The
// program's own texts are German as they stand and need none.
#include <QLocale>
#include <QTranslator>

#include <memory>

class QCoreApplication;

namespace kv {

// Qt's translation for `locale`; null when Qt has none for it (the C locale, a missing file).
std::unique_ptr<QTranslator> loadQtTranslation(const QLocale& locale);

// Installs the translation for the user's locale into `app`, which keeps it.
void installQtTranslation(QCoreApplication& app);

} // namespace kv
