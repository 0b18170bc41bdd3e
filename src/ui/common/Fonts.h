#pragma once

#include <QFont>

namespace timetable {

// The window's fonts: "Calibri" (Carlito stands in where it is missing, with the same
// widths) and "Century Gothic" for the tool-panel toggle (URW Gothic stands in).
void installFonts();
QFont calibri(int pointSize, bool bold = false);
QFont centuryGothic(int pointSize);

}  // namespace timetable
