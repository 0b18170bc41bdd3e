#pragma once

#include <QWidget>

class QTableWidget;

namespace timetable {

struct ReferenceData;

// The page "Нагрузка": every teacher's load, a row per teacher and a column per class, each
// entry with its subjects one per line.
class LoadPage : public QWidget {
    Q_OBJECT
public:
    explicit LoadPage(QWidget *parent);

    void showLoad(const ReferenceData &reference, bool classNameCapitals);
    QTableWidget *table() const { return m_table; }

private:
    QTableWidget *m_table;
};

}  // namespace timetable
