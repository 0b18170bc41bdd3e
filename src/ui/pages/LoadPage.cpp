/*
 * Shows and edits the teaching load: a list of teachers on the left and, for the selected teacher,
 * a grid of one row with a column per class, each cell holding that teacher's subjects in the
 * class. Changes go through m_editor, which is built on the school data and the dialogs; the
 * teacher/class dialog, the subjects dialog and the availability panel share it and are registered
 * with PanelDialogs. After a change afterChange rebuilds the teacher list, which rebuilds the
 * grid, and classesChanged is emitted only when the number of classes differs. The chosen class
 * column is remembered by index and by lower-cased name, so it survives a rebuild only while it
 * still holds the same class.
 */
#include "LoadPage.h"

#include "NameList.h"
#include "ui/common/Fonts.h"
#include "ui/common/GridHeader.h"
#include "ui/panels/PanelDialogs.h"
#include "ui/panels/SubjectsDialog.h"
#include "ui/panels/TeacherAvailabilityPanel.h"
#include "ui/panels/TeacherClassDialog.h"

#include "board/BoardOperations.h"
#include "model/AvailabilityWeekdays.h"
#include "model/TextRules.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace timetable {

namespace {

// The teacher area is fixed at 165 pixels so that the grid takes the rest of the width; the name
// list itself is given 140.
constexpr int kTeacherListWidth = 165;
constexpr int kTeacherNameWidth = 140;

// Grey centred text that a stacked area shows in place of an empty teacher list or class grid.
QLabel *emptyListLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(calibri(12));
    label->setStyleSheet(QStringLiteral("color: #7A7A7A;"));
    return label;
}

// A green plus with strokes 3 pixels wide and rounded ends, each arm half long; the add buttons
// draw it at (30, 12) with half 5, so it covers x 25..35 and y 7..17.
void drawPlus(QPainter &painter, QPointF centre, qreal half)
{
    painter.setPen(QPen(QColor(0x2E, 0x9E, 0x4F), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
    painter.drawLine(centre - QPointF(0, half), centre + QPointF(0, half));
}

// A load entry in its cell: one subject a line, 19 pixels each, a long name in smaller
// letters rather than cut.
class LoadEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws background, selection and focus with the text removed, so it does not draw
    // the multi-line text its own way; the subjects are then drawn one per line from the top of
    // the cell.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
        const QStringList subjects = index.data().toString().split(QLatin1Char('\n'));
        painter->save();
        // A selected cell uses the palette's highlighted text colour so that its lines stay
        // readable on the selection.
        painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                             : option.palette.text().color());
        // Two pixels of padding on each side; each line box is 19 pixels high, so an entry of
        // three subjects takes 57 pixels.
        QRect line(option.rect.x() + 2, option.rect.y(), option.rect.width() - 4, kLineHeight);
        for (const QString &subject : subjects) {
            // Each subject starts again from the cell's font, so one long name does not shrink the
            // others.
            QFont font = option.font;
            // The font shrinks one point at a time while the line is too wide, but never below 7
            // points: a name too wide at 11 points tries 10, 9 and so on, and at 7 it is drawn
            // centred as it is.
            while (font.pointSize() > 7 && QFontMetrics(font).horizontalAdvance(subject) > line.width())
                font.setPointSize(font.pointSize() - 1);
            painter->setFont(font);
            painter->drawText(line, Qt::AlignCenter, subject);
            line.translate(0, kLineHeight);
        }
        painter->restore();
    }

private:
    static constexpr int kLineHeight = 19;
};

}  // namespace

// The size is fixed to the button's own size hint, so the layout never stretches it; the pictures
// are drawn at fixed pixel coordinates.
LoadPageButton::LoadPageButton(Picture picture, const QString &hint, QWidget *parent)
    : QAbstractButton(parent), m_picture(picture)
{
    setToolTip(hint);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

// Repaints only on a real change, since every Enter and Leave on a button resets all three.
void LoadPageButton::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

// Each picture is drawn on a white square with a 2-pixel frame inset by one pixel, so the whole
// pen stays inside the button; a disabled button uses grey ink.
void LoadPageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor::fromRgba(border()), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    const QColor ink = isEnabled() ? QColor(0x0, 0x61, 0xB0) : QColor(0xB0, 0xB0, 0xB0);
    switch (m_picture) {
    case Picture::AddTeacher:
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QRectF(11, 8, 12, 12));
        // Qt measures the span in sixteenths of a degree, so 0 to 180 * 16 is the upper half of
        // the ellipse: the shoulders under the head.
        painter.drawPie(QRectF(6, 22, 22, 20), 0, 180 * 16);
        drawPlus(painter, {30, 12}, 5);
        break;
    case Picture::AddClass:
        painter.setPen(QPen(ink, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(7, 11, 20, 20));
        painter.drawLine(QPointF(7, 18), QPointF(27, 18));
        drawPlus(painter, {30, 12}, 5);
        break;
    case Picture::DeleteEverything:
        // The cross is red only while the button is enabled; disabled it takes the same grey as
        // the other pictures.
        painter.setPen(QPen(isEnabled() ? QColor(0xD5, 0x4A, 0x4D) : ink, 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(12, 12), QPointF(28, 28));
        painter.drawLine(QPointF(28, 12), QPointF(12, 28));
        break;
    }
}

LoadPage::LoadPage(SchoolData &school, PanelDialogs &dialogs, std::function<void(bool)> setWindowEnabled,
                   QWidget *host, QWidget *parent)
    : QWidget(parent),
      m_school(school),
      m_dialogs(dialogs),
      m_setWindowEnabled(std::move(setWindowEnabled)),
      m_editor(school, dialogs)
{
    m_addTeacher = new LoadPageButton(LoadPageButton::Picture::AddTeacher, QStringLiteral("Добавить учителя"), this);
    m_addClass = new LoadPageButton(LoadPageButton::Picture::AddClass, QStringLiteral("Добавить класс"), this);
    m_deleteEverything =
        new LoadPageButton(LoadPageButton::Picture::DeleteEverything, QStringLiteral("Удалить ВСЁ"), this);
    auto *buttons = new QHBoxLayout;
    for (LoadPageButton *button : {m_addTeacher, m_addClass, m_deleteEverything}) {
        // The page filters the buttons' Enter and Leave events to highlight the one under the
        // mouse.
        button->installEventFilter(this);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto *title = new QLabel(QStringLiteral("Учителя"));
    title->setFont(calibri(13, true));
    m_teachers = new NameList(kTeacherNameWidth);
    m_teachers->setFont(calibri(11));
    m_teachers->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sits on the viewport, where the list's mouse presses arrive, not on the list
    // itself.
    m_teachers->viewport()->installEventFilter(this);
    m_noTeachers = emptyListLabel(QStringLiteral("Список учителей пуст"));
    // The stacked area swaps the list for its empty-list label rather than hiding one of them, so
    // the left column keeps its width.
    m_teacherArea = new QStackedWidget;
    m_teacherArea->setFixedWidth(kTeacherListWidth);
    m_teacherArea->addWidget(m_teachers);
    m_teacherArea->addWidget(m_noTeachers);
    auto *left = new QVBoxLayout;
    left->addWidget(title);
    left->addWidget(m_teacherArea, 1);

    m_load = new QTableWidget(this);
    // Parented to the table, so the delegate is deleted with it.
    m_load->setItemDelegate(new LoadEntryDelegate(m_load));
    m_load->setHorizontalHeader(new GridHeader(m_load));
    m_load->verticalHeader()->hide();
    // The row is as high as the teacher's longest entry, down to one line of 19 pixels.
    m_load->verticalHeader()->setMinimumSectionSize(1);
    m_load->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_load->setSelectionMode(QAbstractItemView::SingleSelection);
    m_load->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_load->setWordWrap(false);
    m_load->setFont(calibri(11));
    m_load->setContextMenuPolicy(Qt::CustomContextMenu);
    m_noClasses = emptyListLabel(QStringLiteral("Список классов пуст"));
    m_loadArea = new QStackedWidget;
    m_loadArea->addWidget(m_load);
    m_loadArea->addWidget(m_noClasses);

    auto *lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addWidget(m_loadArea, 1);
    auto *column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addLayout(lists, 1);

    // The three panels are created on host, not on this page, and each receives the same
    // window-enabling callback.
    m_teacherClassDialog = new TeacherClassDialog(host, m_editor, m_setWindowEnabled);
    m_subjectsDialog = new SubjectsDialog(host, m_editor, m_setWindowEnabled);
    m_availabilityPanel = new TeacherAvailabilityPanel(host, m_editor, m_setWindowEnabled);
    buildTeacherMenu();
    buildClassMenu();

    connect(m_addTeacher, &QAbstractButton::clicked, m_teacherClassDialog, &TeacherClassDialog::openAddTeacher);
    connect(m_addClass, &QAbstractButton::clicked, this, &LoadPage::addClass);
    connect(m_deleteEverything, &QAbstractButton::clicked, this, &LoadPage::deleteEverything);
    // Selecting another teacher rebuilds the grid; showTeachers blocks this signal while it
    // selects, so the grid is built once per rebuild.
    connect(m_teachers, &QTableWidget::itemSelectionChanged, this, &LoadPage::showSelectedLoad);
    // Pressing any cell chooses its class column; a double click also opens the subjects dialog
    // for it.
    connect(m_load, &QTableWidget::cellPressed, this, [this](int, int column) { selectClassColumn(column); });
    connect(m_load, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        selectClassColumn(column);
        chooseSubjects();
    });
    // A saved teacher or class can change both lists and the number of classes, so it goes through
    // afterChange; a saved choice of subjects only reloads the selected teacher's row.
    connect(m_teacherClassDialog, &TeacherClassDialog::saved, this, [this] { afterChange(); });
    connect(m_subjectsDialog, &SubjectsDialog::saved, this, &LoadPage::showSelectedLoad);

    m_dialogs.addEditingPanel(m_teacherClassDialog);
    m_dialogs.addEditingPanel(m_subjectsDialog);
    m_dialogs.addEditingPanel(m_availabilityPanel);
    // The starting count that afterChange compares with before it emits classesChanged.
    m_shownClassCount = m_school.reference.classCount();
}

LoadPage::~LoadPage() = default;

void LoadPage::buildTeacherMenu()
{
    // Each teacher action acts on the selected teacher and returns without effect when none is
    // selected.
    m_teacherMenu = new QMenu(this);
    connect(m_teacherMenu->addAction(QStringLiteral("Изменить ФИО")), &QAction::triggered, this,
            &LoadPage::renameTeacher);
    connect(m_teacherMenu->addAction(QStringLiteral("Удалить из нагрузки")), &QAction::triggered, this,
            &LoadPage::deleteTeacher);
    m_teacherMenu->addSeparator();
    connect(m_teacherMenu->addAction(QStringLiteral("Очистить нагрузку учителя")), &QAction::triggered, this,
            &LoadPage::clearTeacherLoad);
    connect(m_teacherMenu->addAction(QStringLiteral("Очистить нагрузку у ВСЕХ учителей")), &QAction::triggered,
            this, &LoadPage::clearAllLoads);
    m_teacherMenu->addSeparator();
    connect(m_teacherMenu->addAction(QStringLiteral("Свободные дни и уроки…")), &QAction::triggered, this,
            &LoadPage::chooseFreeTime);
    connect(m_teachers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_teacherMenu->popup(m_teachers->viewport()->mapToGlobal(at)); });
}

void LoadPage::buildClassMenu()
{
    m_classMenu = new QMenu(this);
    // The disabled first item serves as the menu's title.
    m_classMenu->addAction(QStringLiteral("Действия с классом"))->setEnabled(false);
    connect(m_classMenu->addAction(QStringLiteral("Удалить")), &QAction::triggered, this, &LoadPage::deleteClass);
    connect(m_classMenu->addAction(QStringLiteral("Переименовать")), &QAction::triggered, this,
            &LoadPage::renameClass);
    connect(m_classMenu->addAction(QStringLiteral("Указать предметы")), &QAction::triggered, this,
            &LoadPage::chooseSubjects);
    // The move actions are kept so that selectClassColumn and keepClassColumn can switch them on
    // and off.
    m_moveLeft = m_classMenu->addAction(QStringLiteral("Сдвинуть ←"));
    connect(m_moveLeft, &QAction::triggered, this, [this] { moveClass(-1); });
    m_moveRight = m_classMenu->addAction(QStringLiteral("Сдвинуть →"));
    connect(m_moveRight, &QAction::triggered, this, [this] { moveClass(1); });
    connect(m_load, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_classMenu->popup(m_load->viewport()->mapToGlobal(at)); });
}

void LoadPage::showLoad()
{
    // A full reload starts again from the first teacher.
    showTeachers(0);
}

void LoadPage::showTeachers(int row)
{
    // On a failed read the error is shown and both lists keep what they showed.
    const Result<StringTable> teachers = m_editor.teachersByName();
    if (!teachers) {
        m_dialogs.inform(teachers.status().message(), MessageKind::Error);
        return;
    }
    m_teachers->showRows(*teachers);
    // The cast gives both branches of the conditional one pointer type.
    m_teacherArea->setCurrentWidget(teachers->rowCount() > 0 ? static_cast<QWidget *>(m_teachers) : m_noTeachers);
    if (teachers->rowCount() > 0) {
        // Signals are blocked so that selecting the row does not run showSelectedLoad, which runs
        // once below. The row is clamped to the list: asking for row 5 with 3 teachers selects row
        // 2, the last one.
        const QSignalBlocker quiet(m_teachers);
        m_teachers->selectRow(std::clamp(row, 0, teachers->rowCount() - 1));
    }
    showSelectedLoad();
}

// The load of the selected teacher, one row with a column per class; only without a class
// does the grid give way to "Список классов пуст". With no teacher chosen (classes always have
// one to choose) it keeps what it shows.
void LoadPage::showSelectedLoad()
{
    // Without classes the grid is emptied; with no columns left, keepClassColumn drops the
    // remembered column.
    if (m_school.reference.classCount() == 0) {
        m_shownEntries.clear();
        m_load->clear();
        m_load->setColumnCount(0);
        m_loadArea->setCurrentWidget(m_noClasses);
        keepClassColumn();
        return;
    }
    const std::optional<QString> teacherId = selectedTeacherId();
    if (!teacherId)
        return;
    const Result<QStringList> entries = m_editor.loadOf(*teacherId);
    if (!entries) {
        m_dialogs.inform(entries.status().message(), MessageKind::Error);
        return;
    }
    // The raw entries are kept by class index; chooseSubjects hands the chosen column's entry to
    // the subjects dialog.
    m_shownEntries = *entries;
    showClassColumns(*entries);
    // Set after the columns are rebuilt, because clear and setRowCount make the row anew.
    m_load->setRowHeight(0, m_editor.loadRowHeight(*teacherId));
    m_loadArea->setCurrentWidget(m_load);
    // The rebuilt headers decide whether the remembered column is chosen again.
    keepClassColumn();
}

void LoadPage::showClassColumns(const QStringList &entries)
{
    const ReferenceData &reference = m_school.reference;
    // The table emits nothing while it is torn down and filled again.
    const QSignalBlocker quiet(m_load);
    m_load->clear();
    m_load->setRowCount(1);
    // Column k is class k of the reference data; entries.value(k) gives an empty string for an
    // index past the end of the teacher's entries.
    m_load->setColumnCount(reference.classCount());
    QStringList headers;
    for (int k = 0; k < reference.classCount(); ++k) {
        // Headers follow the capitals setting, which is why class names are compared in lower
        // case.
        headers << shownClassName(reference.className(k), m_school.settings.classNameCapitals);
        m_load->setColumnWidth(k, m_school.settings.columnWidth);
        // The parts of the entry are joined with newlines, which the delegate splits back into one
        // subject a line.
        auto *item = new QTableWidgetItem(splitLoadEntry(entries.value(k)).join(QLatin1Char('\n')));
        item->setTextAlignment(Qt::AlignCenter);
        m_load->setItem(0, k, item);
    }
    m_load->setHorizontalHeaderLabels(headers);
}

// The clicked class column stays chosen while it still holds the same class.
void LoadPage::keepClassColumn()
{
    // The column stays chosen only while it exists and its header still has the remembered name;
    // renaming or deleting the chosen class changes the header of that column, so the choice is
    // dropped.
    if (m_classColumn >= 0 && m_classColumn < m_load->columnCount()
        && classHeader(m_classColumn).toLower() == m_className) {
        selectClassColumn(m_classColumn);
        return;
    }
    m_classColumn = -1;
    m_className.clear();
    // With no column chosen both move items stay enabled; classChosen then stops them with a
    // message.
    m_moveLeft->setEnabled(true);
    m_moveRight->setEnabled(true);
}

// Both move items are usable except at the ends of the class columns. The chosen column is
// scrolled wholly into view (a click alone does not scroll).
void LoadPage::selectClassColumn(int column)
{
    m_classColumn = column;
    // The name is stored in lower case for keepClassColumn's comparison.
    m_className = classHeader(column).toLower();
    // Signals are blocked so that setting the current cell from code emits nothing from the table.
    const QSignalBlocker quiet(m_load);
    m_load->setCurrentCell(0, column);
    m_load->scrollToItem(m_load->item(0, column));
    // With 4 columns, choosing column 0 disables the left move and choosing column 3 disables the
    // right move.
    m_moveLeft->setEnabled(column > 0);
    m_moveRight->setEnabled(column < m_load->columnCount() - 1);
}

QString LoadPage::classHeader(int column) const
{
    const QTableWidgetItem *header = m_load->horizontalHeaderItem(column);
    // Empty when the column has no header item, as for a column past the end.
    return header ? header->text() : QString();
}

std::optional<QString> LoadPage::selectedTeacherId() const
{
    return m_teachers->selectedId();
}

bool LoadPage::classChosen()
{
    // Any column from 0 up counts as chosen; otherwise the user is asked to click a cell under a
    // class name first.
    if (m_classColumn >= 0)
        return true;
    m_dialogs.inform(QStringLiteral("Щелкните сначала в ячейку под названием класса"));
    return false;
}

// teacherRow selects the teacher after the rebuild, clamped to the list in showTeachers.
void LoadPage::afterChange(int teacherRow)
{
    showTeachers(teacherRow);
    const int classes = m_school.reference.classCount();
    // Renames, moves and load edits leave the count unchanged, so they do not emit classesChanged.
    if (classes != m_shownClassCount) {
        m_shownClassCount = classes;
        Q_EMIT classesChanged();
    }
}

void LoadPage::addClass()
{
    // The dialog opens only if the editor allows another class.
    if (m_editor.mayAddClass())
        m_teacherClassDialog->openAddClass();
}

void LoadPage::deleteEverything()
{
    // The page is rebuilt only when the editor reports that the deletion went through.
    if (m_editor.deleteEverything())
        afterChange();
}

void LoadPage::renameTeacher()
{
    // The dialog receives the teacher's id and the name as shown in the list.
    if (const std::optional<QString> id = selectedTeacherId())
        m_teacherClassDialog->openRenameTeacher(*id, m_teachers->selectedName());
}

void LoadPage::deleteTeacher()
{
    const std::optional<QString> id = selectedTeacherId();
    if (id && m_editor.deleteTeacher(*id))
        afterChange();
}

void LoadPage::clearTeacherLoad()
{
    const std::optional<QString> id = selectedTeacherId();
    // Clearing a load keeps the same row selected, whereas deleting a teacher leaves the row to
    // afterChange's default.
    if (id && m_editor.clearLoadOf(*id))
        afterChange(m_teachers->selectedRow());
}

void LoadPage::clearAllLoads()
{
    // Like the other teacher actions it needs a selected teacher, though it passes no id to the
    // editor.
    if (selectedTeacherId() && m_editor.clearAllLoads())
        afterChange(m_teachers->selectedRow());
}

// Back to the first class afterwards: a grid scrolled by whole columns would otherwise keep
// its place past the remaining ones.
void LoadPage::deleteClass()
{
    // The column index is used as the class index of the reference data, because the grid's
    // columns are built in that order.
    if (!classChosen() || !m_editor.deleteClass(m_school.reference.classId(m_classColumn), classHeader(m_classColumn)))
        return;
    afterChange();
    m_load->horizontalScrollBar()->setValue(0);
}

void LoadPage::renameClass()
{
    if (classChosen())
        m_teacherClassDialog->openRenameClass(m_school.reference.classId(m_classColumn), classHeader(m_classColumn));
}

void LoadPage::chooseSubjects()
{
    const std::optional<QString> teacherId = selectedTeacherId();
    if (!teacherId || !classChosen())
        return;
    // The dialog also receives the entry as currently shown for this class.
    m_subjectsDialog->open(*teacherId, m_school.reference.classId(m_classColumn), classHeader(m_classColumn),
                           m_shownEntries.value(m_classColumn));
}

void LoadPage::chooseFreeTime()
{
    if (!selectedTeacherId())
        return;
    const QString teacher = m_teachers->selectedName();
    // The availability panel and availabilityWeekdays receive the teacher's shown name, not the
    // id.
    const int slots = m_school.counters.lessonSlots;
    const TeacherAvailability &availability = m_school.reference.availability;
    m_availabilityPanel->open(teacher, availabilityWeekdays(m_school.grid, slots, availability, teacher), slots,
                              availability);
}

void LoadPage::moveClass(int step)
{
    if (!classChosen())
        return;
    // The editor is given the column counted from one and the step. After a successful move the
    // remembered column and name are set to the target, so the rebuild in afterChange finds the
    // same class there and keeps it chosen: moving column 2 right leaves column 3 chosen.
    const int target = m_classColumn + step;
    if (!m_editor.moveClass(m_classColumn + 1, step))
        return;
    m_classColumn = target;
    m_className = m_school.reference.className(target).toLower();
    afterChange();
    m_load->setFocus();
}

void LoadPage::highlightButton(LoadPageButton *hovered)
{
    // Exactly the hovered button is highlighted; nullptr clears all three.
    for (LoadPageButton *button : {m_addTeacher, m_addClass, m_deleteEverything})
        button->setHighlighted(button == hovered);
}

bool LoadPage::eventFilter(QObject *watched, QEvent *event)
{
    // A press under the last teacher would leave no teacher chosen: it is swallowed.
    if (watched == m_teachers->viewport()) {
        // Presses and double clicks on the viewport outside any row are consumed by returning
        // true; all other viewport events pass on.
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        return press && !m_teachers->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid();
    }
    // The other objects this page watches are the three buttons, so the cast holds; Enter
    // highlights the hovered one and Leave clears them all.
    if (event->type() == QEvent::Enter)
        highlightButton(static_cast<LoadPageButton *>(watched));
    else if (event->type() == QEvent::Leave)
        highlightButton(nullptr);
    // The buttons' events are never consumed, so they still hover and click as usual.
    return false;
}

}  // namespace timetable
