#pragma once

#include "PanelDialogs.h"

#include "analysis/UserDialog.h"
#include "board/Board.h"

#include <functional>

class QLabel;
class QTableWidget;

namespace timetable {

class CloseCross;

// "Количество часов в день": every teacher of the board with the number of the teacher's
// lessons that day. While it is open the rest of the window is disabled; its cross closes it.
class TeacherCountsPanel : public InWindowPanel {
    Q_OBJECT
public:
    // setWindowEnabled disables the window's tabs and pages while the panel is open.
    TeacherCountsPanel(QWidget *host, std::function<void(bool)> setWindowEnabled);

    // Fills the table from the board and shows the panel centred; with no teacher on the board
    // only the message "Ничего не найдено" is shown. True when the panel was shown.
    bool showCounts(const Board &board, UserDialog &dialog);

    QLabel *title() const { return m_title; }
    QTableWidget *table() const { return m_table; }
    CloseCross *closeCross() const { return m_cross; }

private:
    void closePanel();

    std::function<void(bool)> m_setWindowEnabled;
    QLabel *m_title;
    QTableWidget *m_table;
    CloseCross *m_cross;
};

}  // namespace timetable
