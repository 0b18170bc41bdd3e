#pragma once

#include "reference/ReferenceEditor.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QStackedWidget;
class QTableWidget;

namespace timetable {

class NameList;
class PanelDialogs;
class SubjectsDialog;
class TeacherAvailabilityPanel;
class TeacherClassDialog;

// A picture button of the load page; the one under the pointer has a blue border.
class LoadPageButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Picture { AddTeacher, AddClass, DeleteEverything };
    static constexpr QRgb kHoverBorder = 0xFF0061B0;
    static constexpr QRgb kIdleBorder = 0xFFE0E0E0;

    LoadPageButton(Picture picture, const QString &hint, QWidget *parent);

    void setHighlighted(bool highlighted);
    QRgb border() const { return m_highlighted ? kHoverBorder : kIdleBorder; }
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
    bool m_highlighted = false;
};

// The page "Нагрузка": the teachers ordered by name on the left, the selected teacher's
// load in one row with a column per class on the right, and the actions on teachers,
// classes and the load. Every change goes to the database at once; the lists are shown
// afresh after it.
class LoadPage : public QWidget {
    Q_OBJECT
public:
    // The panels open over `host`, the window; setWindowEnabled makes the window inert
    // (false) while one of them is open and usable again (true).
    LoadPage(SchoolData &school, PanelDialogs &dialogs, std::function<void(bool)> setWindowEnabled, QWidget *host,
             QWidget *parent);
    ~LoadPage() override;

    // The teachers afresh, the first one selected and its load shown.
    void showLoad();

    NameList *teacherList() const { return m_teachers; }
    QTableWidget *loadGrid() const { return m_load; }
    QLabel *noTeachersLabel() const { return m_noTeachers; }
    QLabel *noClassesLabel() const { return m_noClasses; }
    LoadPageButton *addTeacherButton() const { return m_addTeacher; }
    LoadPageButton *addClassButton() const { return m_addClass; }
    LoadPageButton *deleteEverythingButton() const { return m_deleteEverything; }
    QMenu *teacherMenu() const { return m_teacherMenu; }
    QMenu *classMenu() const { return m_classMenu; }
    TeacherClassDialog *teacherClassDialog() const { return m_teacherClassDialog; }
    SubjectsDialog *subjectsDialog() const { return m_subjectsDialog; }
    TeacherAvailabilityPanel *availabilityPanel() const { return m_availabilityPanel; }
    // The clicked class column (from 0), -1 before one is clicked.
    int selectedClassColumn() const { return m_classColumn; }

Q_SIGNALS:
    // A class was added or deleted: the window decides again which pages may be shown.
    void classesChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTeacherMenu();
    void buildClassMenu();
    void showTeachers(int row);
    void showSelectedLoad();
    void showClassColumns(const QStringList &entries);
    void selectClassColumn(int column);
    void keepClassColumn();
    void afterChange(int teacherRow = 0);
    void highlightButton(LoadPageButton *hovered);
    // With a panel of this page open, a message makes it inert until acknowledged and the
    // window stays inert until the panel closes.

    std::optional<QString> selectedTeacherId() const;
    QString classHeader(int column) const;
    bool classChosen();

    void addClass();
    void deleteEverything();
    void renameTeacher();
    void deleteTeacher();
    void clearTeacherLoad();
    void clearAllLoads();
    void deleteClass();
    void renameClass();
    void chooseSubjects();
    void chooseFreeTime();
    void moveClass(int step);

    SchoolData &m_school;
    PanelDialogs &m_dialogs;
    std::function<void(bool)> m_setWindowEnabled;
    ReferenceEditor m_editor;
    NameList *m_teachers;
    QStackedWidget *m_teacherArea;
    QLabel *m_noTeachers;
    QTableWidget *m_load;
    QStackedWidget *m_loadArea;
    QLabel *m_noClasses;
    LoadPageButton *m_addTeacher;
    LoadPageButton *m_addClass;
    LoadPageButton *m_deleteEverything;
    QMenu *m_teacherMenu;
    QMenu *m_classMenu;
    QAction *m_moveLeft = nullptr;
    QAction *m_moveRight = nullptr;
    TeacherClassDialog *m_teacherClassDialog;
    SubjectsDialog *m_subjectsDialog;
    TeacherAvailabilityPanel *m_availabilityPanel;
    QStringList m_shownEntries;  // the selected teacher's entries in class order
    int m_classColumn = -1;
    QString m_className;  // lower case, to tell whether the column still holds that class
    int m_shownClassCount = 0;
};

}  // namespace timetable
