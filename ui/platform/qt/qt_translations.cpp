#include "ui/platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtOwnTranslations::QtOwnTranslations(const QLocale& locale)
{
    // The dialogs and message boxes take all their texts from Qt's base module.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        installed_ = QCoreApplication::installTranslator(&translator_);
}

QtOwnTranslations::~QtOwnTranslations()
{
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}
