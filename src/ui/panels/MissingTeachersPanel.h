#pragma once

#include "PanelDialogs.h"

#include <QStringList>

#include <functional>
#include <random>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace timetable {

// "Не указаны учителя": the lessons of the board that have no teacher, class by class. While
// it is open the rest of the window is disabled; its button, with one of four captions drawn
// at each opening, closes it. It stays where it opens.
class MissingTeachersPanel : public InWindowPanel {
    Q_OBJECT
public:
    // setWindowEnabled disables the window's tabs and pages while the panel is open.
    MissingTeachersPanel(QWidget *host, std::function<void(bool)> setWindowEnabled, std::uint64_t seed);

    // The entries as the missing-teacher check leaves them ("class\rsubject\r..."), shown
    // centred in front.
    void open(const QStringList &entries);

    static const QStringList &buttonCaptions();
    // The memo's text: each entry's class and subjects on lines of their own.
    static QString memoText(const QStringList &entries);

    QLabel *title() const { return m_title; }
    QPlainTextEdit *memo() const { return m_memo; }
    QPushButton *button() const { return m_button; }

private:
    void closePanel();

    std::function<void(bool)> m_setWindowEnabled;
    std::mt19937_64 m_random;
    QLabel *m_title;
    QPlainTextEdit *m_memo;
    QPushButton *m_button;
};

}  // namespace timetable
