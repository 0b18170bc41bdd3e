/*
 * Loads Qt's base translation for Russian from Qt's translations folder and installs it for the
 * whole application. A failed load deletes the translator and reports false. Otherwise the install
 * call's result is returned.
 */
#include "QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace timetable {

bool installRussianQtTexts(QObject *owner)
{
    auto *texts = new QTranslator(owner);
    if (!texts->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return false;
    }
    return QCoreApplication::installTranslator(texts);
}

}  // namespace timetable
