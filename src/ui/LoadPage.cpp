/*
 * Builds the read-only load table: one row per teacher, one column per class and one multi-line
 * item per load entry. showLoad rebuilds the whole table from the reference data each time it is
 * called.
 */
#include "LoadPage.h"

#include "Fonts.h"

#include "board/BoardOperations.h"
#include "model/ReferenceData.h"
#include "model/TextRules.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace timetable {

LoadPage::LoadPage(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Учителя"), this);
    title->setFont(calibri(13, true));
    column->addWidget(title);
    m_table = new QTableWidget(this);
    // The table cannot be edited, since it only shows the load.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setFont(calibri(11));
    // Rows grow to fit their content, so an entry with several subjects, one per line, gets a
    // taller row. Word wrap is off, so only those line breaks divide the text.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setDefaultSectionSize(90);
    column->addWidget(m_table, 1);
}

void LoadPage::showLoad(const ReferenceData &reference, bool classNameCapitals)
{
    // clear() removes the old items and header labels before the counts are set again.
    m_table->clear();
    m_table->setRowCount(reference.teacherCount());
    m_table->setColumnCount(reference.classCount());
    QStringList headers;
    for (int k = 0; k < reference.classCount(); ++k)
        headers << NamKlass(reference.className(k), classNameCapitals);
    m_table->setHorizontalHeaderLabels(headers);
    QStringList teachers;
    for (int row = 0; row < reference.teacherCount(); ++row) {
        teachers << reference.teacherName(row);
        for (int k = 0; k < reference.classCount(); ++k) {
            const QStringList subjects = splitLoadEntry(reference.loadEntry(row, k));
            // The table takes ownership of each new item.
            m_table->setItem(row, k, new QTableWidgetItem(subjects.join(QLatin1Char('\n'))));
        }
    }
    m_table->setVerticalHeaderLabels(teachers);
}

}  // namespace timetable
