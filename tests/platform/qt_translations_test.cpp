/*
 * Installs Qt's Portuguese catalogue and checks it by a direct lookup and in a line edit's context
 * menu. A translator acts on the whole application, so Installed ties it to one scope.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Qt's catalogue removed again at the end, so the other tests keep Qt's own texts.
struct Installed {
    Installed() : t(platform::installQtTranslations()) {}
    ~Installed()
    {
        // The pointer is null when no catalogue could be installed.
        if (t) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
    QTranslator* t;
};

TEST(QtTranslations, QtsOwnTextsSpeakPortugueseWhateverTheSystemsLanguage)
{
    // Declared first, so it is destroyed last, after the menu and the box.
    const Installed installed;
    ASSERT_NE(installed.t, nullptr) << "Qt's catalogue (qt6-translations-l10n) is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    QLineEdit box;
    box.setText(QStringLiteral("texto"));
    // The caller owns this menu, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text().section(u'\t', 0, 0);  // the shortcut follows a tab
    for (const char* text : {"&Desfazer", "&Copiar", "C&olar"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.join(u'|').toStdString();
}

}  // namespace
