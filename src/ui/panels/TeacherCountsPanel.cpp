/*
 * A fixed 300×400 panel inside the window listing each teacher with a lesson count in a
 * two-column, read-only table. showCounts takes its rows from teacherLessonCounts for the board,
 * fills the table and shows the panel, turning the window off. With no rows it only reports that
 * nothing was found and stays hidden. The cross calls closePanel, which hides the panel and turns
 * the window back on.
 */
#include "TeacherCountsPanel.h"

#include "ui/common/CloseCross.h"
#include "ui/common/GridHeader.h"

#include "analysis/Counts.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace timetable {

namespace {

constexpr int kTeacherColumnWidth = 170;
constexpr int kCountColumnWidth = 90;
constexpr QSize kPanelSize{300, 400};

QTableWidget *countsTable(QWidget *parent)
{
    auto *table = new QTableWidget(0, 2, parent);
    table->setHorizontalHeader(new GridHeader(table));
    table->setHorizontalHeaderLabels({QStringLiteral("Учитель"), QStringLiteral("Кол-во часов")});
    table->setColumnWidth(0, kTeacherColumnWidth);
    table->setColumnWidth(1, kCountColumnWidth);
    table->verticalHeader()->hide();
    // One line per teacher: a long name is elided rather than doubling its row.
    table->setWordWrap(false);
    // The row height is the font height plus 8 pixels, enough for one unwrapped line.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    return table;
}

}  // namespace

TeacherCountsPanel::TeacherCountsPanel(QWidget *host, std::function<void(bool)> setWindowEnabled)
    : InWindowPanel(host, kPanelSize), m_setWindowEnabled(std::move(setWindowEnabled))
{
    m_title = new QLabel(QStringLiteral("Количество часов в день"), this);
    QFont font(QStringLiteral("Calibri"));
    font.setPointSize(13);
    font.setBold(true);
    m_title->setFont(font);
    // The title leaves 46 pixels for margins and the cross: 300 − 46 = 254 wide.
    m_title->setGeometry(10, 6, kPanelSize.width() - 46, 24);

    m_cross = new CloseCross(this);
    m_cross->placeInCorner();
    connect(m_cross, &CloseCross::clicked, this, &TeacherCountsPanel::closePanel);

    m_table = countsTable(this);
    // The table sits 10 pixels from each side and 36 from the top: 280 × 354.
    m_table->setGeometry(10, 36, kPanelSize.width() - 20, kPanelSize.height() - 46);
}

bool TeacherCountsPanel::showCounts(const Board &board, UserDialog &dialog)
{
    const QList<QPair<QString, int>> rows = teacherLessonCounts(board);
    // The method returns false without touching the window, so the caller knows the panel did not
    // open.
    if (rows.isEmpty()) {
        dialog.inform(QStringLiteral("Ничего не найдено"));
        return false;
    }
    // The old items are dropped, and setRowCount then trims or extends the table to the new count.
    m_table->clearContents();
    m_table->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto *name = new QTableWidgetItem(rows[r].first);
        // The tooltip shows the full name when the column elides it.
        name->setToolTip(rows[r].first);
        m_table->setItem(r, 0, name);
        auto *count = new QTableWidgetItem(QString::number(rows[r].second));
        count->setTextAlignment(Qt::AlignCenter);
        m_table->setItem(r, 1, count);
    }
    m_table->scrollToTop();
    centre();
    raise();
    show();
    // The window is turned off only once the panel is shown; closePanel reverses this.
    m_setWindowEnabled(false);
    return true;
}

void TeacherCountsPanel::closePanel()
{
    hide();
    m_setWindowEnabled(true);
}

}  // namespace timetable
