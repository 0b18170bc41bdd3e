#pragma once

#include "PanelDialogs.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace timetable {

class CloseCross;
class ReferenceEditor;

// The panel that adds or renames a teacher or a class. Its caption tells the operation; a
// teacher's name is typed, a class's name is a number and a letter or typed freely. A refused
// name leaves the panel open with what was typed; the window stays inert until it closes.
class TeacherClassDialog : public InWindowPanel {
    Q_OBJECT
public:
    enum class Operation { AddTeacher, RenameTeacher, AddClass, RenameClass };

    TeacherClassDialog(QWidget *host, ReferenceEditor &editor, std::function<void(bool)> setWindowEnabled);

    void openAddTeacher();
    void openRenameTeacher(const QString &teacherId, const QString &name);
    // The caller has made sure there is a teacher to teach the class.
    void openAddClass();
    // shownName: the class as the load grid heads it, in lower case, for the caption.
    void openRenameClass(const QString &classId, const QString &shownName);

    Operation operation() const { return m_operation; }
    QLabel *caption() const { return m_caption; }
    QLineEdit *nameEdit() const { return m_nameEdit; }
    QRadioButton *numberAndLetterSwitch() const { return m_numberAndLetter; }
    QRadioButton *freeNameSwitch() const { return m_freeName; }
    QComboBox *numberList() const { return m_numbers; }
    QComboBox *letterList() const { return m_letters; }
    QPushButton *saveButton() const { return m_save; }
    CloseCross *closeCross() const { return m_cross; }

Q_SIGNALS:
    // The change is in the database and the panel has closed.
    void saved(Operation operation);

protected:
    void changeEvent(QEvent *event) override;

private:
    void open(Operation operation, const QString &caption, const QString &name);
    void useTeacherLayout();
    void useClassLayout();
    void enableNameSources();
    QString className() const;
    bool apply();
    void save();
    void closePanel();

    ReferenceEditor &m_editor;
    std::function<void(bool)> m_setWindowEnabled;
    Operation m_operation = Operation::AddTeacher;
    QString m_teacherId;
    QString m_classId;
    QLabel *m_caption;
    QLineEdit *m_nameEdit;
    QRadioButton *m_numberAndLetter;
    QRadioButton *m_freeName;
    QComboBox *m_numbers;
    QComboBox *m_letters;
    QPushButton *m_save;
    CloseCross *m_cross;
};

}  // namespace timetable
