/*
 * Qt list model of subject names with a parallel list of check flags, the two kept at equal sizes
 * by setSubjects. Program changes go through setChecked, which emits only dataChanged; changes
 * made through a view go through setData, which also emits userToggled.
 */
#include "SubjectLockModel.h"

namespace timetable {

SubjectLockModel::SubjectLockModel(QObject *parent) : QAbstractListModel(parent) {}

void SubjectLockModel::setSubjects(const QStringList &subjects)
{
    beginResetModel();
    m_subjects = subjects;
    m_checked = QList<bool>(subjects.size(), false);
    endResetModel();
}

bool SubjectLockModel::isChecked(int row) const
{
    return row >= 0 && row < m_checked.size() && m_checked.at(row);
}

void SubjectLockModel::setChecked(int row, bool checked)
{
    // Out-of-range rows and unchanged values are ignored, so no dataChanged is emitted for them.
    if (row < 0 || row >= m_checked.size() || m_checked.at(row) == checked)
        return;
    m_checked[row] = checked;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, {Qt::CheckStateRole});
}

int SubjectLockModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_subjects.size());
}

QVariant SubjectLockModel::data(const QModelIndex &index, int role) const
{
    // Negative rows are excluded by isValid.
    if (!index.isValid() || index.row() >= m_subjects.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_subjects.at(index.row());
    if (role == Qt::CheckStateRole)
        return m_checked.at(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool SubjectLockModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    // Any value other than Qt::Checked, partial check included, unchecks.
    const bool checked = value.toInt() == Qt::Checked;
    // An unchanged check reports success without emitting userToggled.
    if (isChecked(index.row()) == checked)
        return true;
    setChecked(index.row(), checked);
    Q_EMIT userToggled(index.row());
    return true;
}

Qt::ItemFlags SubjectLockModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
}

}  // namespace timetable
