#include "DateField.h"

#include "model/DateText.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace timetable {

DateField::DateField(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QString::fromLatin1(kDateFormat));
    lineEdit()->installEventFilter(this);
}

bool DateField::eventFilter(QObject *watched, QEvent *event)
{
    // The text box places its cursor on the release; the part is selected once it has.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        QTimer::singleShot(0, this, &DateField::selectPartAtCursor);
    return QDateEdit::eventFilter(watched, event);
}

void DateField::selectPartAtCursor()
{
    // A drag that selected text on purpose keeps its selection.
    if (!lineEdit()->hasSelectedText())
        setSelectedSection(currentSection());
}

}  // namespace timetable
