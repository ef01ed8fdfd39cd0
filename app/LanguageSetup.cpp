/*
 * Picks the interface language and installs matching Qt translators. countryFor() reduces the
 * stored setting to chinese or english. applyLanguage() removes both translators, reloads them for
 * that language and installs each one that loads, so a missing catalogue leaves untranslated texts
 * in place. It then stores the chosen language back.
 */
#include "app/LanguageSetup.h"

#include "settings/ProcessValues.h"
#include "settings/SettingsFiles.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace LanguageSetup {

QString countryFor(const QString& stored, const QLocale& system)
{
    QString country = stored;
    if (country.isEmpty())
        country = system.language() == QLocale::Chinese ? QStringLiteral("chinese")
                                                        : QStringLiteral("english");
    // An empty setting on a Chinese system gives chinese. A stored "French" or "Chinese" gives
    // english, because the comparison is exact and case-sensitive.
    return country == QLatin1String("chinese") ? country : QStringLiteral("english");
}

namespace {

QTranslator& translator(const char* name)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Only direct children with that object name count. Each name therefore yields one translator
    // for the program's life, created on first use and owned by the application object.
    auto* found = app->findChild<QTranslator*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (found)
        return *found;
    auto* created = new QTranslator(app);
    created->setObjectName(QLatin1String(name));
    return *created;
}

} // namespace

void applyLanguage()
{
    QTranslator& program = translator("programTranslator");
    QTranslator& framework = translator("frameworkTranslator");
    const QString country = countryFor(languageSetting(), QLocale::system());
    QCoreApplication::removeTranslator(&program);
    QCoreApplication::removeTranslator(&framework);
    if (country == QLatin1String("chinese")) {
        setLanguageIndex(ProcessValues::Chinese);
        if (program.load(QStringLiteral(":/language/lang_ch")))
            QCoreApplication::installTranslator(&program);
        // Qt's own texts (message box buttons, file dialogs) from the
        // system's Qt catalogues.
        if (framework.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"),
                           QStringLiteral("_"),
                           QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&framework);
    } else {
        setLanguageIndex(ProcessValues::English);
        if (program.load(QStringLiteral(":/language/lang_en")))
            QCoreApplication::installTranslator(&program);
        if (framework.load(QStringLiteral("./translations/qt_en.qm")))
            QCoreApplication::installTranslator(&framework);
    }
    saveLanguageSetting(country);
}

} // namespace LanguageSetup
