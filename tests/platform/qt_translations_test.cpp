// Qt's own texts follow the user's language: the message boxes' buttons and the file dialogs.
#include "platform/qt_translations.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(QtTranslation, AGermanDesktopGetsGermanDialogTexts)
{
    const std::unique_ptr<QTranslator> german = loadQtTranslation(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_NE(german, nullptr);
    // The message box's buttons and the open and save dialogs.
    EXPECT_EQ(german->translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(german->translate("QFileDialog", "&Open"), QStringLiteral("&Öffnen"));
    EXPECT_EQ(german->translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
}

TEST(QtTranslation, TheCLocaleNeedsNone)
{
    EXPECT_EQ(loadQtTranslation(QLocale::c()), nullptr);
}

} // namespace
} // namespace kv
