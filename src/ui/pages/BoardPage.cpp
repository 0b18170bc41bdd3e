/*
 * Builds the board page top to bottom in one column without margins: a clickable caption that
 * toggles the tool panel, the tool panel, a strip of fixed height, and the board view, which takes
 * all the remaining height. The strip holds either the weekday buttons or the date pickers with
 * the weekday caption, then the teacher caption and a stretch. The page starts with the panel
 * hidden and the dates shown.
 */
#include "BoardPage.h"

#include "DatePicker.h"
#include "ToolPanel.h"
#include "ui/board/BoardView.h"
#include "ui/board/WeekdayButtons.h"
#include "ui/common/Fonts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace timetable {

namespace {

// Every strip caption uses the same 12-point Calibri.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(calibri(12));
    return label;
}

}  // namespace

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The click counts only when the left button is released inside the label, so a press dragged
    // off it is cancelled; the base handler runs in every case.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

BoardPage::BoardPage(Board &board, const QDate &today, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // No margins or spacing, so the toggle, panel, strip and board sit flush against each other.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_toggle = new ClickableLabel(this);
    m_toggle->setObjectName(QStringLiteral("toolPanelToggle"));
    m_toggle->setFixedHeight(25);
    m_toggle->setAlignment(Qt::AlignCenter);
    m_toggle->setFont(centuryGothic(14));
    m_toggle->setStyleSheet(QStringLiteral("color: #0061B0;"));
    m_toggle->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_toggle);

    m_toolPanel = new ToolPanel(this);
    column->addWidget(m_toolPanel);

    auto *strip = new QWidget(this);
    // The strip's height is fixed at kStripHeight (40), so swapping the dates for the weekday
    // buttons does not move the board up or down.
    strip->setFixedHeight(kStripHeight);
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(6, 2, 6, 2);
    stripRow->setSpacing(8);

    m_weekdays = new WeekdayButtons(strip);
    // Hidden until showDates(false) swaps it in for the dates.
    m_weekdays->hide();
    stripRow->addWidget(m_weekdays, 0, Qt::AlignTop);

    m_dates = new QWidget(strip);
    auto *datesRow = new QHBoxLayout(m_dates);
    datesRow->setContentsMargins(0, 0, 0, 0);
    datesRow->setSpacing(8);
    m_boardDate = new DatePicker(today, m_dates);
    m_boardDate->setObjectName(QStringLiteral("boardDatePicker"));
    m_boardDate->setToolTip(QStringLiteral("Будет создано расписание на"));
    m_weekday = caption(QString(), m_dates);
    m_weekday->setObjectName(QStringLiteral("weekdayLabel"));
    m_weekday->setMinimumWidth(100);
    m_copyDate = new DatePicker(today, m_dates);
    m_copyDate->setObjectName(QStringLiteral("copyDatePicker"));
    m_editDate = new DatePicker(today, m_dates);
    m_editDate->setObjectName(QStringLiteral("editDatePicker"));
    datesRow->addWidget(m_boardDate);
    datesRow->addWidget(m_weekday);
    datesRow->addSpacing(20);
    datesRow->addWidget(caption(QStringLiteral("Копировать расписание за"), m_dates));
    datesRow->addWidget(m_copyDate);
    datesRow->addSpacing(12);
    datesRow->addWidget(caption(QStringLiteral("Редактировать расписание на"), m_dates));
    datesRow->addWidget(m_editDate);
    stripRow->addWidget(m_dates);
    stripRow->addSpacing(20);
    stripRow->addWidget(caption(QStringLiteral("Учитель: "), strip));
    m_teacher = caption(QString(), strip);
    m_teacher->setObjectName(QStringLiteral("teacherLabel"));
    // A long teacher list must not widen the window.
    m_teacher->setFixedWidth(260);
    stripRow->addWidget(m_teacher);
    // The stretch keeps every item of the strip packed to the left.
    stripRow->addStretch();
    column->addWidget(strip);

    m_view = new BoardView(board, this);
    // Stretch factor 1: the board takes whatever height the other three rows leave.
    column->addWidget(m_view, 1);

    // These two calls set the toggle's first text and make the pair of strip widgets consistent.
    setToolPanelShown(false);
    showDates(true);
}

void BoardPage::showDates(bool dates)
{
    // Hidden first, so that the strip never holds both and widens the window for a moment.
    QWidget *leaving = dates ? static_cast<QWidget *>(m_weekdays) : m_dates;
    QWidget *coming = dates ? m_dates : static_cast<QWidget *>(m_weekdays);
    leaving->hide();
    coming->show();
}

void BoardPage::setToolPanelShown(bool shown)
{
    m_toolPanel->setVisible(shown);
    // The arrow points up while the panel is shown and down while it is hidden.
    m_toggle->setText(shown ? QStringLiteral("△ Панель инструментов") : QStringLiteral("▽ Панель инструментов"));
}

}  // namespace timetable
