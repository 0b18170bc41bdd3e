#pragma once

#include <QWidget>

namespace timetable {

// The picture in the middle of the window while a long piece of work keeps it busy: a ring
// of dots and "Подождите...". It follows its parent's size and takes no clicks.
class WaitPicture : public QWidget {
    Q_OBJECT
public:
    explicit WaitPicture(QWidget *window);

    // Shown over everything and painted at once, before the work starts; or hidden.
    void showBusy(bool busy);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centre();
};

}  // namespace timetable
