#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace timetable {

// The list "Заблокировать": one item per subject of the load, checked = every lesson of the
// subject is locked. A check changed by the user through a view is announced by
// userToggled; the program's own changes (setChecked) are not.
class SubjectLockModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SubjectLockModel(QObject *parent = nullptr);

    void setSubjects(const QStringList &subjects);  // every item unchecked
    QStringList subjects() const { return m_subjects; }
    int count() const { return int(m_subjects.size()); }
    QString subject(int row) const { return m_subjects.value(row); }
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    int indexOf(const QString &subject) const { return int(m_subjects.indexOf(subject)); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    void userToggled(int row);

private:
    QStringList m_subjects;
    QList<bool> m_checked;
};

}  // namespace timetable
