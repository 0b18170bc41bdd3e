/*
 * Builds two panels that sit inside the host window: a choice between two teachers and a grid of
 * one teacher's week. The choice panel keeps the callback given to ask. On "Продолжить" it closes
 * itself and then passes the name of the checked teacher to that callback. The week panel keeps a
 * copy of the TeacherWeek given to showWeek, and the table, the column fitting, the copy button
 * and target() all read that copy. Both panels call setWindowEnabled(false) when shown and
 * setWindowEnabled(true) when closed, so each show needs a later closePanel to give the window
 * back.
 */
#include "TeacherWeekPanel.h"

#include "ui/common/Clipboard.h"
#include "ui/common/CloseCross.h"
#include "ui/common/Fonts.h"
#include "ui/common/GridHeader.h"

#include "model/NameTables.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

namespace timetable {

namespace {

constexpr QSize kChoiceSize{360, 170};
constexpr int kNumberWidth = 30;
constexpr int kDayWidth = 85;
constexpr int kTableWidth = 660;
// The week panel starts 20 wider than the table, which leaves the 10-pixel margin on each side
// that the table's x of 10 assumes; fitColumns keeps the same relation.
constexpr QSize kWeekSize{kTableWidth + 20, 480};

// The label is parented to the panel, so Qt deletes it with the panel; callers only position it.
QLabel *label(const QString &text, int pointSize, bool bold, QWidget *parent)
{
    auto *shown = new QLabel(text, parent);
    shown->setFont(calibri(pointSize, bold));
    return shown;
}

}  // namespace

TeacherChoicePanel::TeacherChoicePanel(QWidget *host, std::function<void(bool)> setWindowEnabled)
    : InWindowPanel(host, kChoiceSize), m_setWindowEnabled(std::move(setWindowEnabled))
{
    setObjectName(QStringLiteral("teacherChoicePanel"));
    label(QStringLiteral("По данному предмету указано два учителя"), 11, true, this)->setGeometry(10, 8, 310, 22);
    label(QStringLiteral("Для какого учителя вывести расписание?"), 10, false, this)->setGeometry(10, 32, 330, 22);
    m_first = new QRadioButton(this);
    m_first->setGeometry(20, 60, 320, 22);
    m_second = new QRadioButton(this);
    m_second->setGeometry(20, 86, 320, 22);
    m_continue = new QPushButton(QStringLiteral("Продолжить"), this);
    // Anchored to the bottom-right: 360-130=230 and 170-40=130, so the 120-wide button ends 10
    // from the right edge and 12 from the bottom.
    m_continue->setGeometry(kChoiceSize.width() - 130, kChoiceSize.height() - 40, 120, 28);
    auto *cross = new CloseCross(this);
    cross->placeInCorner();
    connect(cross, &CloseCross::clicked, this, &TeacherChoicePanel::closePanel);
    // ask always checks the first button, so when the first is not checked the second one is.
    connect(m_continue, &QPushButton::clicked, this, [this] {
        const QString teacher = (m_first->isChecked() ? m_first : m_second)->text();
        // Closing first re-enables the window before the callback runs; if the callback opens
        // another panel, its own disable comes afterwards and is not undone.
        closePanel();
        // m_chosen stays empty until ask has been called once.
        if (m_chosen)
            m_chosen(teacher);
    });
}

void TeacherChoicePanel::ask(const QString &first, const QString &second, std::function<void(const QString &)> chosen)
{
    // Replaces any callback from an earlier question.
    m_chosen = std::move(chosen);
    m_first->setText(first);
    m_second->setText(second);
    // Resets the answer each time, so an earlier choice does not carry over.
    m_first->setChecked(true);
    centre();
    raise();
    show();
    m_setWindowEnabled(false);
}

// Leaves m_chosen in place; a later ask overwrites it.
void TeacherChoicePanel::closePanel()
{
    hide();
    m_setWindowEnabled(true);
}

TeacherWeekPanel::TeacherWeekPanel(QWidget *host, std::function<void(bool)> setWindowEnabled)
    : InWindowPanel(host, kWeekSize), m_setWindowEnabled(std::move(setWindowEnabled))
{
    setObjectName(QStringLiteral("teacherWeekPanel"));
    m_title = label(QString(), 12, true, this);
    m_title->setGeometry(10, 6, kWeekSize.width() - 50, 24);
    m_teacher = label(QString(), 11, false, this);
    m_teacher->setGeometry(10, 32, kWeekSize.width() - 200, 22);
    m_copy = new QToolButton(this);
    m_copy->setObjectName(QStringLiteral("copyWeekButton"));
    m_copy->setText(QStringLiteral("Копировать"));
    m_copy->setToolTip(QStringLiteral("Копировать в буфер обмена"));
    m_copy->setGeometry(kWeekSize.width() - 130, 30, 110, 24);
    m_move = new QPushButton(QStringLiteral("Выполнить"), this);
    m_move->setObjectName(QStringLiteral("moveLessonButton"));
    // Shares the copy button's spot; showWeek makes only one of the two visible.
    m_move->setGeometry(kWeekSize.width() - 130, 30, 110, 24);
    m_cross = new CloseCross(this);
    m_cross->placeInCorner();

    // Column 0 holds the lesson number and column c holds weekday c, which matches the header
    // labels that start with Monday.
    m_table = new QTableWidget(0, 8, this);
    m_table->setHorizontalHeader(new GridHeader(m_table));
    m_table->setHorizontalHeaderLabels(QStringList{QStringLiteral("№")} + weekdayNominativeMondayFirst());
    m_table->setColumnWidth(0, kNumberWidth);
    for (int c = 1; c <= kWeekdays; ++c)
        m_table->setColumnWidth(c, kDayWidth);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // target() reads only the first selected item, so single selection keeps that choice
    // unambiguous.
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setFont(calibri(9));
    m_table->setGeometry(10, 60, kTableWidth, kWeekSize.height() - 70);

    connect(m_cross, &CloseCross::clicked, this, &TeacherWeekPanel::closePanel);
    // Copies the stored week, not the text of the table cells.
    connect(m_copy, &QToolButton::clicked, this, [this] { putOnClipboard(copiedTeacherWeek(m_week)); });
    // The button only emits the signal; the panel neither moves anything nor closes itself.
    connect(m_move, &QPushButton::clicked, this, &TeacherWeekPanel::moveRequested);
}

void TeacherWeekPanel::showWeek(const TeacherWeek &week, const QString &title, bool moving)
{
    m_week = week;
    m_title->setText(title);
    m_teacher->setText(QStringLiteral("Учитель ") + week.teacher);
    m_copy->setVisible(!moving);
    m_move->setVisible(moving);
    // clearContents deletes the items but keeps the rows; setRowCount then resizes the table to
    // the new week.
    m_table->clearContents();
    m_table->setRowCount(week.lessonSlots);
    // Every row gets the same height, e.g. mostEntries() of 3 gives 21*3=63 for all rows.
    const int height = kRowHeight * week.mostEntries();
    for (int slot = 1; slot <= week.lessonSlots; ++slot) {
        auto *number = new QTableWidgetItem(QString::number(slot));
        number->setTextAlignment(Qt::AlignCenter);
        m_table->setItem(slot - 1, 0, number);
        for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
            // Lessons in a cell are separated by '\r'; turning them into '\n' puts each lesson on
            // its own line, while fitColumns measures the same '\r'-split pieces.
            auto *item = new QTableWidgetItem(QString(week.cell(weekday, slot)).replace(QLatin1Char('\r'), QLatin1Char('\n')));
            item->setTextAlignment(Qt::AlignCenter);
            item->setToolTip(item->text());
            m_table->setItem(slot - 1, weekday, item);
        }
        m_table->setRowHeight(slot - 1, height);
    }
    fitColumns();
    m_table->clearSelection();
    // With no selection and no current cell, target() reports nothing until the user clicks, so an
    // earlier selection cannot become a move target.
    m_table->setCurrentCell(-1, -1);
    centre();
    raise();
    show();
    m_table->setFocus();
    m_setWindowEnabled(false);
}

void TeacherWeekPanel::fitColumns()
{
    // A weekday is at least 85 wide, and as wide as its longest lesson and its header need,
    // so that nothing is cut; the panel follows, within its window.
    const QFontMetrics cells(m_table->font());
    // Header text is measured in calibri(12); each width adds 12 of padding.
    const QFontMetrics header(calibri(12));
    int tableWidth = kNumberWidth;
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        int width = std::max(kDayWidth, header.horizontalAdvance(weekdayNominativeMondayFirst().at(weekday - 1)) + 12);
        for (int slot = 1; slot <= m_week.lessonSlots; ++slot) {
            for (const QString &line : m_week.cell(weekday, slot).split(QLatin1Char('\r')))
                width = std::max(width, cells.horizontalAdvance(line) + 12);
        }
        m_table->setColumnWidth(weekday, width);
        tableWidth += width;
    }
    // Adds both frame edges and the vertical scroll bar, so the last column is not covered when
    // the bar appears.
    tableWidth += 2 * m_table->frameWidth() + m_table->verticalScrollBar()->sizeHint().width();
    // Without a parent, the room is made large enough that only the lower bound applies.
    const int room = parentWidget() ? parentWidget()->width() - 20 : tableWidth + 20;
    // The panel is at least 680 wide and at most the host width minus 20. If the table needs 700,
    // the panel becomes 720. In a 700-wide host the room is 680, so the panel stays at 680 and the
    // table scrolls. The upper bound is never below 680, which keeps clamp's low end at or below
    // its high end.
    const int panelWidth = std::clamp(tableWidth + 20, kWeekSize.width(), std::max(room, kWeekSize.width()));
    setFixedSize(panelWidth, kWeekSize.height());
    m_table->setGeometry(10, 60, panelWidth - 20, kWeekSize.height() - 70);
    // The width may have changed, so the buttons, the cross and the title are placed again against
    // the new right edge.
    m_copy->move(panelWidth - 130, 30);
    m_move->move(panelWidth - 130, 30);
    m_cross->placeInCorner();
    m_title->setFixedWidth(panelWidth - 50);
}

TeacherWeekPanel::Target TeacherWeekPanel::target() const
{
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    // Nothing selected, or only the number column, gives the default Target: weekday 0 and no
    // slot.
    if (selected.isEmpty() || selected.first()->column() < 1)
        return {};
    const int weekday = selected.first()->column();
    const int slot = selected.first()->row() + 1;
    // taken is true for any non-empty cell text.
    return {weekday, slot, !m_week.cell(weekday, slot).isEmpty()};
}

void TeacherWeekPanel::closePanel()
{
    hide();
    m_setWindowEnabled(true);
}

}  // namespace timetable
