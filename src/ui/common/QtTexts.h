#pragma once

class QObject;

namespace timetable {

// Qt's own texts in Russian, so that the system's dialogs (the folder dialog of "Открыть
// другую школу…") speak the window's language. Returns false when the translation is missing
// from the system; the dialogs then stay in English.
bool installRussianQtTexts(QObject *owner);

}  // namespace timetable
