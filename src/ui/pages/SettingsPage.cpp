/*
 * Lays out the settings page in two columns of group boxes whose controls write each change
 * straight to SessionSettings through its setters. Check boxes and radio pairs are made by helpers
 * that also record how to read each value back from Settings. showValues uses those records to set
 * every control from the stored values while all child widgets have their signals blocked. The
 * requests to open another school or to delete old files are only passed on as the page's own
 * signals.
 */
#include "SettingsPage.h"

#include "ui/common/ShownText.h"

#include "app/ToolHints.h"

#include "model/LessonDesignations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace timetable {

namespace {

// Draws an eye on a transparent square: two quadratic curves run from the left edge to the right,
// one bowed above and one below, around a filled pupil. For side 20 the middle is 10, the curves'
// control points sit at y -1 and 21, the outline pen is about 1.7 wide and the pupil radius is
// 3.6.
QIcon eyePicture(int side)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal middle = side / 2.0;
    QPainterPath lids;
    lids.moveTo(1.5, middle);
    lids.quadTo(middle, middle - side * 0.55, side - 1.5, middle);
    lids.quadTo(middle, middle + side * 0.55, 1.5, middle);
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), side / 12.0));
    painter.drawPath(lids);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x00, 0x61, 0xB0));
    painter.drawEllipse(QPointF(middle, middle), side * 0.18, side * 0.18);
    return QIcon(picture);
}

// The item texts are the numbers from first to last inclusive, so a chosen text converts straight
// back to its value; for 1 and 3 the items read 1, 2, 3.
QComboBox *numberList(int first, int last, const QString &name)
{
    auto *list = new QComboBox;
    list->setObjectName(name);
    for (int n = first; n <= last; ++n)
        list->addItem(QString::number(n));
    return list;
}

}  // namespace

SettingsPage::SettingsPage(SessionSettings &settings, QWidget *parent) : QWidget(parent), m_settings(settings)
{
    // Two columns, so that the page fits a window of 1224 pixels: the options of the timetable,
    // the look and the reference lists; then printing, rooms, the server and the clean-up.
    m_listsArea = new QWidget;
    m_listsArea->setObjectName(QStringLiteral("referenceListsArea"));
    // The area is given only an empty row layout without margins here.
    new QHBoxLayout(m_listsArea);
    m_listsArea->layout()->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    left->addWidget(buildTimetableGroup());
    left->addWidget(buildViewGroup());
    left->addWidget(m_listsArea);
    left->addStretch();

    auto *deleteOld = new QPushButton(QStringLiteral("Удалить старое расписание"));
    deleteOld->setObjectName(QStringLiteral("deleteOldFilesButton"));
    connect(deleteOld, &QPushButton::clicked, this, &SettingsPage::deleteOldFilesRequested);
    auto *middle = new QVBoxLayout;
    middle->addWidget(buildSchoolGroup());
    middle->addWidget(buildPrintGroup());
    middle->addWidget(buildRoomsGroup());
    middle->addWidget(buildServerGroup());
    middle->addWidget(deleteOld, 0, Qt::AlignLeft);
    middle->addStretch();

    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(16);
    columns->addLayout(left);
    columns->addLayout(middle);
    // The trailing stretch keeps both columns at their natural width on a wider window instead of
    // spreading them apart.
    columns->addStretch(1);

    // Called last, once every check box and radio pair has been recorded, so that all of them show
    // the stored values.
    showValues();
}

QGroupBox *SettingsPage::buildSchoolGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Школа"));
    auto *column = new QVBoxLayout(group);
    m_schoolFolder = new QLabel;
    m_schoolFolder->setObjectName(QStringLiteral("schoolFolderLabel"));
    m_schoolFolder->setWordWrap(true);
    // Made selectable so the shown path can be copied.
    m_schoolFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_schoolFolder);
    auto *another = new QPushButton(QStringLiteral("Открыть другую школу…"));
    another->setObjectName(QStringLiteral("anotherSchoolButton"));
    // The page does not open another school itself; it only passes the click on as its own signal.
    connect(another, &QPushButton::clicked, this, &SettingsPage::anotherSchoolRequested);
    column->addWidget(another, 0, Qt::AlignLeft);
    return group;
}

void SettingsPage::showSchoolFolder(const QString &folder)
{
    // On Windows, for example, C:/schools/a is shown as C:\schools\a.
    m_schoolFolder->setText(QStringLiteral("Папка школы: ") + QDir::toNativeSeparators(folder));
}

QGroupBox *SettingsPage::buildTimetableGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Параметры расписания"));
    auto *form = new QFormLayout(group);

    m_lessonSlots = numberList(kMinLessonSlots, kMaxLessonSlots, QStringLiteral("lessonSlotsCombo"));
    // The item text is the number itself, so toInt gives the slot count. The combo starts on its
    // first item, kMinLessonSlots, until showValues sets it.
    connect(m_lessonSlots, &QComboBox::currentIndexChanged, this,
            [this] { m_settings.setLessonSlots(m_lessonSlots->currentText().toInt()); });
    form->addRow(QStringLiteral("Количество уроков в день"), m_lessonSlots);

    m_passes = numberList(kMinPasses, kMaxPasses, QStringLiteral("passesCombo"));
    // The same hint is set on both the list and its label, so hovering over either one shows it.
    m_passes->setToolTip(shownText(passesHint()));
    connect(m_passes, &QComboBox::currentIndexChanged, this,
            [this] { m_settings.setPasses(m_passes->currentText().toInt()); });
    // The arrangement group has a list of passes too; both show the number in force.
    connect(&m_settings, &SessionSettings::passesChanged, m_passes, [this](int passes) {
        // Blocked so that echoing a change made elsewhere does not call setPasses again. Using
        // m_passes as the context ends the connection when the combo is destroyed.
        const QSignalBlocker quiet(m_passes);
        m_passes->setCurrentText(QString::number(passes));
    });
    auto *passesLabel = new QLabel(QStringLiteral("Количество проходов при автоподборе"));
    passesLabel->setObjectName(QStringLiteral("passesLabel"));
    passesLabel->setToolTip(shownText(passesHint()));
    form->addRow(passesLabel, m_passes);
    return group;
}

QGroupBox *SettingsPage::buildViewGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Внешний вид"));
    auto *column = new QVBoxLayout(group);
    column->addWidget(check(QStringLiteral("Анимировать перетаскивание уроков"), QStringLiteral("animateDragCheck"),
                            &SessionSettings::setAnimateDrag, &Settings::animateDrag));
    column->addWidget(check(QStringLiteral("Не изменять размер окна при показе (скрытии) панели инструментов"),
                            QStringLiteral("keepWindowSizeCheck"), &SessionSettings::setKeepWindowSize,
                            &Settings::keepWindowSize));

    m_columnWidth = new QSlider(Qt::Horizontal);
    m_columnWidth->setObjectName(QStringLiteral("columnWidthSlider"));
    m_columnWidth->setRange(kMinColumnWidth, kMaxColumnWidth);
    m_columnWidth->setToolTip(QStringLiteral("Ширина колонок"));
    // Each step is stored at once, including every value passed over while the slider is dragged.
    connect(m_columnWidth, &QSlider::valueChanged, &m_settings, &SessionSettings::setColumnWidth);
    auto *width = new QHBoxLayout;
    width->addWidget(new QLabel(QStringLiteral("Ширина колонок")));
    width->addWidget(m_columnWidth, 1);
    column->addLayout(width);

    // The value is wrapped in std::optional so it always has one, and showValues therefore always
    // checks one of the two buttons.
    column->addWidget(radioPair(QStringLiteral("Названия классов"), QStringLiteral("заглавные"),
                                QStringLiteral("classNameCapitalsRadio"), QStringLiteral("строчные"),
                                QStringLiteral("classNameLowerCaseRadio"),
                                [this](bool capitals) { m_settings.setClassNameCapitals(capitals); },
                                [](const Settings &s) { return std::optional<bool>(s.classNameCapitals); }));
    return group;
}

QGroupBox *SettingsPage::buildRoomsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Номера кабинетов"));
    auto *column = new QVBoxLayout(group);
    column->addWidget(check(QStringLiteral("подгружать в расписание при загрузке из сетки"),
                            QStringLiteral("roomsFromGridCheck"), &SessionSettings::setRoomsFromGrid,
                            &Settings::roomsFromGrid));
    column->addWidget(check(QStringLiteral("выгружать в сетку"), QStringLiteral("roomsInGridExportCheck"),
                            &SessionSettings::setRoomsInGridExport, &Settings::roomsInGridExport));
    return group;
}

QGroupBox *SettingsPage::buildPrintGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Параметры вывода на печать"));
    auto *column = new QVBoxLayout(group);
    column->addWidget(radioPair(QStringLiteral("Ориентация листа в Word"), QStringLiteral("Книжная"),
                                QStringLiteral("wordPortraitRadio"), QStringLiteral("Альбомная"),
                                QStringLiteral("wordLandscapeRadio"),
                                [this](bool portrait) { m_settings.setWordPortrait(portrait); },
                                [](const Settings &s) { return s.wordPortrait; }));
    column->addWidget(radioPair(QStringLiteral("Классы в таблице"), QStringLiteral("в строчку"),
                                QStringLiteral("classNamesInRowRadio"), QStringLiteral("в столбец"),
                                QStringLiteral("classNamesInColumnRadio"),
                                [this](bool inRow) { m_settings.setClassNamesInRow(inRow); },
                                [](const Settings &s) { return s.classNamesInRow; }));

    QCheckBox *secondShift = check(QStringLiteral("Вторая смена"), QStringLiteral("secondShiftCheck"),
                                   &SessionSettings::setSecondShift, &Settings::secondShift);
    column->addWidget(secondShift);
    m_secondShiftTables = radioPair(QStringLiteral("Две смены"), QStringLiteral("в одной таблице"),
                                    QStringLiteral("secondShiftOneTableRadio"), QStringLiteral("две разные таблицы"),
                                    QStringLiteral("secondShiftTwoTablesRadio"),
                                    [this](bool oneTable) { m_settings.setSecondShiftOneTable(oneTable); },
                                    [](const Settings &s) { return std::optional<bool>(s.secondShiftOneTable); });
    m_secondShiftTables->setObjectName(QStringLiteral("secondShiftTablesGroup"));
    // The choice of tables can be used only while the second shift is on.
    connect(secondShift, &QCheckBox::toggled, m_secondShiftTables, &QWidget::setEnabled);
    column->addWidget(m_secondShiftTables);
    return group;
}

QGroupBox *SettingsPage::buildServerGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Настройки сети"));
    auto *form = new QFormLayout(group);
    m_serverHost = serverEdit(QStringLiteral("serverHostEdit"), &SessionSettings::setServerHost);
    m_serverPort = serverEdit(QStringLiteral("serverPortEdit"), &SessionSettings::setServerPortText);
    m_serverLogin = serverEdit(QStringLiteral("serverLoginEdit"), &SessionSettings::setServerLogin);
    m_serverPassword = serverEdit(QStringLiteral("serverPasswordEdit"), &SessionSettings::setServerPassword);
    m_serverPassword->setEchoMode(QLineEdit::Password);
    // The name of the school that a publication is sent for.
    m_organisation = serverEdit(QStringLiteral("organisationEdit"), &SessionSettings::setOrganisation);

    // The password reads in clear only while the eye is held down.
    m_passwordEye = new QToolButton;
    m_passwordEye->setObjectName(QStringLiteral("passwordEyeButton"));
    m_passwordEye->setIcon(eyePicture(20));
    m_passwordEye->setAutoRaise(true);
    // NoFocus keeps a click on the eye from taking the focus away from the password field.
    m_passwordEye->setFocusPolicy(Qt::NoFocus);
    connect(m_passwordEye, &QToolButton::pressed, this, [this] { m_serverPassword->setEchoMode(QLineEdit::Normal); });
    connect(m_passwordEye, &QToolButton::released, this,
            [this] { m_serverPassword->setEchoMode(QLineEdit::Password); });
    auto *password = new QHBoxLayout;
    password->addWidget(m_serverPassword, 1);
    password->addWidget(m_passwordEye);

    form->addRow(QStringLiteral("IP"), m_serverHost);
    form->addRow(QStringLiteral("Порт"), m_serverPort);
    form->addRow(QStringLiteral("Логин"), m_serverLogin);
    form->addRow(QStringLiteral("Пароль"), password);
    form->addRow(QStringLiteral("Организация"), m_organisation);
    QCheckBox *useServer = check(QStringLiteral("Использовать сервер"), QStringLiteral("useServerCheck"),
                                 &SessionSettings::setUseServer, &Settings::useServer);
    // The server fields can be used only while the server is in use.
    connect(useServer, &QCheckBox::toggled, this, &SettingsPage::enableServerFields);
    form->addRow(useServer);
    return group;
}

QCheckBox *SettingsPage::check(const QString &caption, const QString &name, FlagSetter setter, bool Settings::*shown)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    // Each toggle is stored at once. The pointer to the Settings member is kept so that showValues
    // can read the same option back.
    connect(box, &QCheckBox::toggled, &m_settings, setter);
    m_checks.push_back({box, shown});
    return box;
}

QGroupBox *SettingsPage::radioPair(const QString &title, const QString &yesCaption, const QString &yesName,
                                   const QString &noCaption, const QString &noName, std::function<void(bool)> store,
                                   std::function<std::optional<bool>(const Settings &)> shown)
{
    auto *group = new QGroupBox(title);
    auto *yes = new QRadioButton(yesCaption, group);
    yes->setObjectName(yesName);
    auto *no = new QRadioButton(noCaption, group);
    no->setObjectName(noName);
    auto *row = new QHBoxLayout(group);
    row->addWidget(yes);
    row->addWidget(no);
    row->addStretch();
    // Only the button being turned on stores a value, so switching between the two calls store
    // once rather than again for the button being turned off.
    connect(yes, &QRadioButton::toggled, this, [store](bool checked) {
        if (checked)
            store(true);
    });
    connect(no, &QRadioButton::toggled, this, [store](bool checked) {
        if (checked)
            store(false);
    });
    // The reader is kept with the two buttons. showValues checks the button it names and leaves
    // both as they are when it gives no value.
    m_pairs.push_back({yes, no, std::move(shown)});
    return group;
}

QLineEdit *SettingsPage::serverEdit(const QString &name, void (SessionSettings::*setter)(const QString &))
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    // textEdited fires only for typing, not for setText, so filling the box in showValues never
    // writes the value back.
    connect(edit, &QLineEdit::textEdited, &m_settings, setter);
    return edit;
}

void SettingsPage::enableServerFields(bool on)
{
    // All six server controls, the eye included, are enabled or disabled together.
    for (QWidget *field : {static_cast<QWidget *>(m_serverHost), static_cast<QWidget *>(m_serverPort),
                           static_cast<QWidget *>(m_serverLogin), static_cast<QWidget *>(m_serverPassword),
                           static_cast<QWidget *>(m_passwordEye), static_cast<QWidget *>(m_organisation)})
        field->setEnabled(on);
}

void SettingsPage::showValues()
{
    // Controls set from the stored options must not store them again.
    std::vector<QSignalBlocker> quiet;
    // findChildren also reaches widgets nested in group boxes. Each blocker is released when the
    // function returns, which unblocks every control again.
    for (QWidget *control : findChildren<QWidget *>())
        quiet.emplace_back(control);

    const Settings &values = m_settings.values();
    // Reads the recorded member through its pointer; for the animate-drag box this is
    // values.animateDrag.
    for (const ShownCheck &c : m_checks)
        c.box->setChecked(values.*c.value);
    for (const ShownPair &p : m_pairs) {
        // Checking one button of a pair unchecks the other by auto-exclusivity, because both share
        // the group box as their parent.
        if (const std::optional<bool> yes = p.value(values))
            (*yes ? p.yes : p.no)->setChecked(true);
    }
    // setCurrentText picks the item with that text. On this non-editable list, a number outside
    // the range matches no item and leaves the selection where it was.
    m_lessonSlots->setCurrentText(QString::number(values.lessonSlots));
    m_passes->setCurrentText(QString::number(values.passes));
    m_columnWidth->setValue(values.columnWidth);
    m_serverHost->setText(values.serverHost);
    m_serverPort->setText(values.serverPortText);
    m_serverLogin->setText(values.serverLogin);
    m_serverPassword->setText(values.serverPassword);
    m_organisation->setText(values.organisation);
    // Applied by hand, because with the check boxes' signals blocked, their toggled connections to
    // these enablers did not fire.
    enableServerFields(values.useServer);
    m_secondShiftTables->setEnabled(values.secondShift);
}

}  // namespace timetable
