/*
 * A panel inside the window with a grid of tick boxes marking when one teacher is free of lessons:
 * one column per shown weekday, one row per lesson slot. open records the teacher, the weekdays
 * and the slot count, keeps the teacher's slots beyond the last row, rebuilds the grid and sizes
 * the panel around it. Each open makes the grid a fresh child widget. m_boxes is indexed
 * [column][slot - 1] and m_weekdayButtons by column, and box, moveFocus, toggleWeekday and save
 * all rely on that indexing. save collects the ticked boxes plus the kept slots and closes only
 * when the editor accepts them.
 */
#include "TeacherAvailabilityPanel.h"

#include "ui/common/CloseCross.h"
#include "ui/common/Fonts.h"

#include "model/NameTables.h"
#include "reference/ReferenceEditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace timetable {

namespace {

constexpr int kMargin = 10;
constexpr int kBoxTop = 60;
constexpr int kMinimumWidth = 320;
constexpr int kButtonHeight = 30;

}  // namespace

TeacherAvailabilityPanel::TeacherAvailabilityPanel(QWidget *host, ReferenceEditor &editor,
                                                   std::function<void(bool)> setWindowEnabled)
    : InWindowPanel(host, {kMinimumWidth, 200}),
      m_editor(editor),
      m_setWindowEnabled(std::move(setWindowEnabled))
{
    setObjectName(QStringLiteral("teacherAvailabilityPanel"));
    m_title = new QLabel(this);
    m_title->setFont(calibri(13, true));
    m_cross = new CloseCross(this);
    connect(m_cross, &CloseCross::clicked, this, &TeacherAvailabilityPanel::closePanel);
    m_explanation = new QLabel(QStringLiteral("Галочка — учитель в это время свободен и уроков не получает."), this);
    m_explanation->setFont(calibri(10));
    m_explanation->setStyleSheet(QStringLiteral("color: #4A4A4A;"));
    m_save = new QPushButton(QStringLiteral("Сохранить"), this);
    connect(m_save, &QPushButton::clicked, this, &TeacherAvailabilityPanel::save);
}

void TeacherAvailabilityPanel::open(const QString &teacher, const QList<int> &weekdays, int lessonSlots,
                                    const TeacherAvailability &availability)
{
    m_teacher = teacher;
    m_weekdays = weekdays;
    m_lessonSlots = lessonSlots;
    m_notShown.clear();
    for (const TeacherAvailability::Slot &slot : availability.unavailableSlots(teacher)) {
        // A slot above the shown count, e.g. slot 7 when lessonSlots is 6, has no box. It is kept
        // so that save writes it back unchanged instead of dropping it.
        if (slot.slot > lessonSlots)
            m_notShown.append(slot);
    }
    m_title->setText(teacher);
    buildBoxes(availability);
    fitToBoxes();
    setEnabled(true);
    m_setWindowEnabled(false);
    centre();
    raise();
    show();
    // On an empty weekday list value(0) gives 0, and box returns nullptr for it, so nothing takes
    // focus; the same happens when lessonSlots is below 1.
    if (QCheckBox *first = box(weekdays.value(0), 1))
        first->setFocus();
}

void TeacherAvailabilityPanel::buildBoxes(const TeacherAvailability &availability)
{
    // The previous grid goes with all its buttons and boxes, and the lists are cleared so they
    // hold no deleted pointers. On the first open m_boxArea is nullptr and the delete does
    // nothing.
    delete m_boxArea;
    m_weekdayButtons.clear();
    m_boxes.clear();
    m_boxArea = new QWidget(this);
    auto *grid = new QGridLayout(m_boxArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    for (int column = 0; column < m_weekdays.size(); ++column) {
        const int weekday = m_weekdays.at(column);
        auto *name = new QPushButton(gridWeekdayName(weekday), m_boxArea);
        name->setFont(calibri(10, true));
        name->setFlat(true);
        name->setCursor(Qt::PointingHandCursor);
        name->setFocusPolicy(Qt::NoFocus);
        name->setToolTip(QStringLiteral("Отметить или снять весь день"));
        // The column, not the weekday, is captured, because it is the index into m_boxes.
        connect(name, &QPushButton::clicked, this, [this, column] { toggleWeekday(column); });
        grid->addWidget(name, 0, column + 1, Qt::AlignCenter);
        m_weekdayButtons.append(name);
        m_boxes.append(QList<QCheckBox *>());
    }
    // Row by row, so that Tab goes along a slot's weekdays.
    for (int slot = 1; slot <= m_lessonSlots; ++slot) {
        auto *label = new QLabel(QStringLiteral("%1 урок").arg(slot), m_boxArea);
        label->setFont(calibri(10));
        grid->addWidget(label, slot, 0);
        for (int column = 0; column < m_weekdays.size(); ++column) {
            auto *tick = new QCheckBox(m_boxArea);
            // A tick means the teacher is not available, hence the negation.
            tick->setChecked(!availability.available(m_teacher, m_weekdays.at(column), slot));
            // The panel filters the box's keys so that the arrow keys move between boxes.
            tick->installEventFilter(this);
            tick->setAccessibleName(QStringLiteral("%1, %2 урок").arg(gridWeekdayName(m_weekdays.at(column))).arg(slot));
            grid->addWidget(tick, slot, column + 1, Qt::AlignCenter);
            m_boxes[column].append(tick);
        }
    }
    m_boxArea->adjustSize();
    m_boxArea->show();
}

void TeacherAvailabilityPanel::fitToBoxes()
{
    const QSize area = m_boxArea->sizeHint();
    // The width is the largest of the minimum, the grid plus a margin on each side, and the
    // explanation plus margins. For example, a 280-pixel grid gives max(320, 300, …).
    const int width = std::max({kMinimumWidth, area.width() + 2 * kMargin,
                                m_explanation->sizeHint().width() + 2 * kMargin});
    // Height: 60 above the grid for the title and explanation, then the grid, a margin, the
    // 30-pixel button and a bottom margin. A 200-pixel grid gives 60 + 200 + 10 + 30 + 10 = 310.
    const int height = kBoxTop + area.height() + kMargin + kButtonHeight + kMargin;
    setFixedSize(width, height);
    m_title->setGeometry(kMargin, 6, width - 2 * kMargin - 24, 24);
    // The cross is placed again on each open because the panel's width changes with the grid.
    m_cross->placeInCorner();
    m_explanation->setGeometry(kMargin, 32, width - 2 * kMargin, 20);
    // The grid is centred across the panel: a 200-pixel grid in a 320-pixel panel starts at x =
    // 60.
    m_boxArea->setGeometry((width - area.width()) / 2, kBoxTop, area.width(), area.height());
    m_save->setGeometry((width - 110) / 2, height - kMargin - kButtonHeight, 110, kButtonHeight);
}

QPushButton *TeacherAvailabilityPanel::weekdayButton(int weekday) const
{
    // indexOf gives -1 for a weekday that is not shown, which yields nullptr.
    const int column = int(m_weekdays.indexOf(weekday));
    return column < 0 ? nullptr : m_weekdayButtons.at(column);
}

QCheckBox *TeacherAvailabilityPanel::box(int weekday, int slot) const
{
    const int column = int(m_weekdays.indexOf(weekday));
    if (column < 0 || slot < 1 || slot > m_lessonSlots)
        return nullptr;
    // Slots are counted from 1, rows from 0.
    return m_boxes.at(column).at(slot - 1);
}

void TeacherAvailabilityPanel::toggleWeekday(int column)
{
    const QList<QCheckBox *> &day = m_boxes.at(column);
    // A fully ticked column is cleared; a column with any unticked box is fully ticked. An empty
    // column counts as all ticked and the loop does nothing.
    const bool allTicked = std::all_of(day.begin(), day.end(), [](const QCheckBox *b) { return b->isChecked(); });
    for (QCheckBox *b : day)
        b->setChecked(!allTicked);
}

void TeacherAvailabilityPanel::moveFocus(QCheckBox *from, int slotStep, int columnStep)
{
    // The box's column and row are found by searching each column; a box not in the grid moves
    // nothing.
    for (int column = 0; column < m_boxes.size(); ++column) {
        const int row = int(m_boxes.at(column).indexOf(from));
        if (row < 0)
            continue;
        // Both steps are clamped, so a move past an edge stays on the edge box; e.g. Left in
        // column 0 keeps column 0.
        const int toColumn = std::clamp(column + columnStep, 0, int(m_boxes.size()) - 1);
        const int toRow = std::clamp(row + slotStep, 0, m_lessonSlots - 1);
        m_boxes.at(toColumn).at(toRow)->setFocus();
        return;
    }
}

bool TeacherAvailabilityPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QCheckBox *>(watched);
    // Anything other than a key press on a box goes to the base filter.
    if (!box || event->type() != QEvent::KeyPress)
        return InWindowPanel::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
        moveFocus(box, -1, 0);
        // Returning true consumes the key, so the box does not act on it as well.
        return true;
    case Qt::Key_Down:
        moveFocus(box, 1, 0);
        return true;
    case Qt::Key_Left:
        moveFocus(box, 0, -1);
        return true;
    case Qt::Key_Right:
        moveFocus(box, 0, 1);
        return true;
    default:
        return InWindowPanel::eventFilter(watched, event);
    }
}

void TeacherAvailabilityPanel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Esc closes without writing anything.
    case Qt::Key_Escape:
        closePanel();
        return;
    // Return and the keypad's Enter both save.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        save();
        return;
    default:
        InWindowPanel::keyPressEvent(event);
    }
}

void TeacherAvailabilityPanel::save()
{
    // Starting from the hidden slots keeps them. Each ticked box is then added as (weekday of its
    // column, row + 1).
    QList<TeacherAvailability::Slot> unavailable = m_notShown;
    for (int column = 0; column < m_boxes.size(); ++column) {
        for (int row = 0; row < m_boxes.at(column).size(); ++row) {
            if (m_boxes.at(column).at(row)->isChecked())
                unavailable.append({m_weekdays.at(column), row + 1});
        }
    }
    // On refusal the panel stays open with its ticks.
    if (!m_editor.saveAvailability(m_teacher, unavailable))
        return;
    // The panel closes before the signal, so a handler sees the window enabled again.
    closePanel();
    Q_EMIT saved();
}

void TeacherAvailabilityPanel::closePanel()
{
    hide();
    m_setWindowEnabled(true);
}

}  // namespace timetable
