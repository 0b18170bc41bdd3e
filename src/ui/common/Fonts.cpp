#include "Fonts.h"

#include <QApplication>

namespace timetable {

void installFonts()
{
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    QFont::insertSubstitution(QStringLiteral("Century Gothic"), QStringLiteral("URW Gothic"));
    QApplication::setFont(calibri(11));
}

QFont calibri(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Calibri"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

QFont centuryGothic(int pointSize)
{
    QFont font(QStringLiteral("Century Gothic"));
    font.setPointSize(pointSize);
    return font;
}

}  // namespace timetable
