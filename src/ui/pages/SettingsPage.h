#pragma once

#include "app/SessionSettings.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QToolButton;

namespace timetable {

// The page "Настройки": every option of the session with its control. A control stores its
// option the moment the user changes it; filling the controls stores nothing.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    SettingsPage(SessionSettings &settings, QWidget *parent = nullptr);

    // The controls show the session's current options; nothing is stored.
    void showValues();
    // The folder of the open school, shown above "Открыть другую школу…".
    void showSchoolFolder(const QString &folder);
    // The free area at the right, where the room list and the automatically locked subjects go.
    QWidget *listsArea() const { return m_listsArea; }

Q_SIGNALS:
    // "Удалить старое расписание": the window opens the clean-up panel.
    void deleteOldFilesRequested();
    // "Открыть другую школу…": the window asks for another school's folder.
    void anotherSchoolRequested();

private:
    using FlagSetter = void (SessionSettings::*)(bool);

    QGroupBox *buildSchoolGroup();
    QGroupBox *buildTimetableGroup();
    QGroupBox *buildViewGroup();
    QGroupBox *buildRoomsGroup();
    QGroupBox *buildPrintGroup();
    QGroupBox *buildServerGroup();
    QCheckBox *check(const QString &caption, const QString &name, FlagSetter setter, bool Settings::*shown);
    // Two choices of one option: `yes` stores true, `no` false, each when it becomes checked.
    // An option with neither value leaves both as they are.
    QGroupBox *radioPair(const QString &title, const QString &yesCaption, const QString &yesName,
                         const QString &noCaption, const QString &noName, std::function<void(bool)> store,
                         std::function<std::optional<bool>(const Settings &)> shown);
    QLineEdit *serverEdit(const QString &name, void (SessionSettings::*setter)(const QString &));
    void enableServerFields(bool on);

    struct ShownCheck {
        QCheckBox *box;
        bool Settings::*value;
    };
    struct ShownPair {
        QRadioButton *yes;
        QRadioButton *no;
        std::function<std::optional<bool>(const Settings &)> value;
    };

    SessionSettings &m_settings;
    std::vector<ShownCheck> m_checks;
    std::vector<ShownPair> m_pairs;
    QComboBox *m_lessonSlots = nullptr;
    QComboBox *m_passes = nullptr;
    QSlider *m_columnWidth = nullptr;
    QGroupBox *m_secondShiftTables = nullptr;
    QLineEdit *m_serverHost = nullptr;
    QLineEdit *m_serverPort = nullptr;
    QLineEdit *m_serverLogin = nullptr;
    QLineEdit *m_serverPassword = nullptr;
    QToolButton *m_passwordEye = nullptr;
    QLineEdit *m_organisation = nullptr;
    QWidget *m_listsArea = nullptr;
    QLabel *m_schoolFolder = nullptr;
};

}  // namespace timetable
