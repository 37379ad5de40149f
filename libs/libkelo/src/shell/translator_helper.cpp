/*
 * Creates the shared object on first use and announces a language change only once the new
 * translator is in the application.
 */
#include "shell/translator_helper.h"

#include <QCoreApplication>
#include <QTranslator>

Q_GLOBAL_STATIC(TranslatorHelper, translatorHelperInstance)

TranslatorHelper* TranslatorHelper::instance() { return translatorHelperInstance(); }

void TranslatorHelper::installTranslator(QTranslator* translator)
{
    QCoreApplication::installTranslator(translator);
    emit instance()->languageChanged();
}
