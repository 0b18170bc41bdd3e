#pragma once

#include "PanelDialogs.h"

#include "model/TeacherAvailability.h"

#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace timetable {

class CloseCross;
class ReferenceEditor;

// "Свободные дни и уроки…" of one teacher: a box per weekday (across) and lesson slot (down),
// ticked where the teacher is free and gets no lesson. A click on a weekday's name ticks its
// whole column, or unticks it when all of it is ticked. "Сохранить" stores the boxes; the
// cross or Esc closes the panel without writing. Space ticks the focused box, the arrow keys
// move between the boxes.
class TeacherAvailabilityPanel : public InWindowPanel {
    Q_OBJECT
public:
    TeacherAvailabilityPanel(QWidget *host, ReferenceEditor &editor, std::function<void(bool)> setWindowEnabled);

    // Boxes for `weekdays` (ascending) and the slots 1..lessonSlots, ticked as `availability`
    // says for the teacher.
    void open(const QString &teacher, const QList<int> &weekdays, int lessonSlots,
              const TeacherAvailability &availability);

    QLabel *title() const { return m_title; }
    QLabel *explanation() const { return m_explanation; }
    // nullptr for a weekday or slot the panel does not show.
    QPushButton *weekdayButton(int weekday) const;
    QCheckBox *box(int weekday, int slot) const;
    QPushButton *saveButton() const { return m_save; }
    CloseCross *closeCross() const { return m_cross; }

Q_SIGNALS:
    // The boxes are stored and the panel has closed.
    void saved();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The arrow keys of a box move to the neighbouring box (a check box alone would take them
    // as Tab and Shift+Tab).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBoxes(const TeacherAvailability &availability);
    void fitToBoxes();
    void toggleWeekday(int column);
    void moveFocus(QCheckBox *from, int slotStep, int columnStep);
    void save();
    void closePanel();

    ReferenceEditor &m_editor;
    std::function<void(bool)> m_setWindowEnabled;
    QString m_teacher;
    QList<int> m_weekdays;
    int m_lessonSlots = 0;
    // The teacher's slots after the last slot shown (fewer slots a day than when they were
    // chosen): kept as they are.
    QList<TeacherAvailability::Slot> m_notShown;
    QLabel *m_title;
    QLabel *m_explanation;
    QWidget *m_boxArea = nullptr;
    QList<QPushButton *> m_weekdayButtons;  // [column]
    QList<QList<QCheckBox *>> m_boxes;      // [column][slot - 1]
    QPushButton *m_save;
    CloseCross *m_cross;
};

}  // namespace timetable
