/*
 * Tests SettingsPage against a real EditorSession over a new temporary program folder. The tests
 * cover each control's caption, that filling the page writes nothing, that each edit is stored at
 * once in the "Setting" groups set_1 to set_3 and survives a restart, and that SessionSettings
 * announces changes through its signals. The fixture owns the folder, the scripted dialog, the
 * session, the SessionSettings built on it and the page built on those, and rebuilds them in that
 * dependency order. Clicks land where a user would click, and stored values are read straight from
 * the database rather than from the page.
 */
#include "ui/pages/SettingsPage.h"

#include "ScriptedDialog.h"
#include "TestFiles.h"

#include "storage/Database.h"
#include "storage/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::ScriptedDialog;
using timetable::test::TempFolder;

namespace {

// A fixed date is handed to the session so results do not depend on the day the tests run.
const QDate kToday(2026, 9, 7);

// A click where the user clicks a check box or radio button: on its box and caption.
void clickButton(QAbstractButton *button)
{
    ASSERT_NE(button, nullptr);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement area =
        qobject_cast<QRadioButton *>(button) ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->style()->subElementRect(area, &option, button).center());
}

// The settings page of a new program folder, as the window shows it.
class SettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openSession());
        showPage();
    }

    // Ends the page and the session and starts the editor again over the same folder.
    void restart()
    {
        ASSERT_NO_FATAL_FAILURE(openSession());
        showPage();
    }

    void openSession()
    {
        // The page is built on `settings`, and `settings` on `session`, so they are released in
        // that order to leave nothing referring to a destroyed object.
        page.reset();
        settings.reset();
        session.reset();
        Result<std::unique_ptr<EditorSession>> opened = EditorSession::open(folder.path(), dialog, kToday);
        ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
        session = std::move(*opened);
        settings = std::make_unique<SessionSettings>(*session);
    }

    void showPage()
    {
        // The page gets a fixed size before it is shown, so every control is laid out before a
        // test clicks it.
        page = std::make_unique<SettingsPage>(*settings);
        page->resize(1350, 900);
        page->show();
    }

    // Finds a control by object name; a missing one is reported as a failure and null is returned,
    // which the caption test checks before use.
    template <class T>
    T *control(const char *name)
    {
        T *widget = page->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    Database &db() { return *session->school().db; }

    // Reads the value at numbered `position` of `group` in the table "Setting", as text.
    QString stored(const char *group, int position)
    {
        return db().readValue(QString::fromLatin1(group), QStringLiteral("Setting"), ReadAs::Text, QString::number(position));
    }

    // Every cell of the table "Setting" as stored.
    QList<StringTable> settingTable()
    {
        QList<StringTable> columns;
        for (const char *group : {"set_1", "set_2", "set_3"})
            columns << *db().records(QString::fromLatin1(group), QStringLiteral("Setting"));
        return columns;
    }

    // Records of each of the fourteen grid tables.
    QList<int> gridRecordCounts()
    {
        QList<int> counts;
        for (const QString &table : gridTables())
            counts << int(db().records(QStringLiteral("*Setka"), table)->rowCount()) - 1;
        return counts;
    }

    TempFolder folder;
    ScriptedDialog dialog;
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<SessionSettings> settings;
    std::unique_ptr<SettingsPage> page;
};

}  // namespace

// Group titles and label texts are collected and searched, so their order and nesting on the page
// do not matter.
TEST_F(SettingsPageTest, EveryControlCarriesItsCaption)
{
    const struct {
        const char *name;
        QString caption;
    } buttons[] = {
        {"useServerCheck", QStringLiteral("Использовать сервер")},
        {"wordPortraitRadio", QStringLiteral("Книжная")},
        {"wordLandscapeRadio", QStringLiteral("Альбомная")},
        {"classNamesInRowRadio", QStringLiteral("в строчку")},
        {"classNamesInColumnRadio", QStringLiteral("в столбец")},
        {"roomsFromGridCheck", QStringLiteral("подгружать в расписание при загрузке из сетки")},
        {"animateDragCheck", QStringLiteral("Анимировать перетаскивание уроков")},
        {"secondShiftCheck", QStringLiteral("Вторая смена")},
        {"secondShiftOneTableRadio", QStringLiteral("в одной таблице")},
        {"secondShiftTwoTablesRadio", QStringLiteral("две разные таблицы")},
        {"roomsInGridExportCheck", QStringLiteral("выгружать в сетку")},
        {"keepWindowSizeCheck",
         QStringLiteral("Не изменять размер окна при показе (скрытии) панели инструментов")},
        {"classNameCapitalsRadio", QStringLiteral("заглавные")},
        {"classNameLowerCaseRadio", QStringLiteral("строчные")},
        {"deleteOldFilesButton", QStringLiteral("Удалить старое расписание")},
    };
    for (const auto &b : buttons) {
        if (auto *button = control<QAbstractButton>(b.name)) {
            EXPECT_EQ(button->text(), b.caption) << b.name;
        }
    }
    QStringList groups;
    for (const QGroupBox *group : page->findChildren<QGroupBox *>())
        groups << group->title();
    for (const QString &title : {QStringLiteral("Параметры вывода на печать"),
                                 QStringLiteral("Ориентация листа в Word"), QStringLiteral("Настройки сети")})
        EXPECT_TRUE(groups.contains(title)) << title.toStdString();
    QStringList labels;
    for (const QLabel *label : page->findChildren<QLabel *>())
        labels << label->text();
    for (const QString &text : {QStringLiteral("IP"), QStringLiteral("Порт"), QStringLiteral("Логин"),
                                QStringLiteral("Пароль"), QStringLiteral("Количество проходов при автоподборе")})
        EXPECT_TRUE(labels.contains(text)) << text.toStdString();
    EXPECT_EQ(control<QSlider>("columnWidthSlider")->toolTip(), QStringLiteral("Ширина колонок"));
    // Exactly one slider is allowed, and no widget may carry the pair-keeping tooltip; both of
    // those belong to the board page.
    EXPECT_EQ(page->findChildren<QSlider *>().size(), 1) << "the second-shift sliders live on the board page";
    for (const QWidget *w : page->findChildren<QWidget *>())
        EXPECT_NE(w->toolTip(), QStringLiteral("Не разбивать парные уроки")) << "pair keeping lives on the board page";
}

// The unusual texts are written directly, then the session is reopened so the page is filled from
// them. The table is captured before the page exists, and processEvents lets any queued write-back
// happen before the comparison.
TEST_F(SettingsPageTest, FillingThePageStoresNothing)
{
    // Texts that a control would store in another form, so that a write-back shows.
    const struct {
        SettingId id;
        const char *text;
    } unusual[] = {
        {SettingId::LessonSlots, "08"},  {SettingId::Passes, "07"},     {SettingId::ColumnWidth, "070"},
        {SettingId::ServerPort, "80a"},  {SettingId::UseServer, "1"},   {SettingId::SecondShift, "1"},
        {SettingId::WordOrientation, "0"}, {SettingId::ClassNameCapitals, "0"}, {SettingId::RoomsFromGrid, "5"},
    };
    for (const auto &u : unusual)
        ASSERT_TRUE(SettingsStore(db()).write(u.id, QString::fromLatin1(u.text)).ok());
    ASSERT_NO_FATAL_FAILURE(openSession());
    const QList<StringTable> before = settingTable();

    showPage();
    QCoreApplication::processEvents();

    EXPECT_EQ(settingTable(), before);
    // Each control normalises what it shows: "08" shows as 8, "070" gives 70, "80a" gives port 0,
    // "0" chooses landscape and lower case, and "5" leaves the check box clear.
    EXPECT_EQ(control<QComboBox>("lessonSlotsCombo")->currentText(), QStringLiteral("8"));
    EXPECT_EQ(control<QComboBox>("passesCombo")->currentText(), QStringLiteral("7"));
    EXPECT_EQ(control<QSlider>("columnWidthSlider")->value(), 70);
    EXPECT_EQ(control<QLineEdit>("serverPortEdit")->text(), QStringLiteral("0"));
    EXPECT_TRUE(control<QCheckBox>("useServerCheck")->isChecked());
    EXPECT_TRUE(control<QLineEdit>("serverHostEdit")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>("secondShiftCheck")->isChecked());
    EXPECT_TRUE(control<QGroupBox>("secondShiftTablesGroup")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>("wordLandscapeRadio")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("wordPortraitRadio")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("classNameLowerCaseRadio")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("roomsFromGridCheck")->isChecked()) << "only \"1\" means yes";
}

// Each of the two check boxes is toggled, then the editor is restarted; the toggled one must keep
// its new state and its neighbour its old one.
TEST_F(SettingsPageTest, ACheckedOptionHoldsAfterARestartAndLeavesTheOtherAlone)
{
    const struct {
        const char *clicked;
        const char *other;
    } cases[] = {{"roomsFromGridCheck", "roomsInGridExportCheck"}, {"roomsInGridExportCheck", "roomsFromGridCheck"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clicked);
        const bool clickedBefore = control<QCheckBox>(c.clicked)->isChecked();
        const bool otherBefore = control<QCheckBox>(c.other)->isChecked();
        clickButton(control<QCheckBox>(c.clicked));
        ASSERT_EQ(control<QCheckBox>(c.clicked)->isChecked(), !clickedBefore);
        ASSERT_NO_FATAL_FAILURE(restart());
        EXPECT_EQ(control<QCheckBox>(c.clicked)->isChecked(), !clickedBefore);
        EXPECT_EQ(control<QCheckBox>(c.other)->isChecked(), otherBefore);
    }
    // Read from the session options after the second restart, so it reflects what was stored, not
    // the widget.
    EXPECT_FALSE(session->context().options.roomsFromGrid);
}

// Four fields follow the check box together. Each click stores "1" or "0" at position 7 of set_1
// and emits useServerChanged with the new state.
TEST_F(SettingsPageTest, ServerFieldsAreEditableOnlyWhileTheServerIsUsed)
{
    QSignalSpy announced(settings.get(), &SessionSettings::useServerChanged);
    const char *fields[] = {"serverHostEdit", "serverPortEdit", "serverLoginEdit", "serverPasswordEdit"};
    auto *useServer = control<QCheckBox>("useServerCheck");
    ASSERT_FALSE(useServer->isChecked());
    for (const char *field : fields)
        EXPECT_FALSE(control<QLineEdit>(field)->isEnabled()) << field;

    clickButton(useServer);
    EXPECT_EQ(stored("set_1", 7), QStringLiteral("1"));
    for (const char *field : fields)
        EXPECT_TRUE(control<QLineEdit>(field)->isEnabled()) << field;

    clickButton(useServer);
    EXPECT_EQ(stored("set_1", 7), QStringLiteral("0"));
    for (const char *field : fields)
        EXPECT_FALSE(control<QLineEdit>(field)->isEnabled()) << field;
    ASSERT_EQ(announced.count(), 2);
    EXPECT_EQ(announced.at(0).at(0).toBool(), true);
    EXPECT_EQ(announced.at(1).at(0).toBool(), false);
}

// Each keystroke is stored: a single backspace already changes the stored host. The port is kept
// as typed, "80a", while its parsed value is 0, and after a restart the field shows that 0.
TEST_F(SettingsPageTest, ServerFieldsAreStoredOnEveryKeyAndAPortWithALetterReadsAsZero)
{
    clickButton(control<QCheckBox>("useServerCheck"));
    auto *host = control<QLineEdit>("serverHostEdit");
    QTest::keyClicks(host, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(stored("set_1", 3), QStringLiteral("10.0.0.5"));
    QTest::keyClick(host, Qt::Key_Backspace);
    EXPECT_EQ(stored("set_1", 3), QStringLiteral("10.0.0."));

    auto *port = control<QLineEdit>("serverPortEdit");
    // Selecting all first makes the typed text replace the field's current content instead of
    // being appended to it.
    port->selectAll();
    QTest::keyClicks(port, QStringLiteral("80a"));
    EXPECT_EQ(stored("set_1", 4), QStringLiteral("80a"));
    EXPECT_EQ(settings->values().serverPort, 0);

    QTest::keyClicks(control<QLineEdit>("serverLoginEdit"), QStringLiteral("zavuch"));
    EXPECT_EQ(stored("set_1", 5), QStringLiteral("zavuch"));

    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(control<QLineEdit>("serverPortEdit")->text(), QStringLiteral("0"));
    EXPECT_EQ(settings->values().serverPort, 0);
    EXPECT_EQ(control<QLineEdit>("serverHostEdit")->text(), QStringLiteral("10.0.0."));
    EXPECT_EQ(control<QLineEdit>("serverLoginEdit")->text(), QStringLiteral("zavuch"));
}

// The password is stored as typed and is shown in clear only between the eye's press and release;
// after a restart it is loaded again in password mode.
TEST_F(SettingsPageTest, ThePasswordIsShownOnlyWhileTheEyeIsHeld)
{
    clickButton(control<QCheckBox>("useServerCheck"));
    auto *password = control<QLineEdit>("serverPasswordEdit");
    auto *eye = control<QToolButton>("passwordEyeButton");
    QTest::keyClicks(password, QStringLiteral("secret7"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_NE(password->displayText(), QStringLiteral("secret7"));
    EXPECT_EQ(SettingsStore(db()).readServerPassword().value(), QStringLiteral("secret7"));

    QTest::mousePress(eye, Qt::LeftButton);
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(password->displayText(), QStringLiteral("secret7"));
    QTest::mouseRelease(eye, Qt::LeftButton);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_NE(password->displayText(), QStringLiteral("secret7"));

    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(control<QLineEdit>("serverPasswordEdit")->text(), QStringLiteral("secret7"));
    EXPECT_EQ(control<QLineEdit>("serverPasswordEdit")->echoMode(), QLineEdit::Password);
}

TEST_F(SettingsPageTest, RadioButtonsStoreTheirChoiceWhenTheyBecomeChecked)
{
    // The shift table radios sit in a group that is disabled until the second shift is on, and a
    // disabled radio would ignore the click.
    clickButton(control<QCheckBox>("secondShiftCheck"));  // the table choice of the shifts opens
    const struct {
        const char *radio;
        const char *partner;
        const char *group;
        int position;
        const char *value;
    } clicks[] = {
        {"classNamesInColumnRadio", "classNamesInRowRadio", "set_1", 9, "0"},
        {"classNamesInRowRadio", "classNamesInColumnRadio", "set_1", 9, "1"},
        {"wordLandscapeRadio", "wordPortraitRadio", "set_1", 8, "0"},
        {"wordPortraitRadio", "wordLandscapeRadio", "set_1", 8, "1"},
        {"secondShiftTwoTablesRadio", "secondShiftOneTableRadio", "set_2", 7, "0"},
        {"secondShiftOneTableRadio", "secondShiftTwoTablesRadio", "set_2", 7, "1"},
        {"classNameLowerCaseRadio", "classNameCapitalsRadio", "set_3", 5, "0"},
        {"classNameCapitalsRadio", "classNameLowerCaseRadio", "set_3", 5, "1"},
    };
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.radio);
        ASSERT_NE(stored(c.group, c.position), QString::fromLatin1(c.value));
        clickButton(control<QRadioButton>(c.radio));
        EXPECT_EQ(stored(c.group, c.position), QString::fromLatin1(c.value));
        EXPECT_TRUE(control<QRadioButton>(c.radio)->isChecked());
        EXPECT_FALSE(control<QRadioButton>(c.partner)->isChecked());
    }
}

// Each click changes the case, so both emit classNameCaseChanged, and the board options follow at
// once.
TEST_F(SettingsPageTest, TheClassNameCaseReachesTheBoardOptions)
{
    QSignalSpy changed(settings.get(), &SessionSettings::classNameCaseChanged);
    clickButton(control<QRadioButton>("classNameLowerCaseRadio"));
    EXPECT_FALSE(session->context().options.classNameCapitals);
    clickButton(control<QRadioButton>("classNameCapitalsRadio"));
    EXPECT_TRUE(session->context().options.classNameCapitals);
    EXPECT_EQ(changed.count(), 2);
}

// The table-choice group is enabled exactly while the check box is checked; each click stores "1"
// or "0" at position 6 of set_2 and emits secondShiftChanged.
TEST_F(SettingsPageTest, TheSecondShiftCheckSwitchesTheShiftAndItsTableChoice)
{
    auto *check = control<QCheckBox>("secondShiftCheck");
    auto *tables = control<QGroupBox>("secondShiftTablesGroup");
    ASSERT_FALSE(check->isChecked());
    EXPECT_FALSE(tables->isEnabled());
    QSignalSpy announced(settings.get(), &SessionSettings::secondShiftChanged);

    clickButton(check);
    EXPECT_TRUE(session->context().options.secondShift);
    EXPECT_EQ(stored("set_2", 6), QStringLiteral("1"));
    EXPECT_TRUE(tables->isEnabled());

    clickButton(check);
    EXPECT_FALSE(session->context().options.secondShift);
    EXPECT_EQ(stored("set_2", 6), QStringLiteral("0"));
    EXPECT_FALSE(tables->isEnabled());
    EXPECT_EQ(announced.count(), 2);
}

// The list offers 6 to 16 slots, 11 items in all, starting at 8. Choosing a value resizes all
// fourteen grid tables to that many records, stores it at position 3 of set_2 and updates the
// school's counter. setCurrentIndex from code triggers the same handling as a user's choice.
TEST_F(SettingsPageTest, TheLessonSlotsListChangesTheGridRecords)
{
    auto *slots = control<QComboBox>("lessonSlotsCombo");
    ASSERT_EQ(slots->count(), 11);
    EXPECT_EQ(slots->itemText(0), QStringLiteral("6"));
    EXPECT_EQ(slots->itemText(10), QStringLiteral("16"));
    ASSERT_EQ(slots->currentText(), QStringLiteral("8"));
    ASSERT_EQ(gridRecordCounts(), QList<int>(14, 8));

    slots->setCurrentIndex(slots->findText(QStringLiteral("6")));
    EXPECT_EQ(gridRecordCounts(), QList<int>(14, 6));
    EXPECT_EQ(stored("set_2", 3), QStringLiteral("6"));
    EXPECT_EQ(session->school().counters.lessonSlots, 6);

    slots->setCurrentIndex(slots->findText(QStringLiteral("9")));
    EXPECT_EQ(gridRecordCounts(), QList<int>(14, 9));
    EXPECT_EQ(stored("set_2", 3), QStringLiteral("9"));

    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(control<QComboBox>("lessonSlotsCombo")->currentText(), QStringLiteral("9"));
}

// Forty items, 1 to 40; choosing 25 stores it at position 9 of set_2 and updates the school's pass
// counter.
TEST_F(SettingsPageTest, ThePassesListStoresItsChoiceAndExplainsItself)
{
    auto *passes = control<QComboBox>("passesCombo");
    ASSERT_EQ(passes->count(), 40);
    EXPECT_EQ(passes->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(passes->itemText(39), QStringLiteral("40"));
    EXPECT_EQ(control<QLabel>("passesLabel")->toolTip(),
              QStringLiteral("Программа подберет указанное количество вариантов расписания и\n"
                             "выведет в качестве итогового то расписание, в котором наименьшее количество окон.\n"
                             "Большее количество проходов требует большее количество времени."));

    passes->setCurrentIndex(passes->findText(QStringLiteral("25")));
    EXPECT_EQ(stored("set_2", 9), QStringLiteral("25"));
    EXPECT_EQ(session->school().counters.passes, 25);
}

// Three keys move the slider three times: one step right, then End to 80 and Home to 55. Each move
// stores the value at position 4 of set_3 and is announced once. The start must be below 80, or
// Right would change nothing.
TEST_F(SettingsPageTest, TheColumnWidthSliderStoresAndAnnouncesEachStep)
{
    QSignalSpy announced(settings.get(), &SessionSettings::columnWidthChanged);
    auto *slider = control<QSlider>("columnWidthSlider");
    EXPECT_EQ(slider->minimum(), 55);
    EXPECT_EQ(slider->maximum(), 80);
    const int start = slider->value();
    ASSERT_LT(start, 80);

    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(stored("set_3", 4), QString::number(start + 1));
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(stored("set_3", 4), QStringLiteral("80"));
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(stored("set_3", 4), QStringLiteral("55"));

    ASSERT_EQ(announced.count(), 3);
    EXPECT_EQ(announced.at(0).at(0).toInt(), start + 1);
    EXPECT_EQ(announced.at(1).at(0).toInt(), 80);
    EXPECT_EQ(announced.at(2).at(0).toInt(), 55);
}

// The button only asks for the clean-up by signal; the page itself shows no dialog.
TEST_F(SettingsPageTest, TheDeleteButtonAsksForTheCleanUp)
{
    QSignalSpy requested(page.get(), &SettingsPage::deleteOldFilesRequested);
    QTest::mouseClick(control<QPushButton>("deleteOldFilesButton"), Qt::LeftButton);
    EXPECT_EQ(requested.count(), 1);
    EXPECT_TRUE(dialog.told().isEmpty());
}
