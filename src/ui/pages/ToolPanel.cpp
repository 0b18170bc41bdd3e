/*
 * Builds the tool panel: a row of fixed-width group boxes inside m_content, which is kept centred
 * in the panel. The "Действия" group holds one ToolButton per picture. arrangeFor moves or hides
 * each button according to the page's place table and sets the group's width, while a translucent
 * square follows the pointer over the buttons. A change in the row's size reaches centreContent
 * through a resize, through a layout request on m_content, or through the calls that show or add
 * groups. setArranging acts on the groups stored by setArrangementGroup.
 */
#include "ToolPanel.h"

#include "ui/common/Fonts.h"
#include "ui/common/ShownText.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace timetable {

namespace {

// 135 plus the row's top and bottom margins of 8 gives the panel height of 151.
constexpr int kGroupHeight = 135;
constexpr int kNotesWidth = 260;
// The tool buttons stand in two rows, 40 pixels apart, so that all four groups fit a screen
// 1366 pixels wide.
constexpr int kFirstX = 10;
constexpr int kStep = 40;
constexpr int kUpperRowY = 40;
constexpr int kLowerRowY = 85;

using ButtonPlaces = std::map<ToolPicture, QPoint>;

// Each list fills its own row from x = 10, one button every 40 pixels. The timetable page's sixth
// upper button lands at x = 210 and its seventh lower button at x = 250.
ButtonPlaces inTwoRows(std::initializer_list<ToolPicture> upper, std::initializer_list<ToolPicture> lower)
{
    ButtonPlaces places;
    for (const auto &[row, y] : {std::pair{upper, kUpperRowY}, std::pair{lower, kLowerRowY}}) {
        int x = kFirstX;
        for (const ToolPicture which : row) {
            places[which] = QPoint(x, y);
            x += kStep;
        }
    }
    return places;
}

// Where each page shows its tool buttons; a button missing from a page's list is hidden. Undo
// and redo begin the lower row.
const ButtonPlaces &placesOn(Page page)
{
    // Built once on first use and kept until the program ends, so the returned references stay
    // valid. Together the timetable lists name all thirteen pictures.
    static const ButtonPlaces timetable = inTwoRows(
        {ToolPicture::HoursReport, ToolPicture::TeacherCounts, ToolPicture::LoadFromGrid, ToolPicture::Clear,
         ToolPicture::Save, ToolPicture::OpenFolder},
        {ToolPicture::Undo, ToolPicture::Redo, ToolPicture::Word, ToolPicture::Excel, ToolPicture::Print,
         ToolPicture::Publish, ToolPicture::Withdraw});
    static const ButtonPlaces grid = inTwoRows(
        {ToolPicture::HoursReport, ToolPicture::TeacherCounts, ToolPicture::Clear, ToolPicture::Save,
         ToolPicture::OpenFolder},
        {ToolPicture::Undo, ToolPicture::Redo, ToolPicture::Word, ToolPicture::Excel, ToolPicture::Print});
    // Every page other than Grid uses the timetable layout.
    return page == Page::Grid ? grid : timetable;
}

// As wide as the page's buttons with the same space on both sides.
int actionsWidth(const ButtonPlaces &places)
{
    // The rightmost button edge plus the same margin as on the left. For the timetable page that
    // is 250 + 30 + 10 = 290, and for the grid page 170 + 30 + 10 = 210.
    int right = 0;
    for (const auto &[which, place] : places)
        right = std::max(right, place.x() + ToolButton::kSide);
    return right + kFirstX;
}

QGroupBox *group(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setFixedHeight(kGroupHeight);
    box->setFont(calibri(11));
    return box;
}

}  // namespace

ToolButton::ToolButton(ToolPicture picture, QWidget *parent) : QAbstractButton(parent), m_picture(picture)
{
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The painted picture is as wide as the button, and isEnabled decides whether it is drawn
    // faded.
    painter.drawPixmap(rect(), toolPicture(m_picture, width(), isEnabled()));
}

void ToolButton::changeEvent(QEvent *event)
{
    // The picture depends on the enabled state, so a change of that state needs a repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

ActionsGroup::ActionsGroup(QWidget *parent) : QGroupBox(QStringLiteral("Действия"), parent)
{
    setFixedHeight(kGroupHeight);
    setFont(calibri(11));
    setMouseTracking(true);
    // The 40-pixel square is placed 5 pixels up and left of a 30-pixel button, so it frames the
    // button evenly. Because it ignores the mouse, it never takes the pointer's enter or click
    // away from the button under it.
    m_highlight = new QWidget(this);
    m_highlight->setFixedSize(40, 40);
    m_highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_highlight->setStyleSheet(QStringLiteral("background: rgba(0, 97, 176, 50); border-radius: 3px;"));
    m_highlight->hide();
    // The buttons are created from the timetable table, which names every picture. Other pages
    // show a subset of these buttons.
    for (const auto &[which, place] : placesOn(Page::Timetable)) {
        auto *button = new ToolButton(which, this);
        button->installEventFilter(this);
        m_buttons[which] = button;
        // The binding is copied into the capture. The square is hidden before the signal goes out
        // and comes back on the pointer's next enter or move.
        connect(button, &QAbstractButton::clicked, this, [this, which = which] {
            hideHighlight();
            Q_EMIT clicked(which);
        });
    }
    arrangeFor(Page::Timetable);
}

void ActionsGroup::arrangeFor(Page page)
{
    const ButtonPlaces &places = placesOn(page);
    for (const auto &[which, button] : m_buttons) {
        const auto at = places.find(which);
        // A button missing from the page's table is hidden and keeps its old place. Every other
        // button is moved to its place.
        button->setVisible(at != places.end());
        if (at != places.end())
            button->move(at->second);
    }
    setFixedWidth(actionsWidth(places));
    // Buttons may have moved or been hidden, so a square left from before could stand over
    // nothing.
    hideHighlight();
}

void ActionsGroup::setHints(const ToolHints &hints)
{
    const auto shown = &shownText;
    m_buttons[ToolPicture::HoursReport]->setToolTip(shown(hints.hoursReport));
    m_buttons[ToolPicture::TeacherCounts]->setToolTip(shown(hints.teacherCounts));
    m_buttons[ToolPicture::LoadFromGrid]->setToolTip(shown(hints.loadFromGrid));
    m_buttons[ToolPicture::Clear]->setToolTip(shown(hints.clear));
    m_buttons[ToolPicture::Save]->setToolTip(shown(hints.save));
    m_buttons[ToolPicture::Word]->setToolTip(shown(hints.word));
    m_buttons[ToolPicture::Excel]->setToolTip(shown(hints.excel));
    m_buttons[ToolPicture::Print]->setToolTip(shown(hints.print));
    m_buttons[ToolPicture::Publish]->setToolTip(shown(hints.publish));
    m_buttons[ToolPicture::Withdraw]->setToolTip(shown(hints.withdraw));
    m_buttons[ToolPicture::OpenFolder]->setToolTip(shown(hints.openFolder));
}

void ActionsGroup::hideHighlight()
{
    m_highlight->hide();
}

bool ActionsGroup::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<ToolButton *>(watched);
    if (button && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
        // Offset by 5 so the square sits centred under the button. lower() keeps it behind the
        // buttons, so it tints without covering them.
        m_highlight->move(button->x() - 5, button->y() - 5);
        m_highlight->show();
        m_highlight->lower();
    }
    // The event is passed on, so the button still gets its enter and move.
    return QGroupBox::eventFilter(watched, event);
}

void ActionsGroup::mouseMoveEvent(QMouseEvent *event)
{
    // With mouse tracking on, moves that reach the group itself are over its empty space, so the
    // square goes away there.
    hideHighlight();
    QGroupBox::mouseMoveEvent(event);
}

void ActionsGroup::leaveEvent(QEvent *event)
{
    hideHighlight();
    QGroupBox::leaveEvent(event);
}

ToolPanel::ToolPanel(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    m_content = new QWidget(this);
    auto *row = new QHBoxLayout(m_content);
    // The margins of 8 above and below plus the 135-pixel groups give 151, the panel's fixed
    // height.
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);

    m_show = group(QStringLiteral("Показывать"), m_content);
    auto *showColumn = new QVBoxLayout(m_show);
    m_clashes = new QRadioButton(QStringLiteral("совпадения"), m_show);
    m_clashes->setToolTip(QStringLiteral("Показать совпадения уроков (F8)"));
    m_clashes->setChecked(true);
    m_plain = new QRadioButton(QStringLiteral("не выделять цветом"), m_show);
    m_teacher = new QRadioButton(QStringLiteral("выбранного учителя"), m_show);
    m_teacher->setToolTip(QStringLiteral("Показать предметы выбранного учителя (F9)"));
    for (QRadioButton *mode : {m_clashes, m_plain, m_teacher})
        showColumn->addWidget(mode);
    m_gaps = new QCheckBox(QStringLiteral("окна"), m_show);
    m_gaps->setObjectName(QStringLiteral("gapsCheck"));
    showColumn->addWidget(m_gaps);
    // As wide as its longest choice.
    m_show->setFixedWidth(m_show->sizeHint().width());

    m_actions = new ActionsGroup(m_content);

    m_notes = group(QStringLiteral("Заметки"), m_content);
    m_notes->setFixedWidth(kNotesWidth);
    auto *notesColumn = new QVBoxLayout(m_notes);
    notesColumn->setContentsMargins(2, 2, 2, 2);
    m_notes->hide();

    // The row holds "Показывать", "Действия" and "Заметки" in that order. setArrangementGroup
    // later puts its group between the first two.
    for (QWidget *each : {static_cast<QWidget *>(m_show), static_cast<QWidget *>(m_actions),
                          static_cast<QWidget *>(m_notes)})
        row->addWidget(each);
    row->addStretch();
    // A group that grows (the subject-lock list follows its longest name) is centred again.
    m_content->installEventFilter(this);
    // Centres the row once, with the notes group hidden.
    setNotesVisible(false);
}

QRadioButton *ToolPanel::markingButton(MarkingMode mode) const
{
    switch (mode) {
    case MarkingMode::Clashes:
        return m_clashes;
    case MarkingMode::None:
        return m_plain;
    case MarkingMode::SelectedTeacher:
        return m_teacher;
    }
    // Reached only for a value outside the enum.
    return m_clashes;
}

void ToolPanel::setArrangementGroup(QGroupBox *group)
{
    // Index 1 is just after "Показывать". The cast relies on m_content's layout being the
    // horizontal layout made in the constructor.
    group->setParent(m_content);
    static_cast<QHBoxLayout *>(m_content->layout())->insertWidget(1, group);
    // Replaced on each call. Until the first call the list is empty and setArranging changes
    // nothing.
    m_groupsDisabledWhileArranging = {m_show, m_actions};
    centreContent();
}

void ToolPanel::setArranging(bool running)
{
    // Disabling a group also disables every control inside it.
    for (QWidget *each : m_groupsDisabledWhileArranging)
        each->setEnabled(!running);
}

void ToolPanel::setNotesView(QWidget *view)
{
    // The view goes into the notes group's vertical layout with its 2-pixel margins.
    m_notes->layout()->addWidget(view);
}

void ToolPanel::setNotesVisible(bool visible)
{
    m_notes->setVisible(visible);
    centreContent();
}

bool ToolPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Posted when a group's size hint changes, for example when a list inside it widens to fit a
    // longer name.
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        centreContent();
    return QWidget::eventFilter(watched, event);
}

void ToolPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centreContent();
}

int ToolPanel::groupsWidth() const
{
    // Forces the layout to take in pending changes, such as groups just shown or hidden, before
    // its size hint is read.
    m_content->layout()->activate();
    return m_content->layout()->sizeHint().width();
}

void ToolPanel::centreContent()
{
    // The groups keep their widths and stay centred; wider than the strip, they start at its
    // left edge.
    const int width = groupsWidth();
    // A 1295-pixel panel with 900 pixels of groups puts them at x = 197. With 1400 pixels of
    // groups they start at 0 and run past the right edge.
    m_content->setGeometry(std::max(0, (this->width() - width) / 2), 0, width, kHeight);
}

}  // namespace timetable
