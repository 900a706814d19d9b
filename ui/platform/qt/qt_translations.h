#pragma once
// Qt's own texts in the user's language: the labels and buttons of the open dialog and the
// buttons of the message boxes, from the translations Qt installs (Debian's
// qt6-translations-l10n). The window's own texts are the model's and are never translated.

#include <QLocale>
#include <QTranslator>

class QtOwnTranslations {
public:
    /// Installs the translations for `locale` while this object lives; without any for its
    /// language Qt's texts stay English.
    explicit QtOwnTranslations(const QLocale& locale = QLocale());
    ~QtOwnTranslations();
    QtOwnTranslations(const QtOwnTranslations&) = delete;
    QtOwnTranslations& operator=(const QtOwnTranslations&) = delete;

    bool installed() const { return installed_; }

private:
    QTranslator translator_;
    bool installed_ = false;
};
