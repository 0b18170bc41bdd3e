#pragma once

#include <QListView>

namespace timetable {

// The check list of subjects to lock: as wide as its longest subject beside the check box,
// within bounds, so that a name is cut only when the panel has no room for it.
class SubjectLockList : public QListView {
    Q_OBJECT
public:
    static constexpr int kNarrowest = 140;
    static constexpr int kWidest = 220;

    explicit SubjectLockList(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    // The list's width that shows `text` whole beside its check box, with room for the
    // vertical scroll bar.
    int widthShowingWhole(const QString &text) const;
    // The width of the text area of a row as wide as `rowWidth`, as the style lays it out.
    int textWidthInRow(int rowWidth) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    // How the style is told about a row: a check box beside the text.
    QStyleOptionViewItem rowOption() const;
    void fitWidth();
};

}  // namespace timetable
