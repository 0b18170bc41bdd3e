#pragma once

#include "PanelDialogs.h"

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace timetable {

class CloseCross;
class ReferenceEditor;

// "Предметы": the subjects of one teacher in one class, typed one per line. Saving stores
// them as the teacher's entry for the class; a refused entry leaves the panel open with the
// text so that it can be corrected; the cross closes it without writing.
class SubjectsDialog : public InWindowPanel {
    Q_OBJECT
public:
    SubjectsDialog(QWidget *host, ReferenceEditor &editor, std::function<void(bool)> setWindowEnabled);

    // className: the class in lower case; entry: the stored load entry.
    void open(const QString &teacherId, const QString &classId, const QString &className, const QString &entry);

    QLabel *heading() const { return m_heading; }
    QPlainTextEdit *memo() const { return m_memo; }
    QLabel *hint() const { return m_hint; }
    QPushButton *saveButton() const { return m_save; }
    CloseCross *closeCross() const { return m_cross; }

Q_SIGNALS:
    // The entry is in the database and the panel has closed.
    void saved();

private:
    void save();
    void closePanel();

    ReferenceEditor &m_editor;
    std::function<void(bool)> m_setWindowEnabled;
    QString m_teacherId;
    QString m_classId;
    QLabel *m_heading;
    QPlainTextEdit *m_memo;
    QLabel *m_hint;
    QPushButton *m_save;
    CloseCross *m_cross;
};

}  // namespace timetable
