/*
 * Lets the user choose what to print (a day, the grid, or the week schedules of classes, teachers
 * or rooms), the page orientation and, for the week kinds, which owners to include. open resets
 * the panel from a PrintWeeks and the kinds on offer, disables the window and shows the panel;
 * closePanel hides it and re-enables the window. Ticks are kept per week kind in m_ticked, so
 * switching to another kind and back keeps them: showOwners fills the list from m_ticked, and
 * tickChanged with keepTicks writes it back. A preview only emits previewRequested, and the caller
 * then reads request() and orientation().
 */
#include "PrintChoicePanel.h"

#include "ui/common/CloseCross.h"
#include "ui/common/Fonts.h"

#include "model/DateText.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace timetable {

namespace {

constexpr QSize kSize{560, 500};

QString sourceText(const PrintWeeks &weeks)
{
    // Schedules taken from the grid have no period and no refused dates to report.
    if (weeks.fromGrid)
        return QStringLiteral("Расписания классов, учителей и кабинетов — по сетке.");
    QString text = weeks.period + QStringLiteral(": расписания классов, учителей и кабинетов — по сохраненным дням.");
    if (!weeks.refused.isEmpty()) {
        QStringList dates;
        for (const QDate &date : weeks.refused)
            dates << dateText(date);
        // Each date that could not be read is listed through dateText, separated by commas.
        text += QStringLiteral("\nНе удалось прочитать расписание на ") + dates.join(QStringLiteral(", ")) + '.';
    }
    return text;
}

QGroupBox *choiceGroup(const QString &title, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setFont(calibri(11, true));
    // The group owns the layout; choice() adds its buttons to it.
    new QVBoxLayout(group);
    return group;
}

QRadioButton *choice(const QString &text, QGroupBox *group)
{
    auto *button = new QRadioButton(text, group);
    button->setFont(calibri(11));
    group->layout()->addWidget(button);
    return button;
}

}  // namespace

PrintChoicePanel::PrintChoicePanel(QWidget *host, std::function<void(bool)> setWindowEnabled)
    : InWindowPanel(host, kSize), m_setWindowEnabled(std::move(setWindowEnabled))
{
    setObjectName(QStringLiteral("printChoicePanel"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 8, 12, 12);
    grid->setHorizontalSpacing(14);
    auto *title = new QLabel(QStringLiteral("Печать"), this);
    title->setFont(calibri(13, true));
    grid->addWidget(title, 0, 0, 1, 2);

    QGroupBox *what = choiceGroup(QStringLiteral("Что печатать"), this);
    // A QButtonGroup is exclusive by default, so one kind is checked at a time.
    m_kindGroup = new QButtonGroup(this);
    for (const PrintKind kind :
         {PrintKind::Day, PrintKind::Grid, PrintKind::Classes, PrintKind::Teachers, PrintKind::Rooms}) {
        QRadioButton *button = choice(printKindName(kind), what);
        m_kindGroup->addButton(button);
        m_kinds[kind] = button;
        // Only the button being switched on reacts, so showOwners runs once per change of kind.
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showOwners();
        });
    }
    grid->addWidget(what, 1, 0);
    grid->setRowStretch(1, 1);

    QGroupBox *paper = choiceGroup(QStringLiteral("Ориентация"), this);
    m_automatic = choice(QStringLiteral("Автоматически"), paper);
    m_portrait = choice(QStringLiteral("Книжная"), paper);
    m_landscape = choice(QStringLiteral("Альбомная"), paper);
    grid->addWidget(paper, 2, 0);

    m_owners = new QListWidget(this);
    m_owners->setFont(calibri(11));
    connect(m_owners, &QListWidget::itemChanged, this, &PrintChoicePanel::tickChanged);
    // The owners list spans both option rows in the second column.
    grid->addWidget(m_owners, 1, 1, 2, 1);
    grid->setColumnStretch(1, 1);

    m_week = new QLabel(this);
    m_week->setFont(calibri(10));
    m_week->setWordWrap(true);
    grid->addWidget(m_week, 3, 0, 1, 2);
    m_message = new QLabel(this);
    m_message->setFont(calibri(11, true));
    m_message->setStyleSheet(QStringLiteral("color: #C00000;"));
    m_message->setWordWrap(true);
    grid->addWidget(m_message, 4, 0, 1, 2);

    m_preview = new QPushButton(QStringLiteral("Просмотр…"), this);
    m_preview->setFont(calibri(11));
    m_preview->setDefault(true);
    m_preview->setMinimumSize(130, 30);
    connect(m_preview, &QPushButton::clicked, this, &PrintChoicePanel::previewRequested);
    grid->addWidget(m_preview, 5, 1, Qt::AlignRight);

    m_cross = new CloseCross(this);
    m_cross->placeInCorner();
    connect(m_cross, &CloseCross::clicked, this, &PrintChoicePanel::closePanel);
}

void PrintChoicePanel::open(const QList<PrintKind> &kinds, PrintWeeks weeks)
{
    m_weeks = std::move(weeks);
    // Every owner of each week kind starts ticked.
    m_ticked.clear();
    for (const PrintKind kind : {PrintKind::Classes, PrintKind::Teachers, PrintKind::Rooms})
        m_ticked[kind] = m_weeks.owners(kind);
    // Reset so that no tick change is written to the kind of an earlier opening.
    m_listed.reset();
    for (const auto &[kind, button] : m_kinds)
        button->setVisible(kinds.contains(kind));
    m_week->setText(sourceText(m_weeks));
    m_message->clear();
    m_automatic->setChecked(true);
    // The first kind on offer, or Grid if the list is empty.
    QRadioButton *first = m_kinds.at(kinds.value(0, PrintKind::Grid));
    // setChecked(true) on a button that is already checked emits no toggled, so the list is
    // refilled directly for the new weeks.
    if (first->isChecked())
        showOwners();
    first->setChecked(true);
    m_setWindowEnabled(false);
    centre();
    raise();
    show();
    first->setFocus();
}

void PrintChoicePanel::tell(const QString &message)
{
    m_message->setText(message);
}

void PrintChoicePanel::closePanel()
{
    hide();
    m_setWindowEnabled(true);
}

PrintKind PrintChoicePanel::chosenKind() const
{
    for (const auto &[kind, button] : m_kinds) {
        if (button->isChecked())
            return kind;
    }
    // Grid is the fallback when no button is checked.
    return PrintKind::Grid;
}

PrintRequest PrintChoicePanel::request() const
{
    const PrintKind kind = chosenKind();
    const auto ticked = m_ticked.find(kind);
    // The day and the grid have no entry in m_ticked, so they get an empty owner list.
    return {kind, ticked == m_ticked.end() ? QStringList() : ticked->second};
}

std::optional<QPageLayout::Orientation> PrintChoicePanel::orientation() const
{
    if (m_portrait->isChecked())
        return QPageLayout::Portrait;
    if (m_landscape->isChecked())
        return QPageLayout::Landscape;
    return std::nullopt;
}

QRadioButton *PrintChoicePanel::kindButton(PrintKind kind) const
{
    QRadioButton *button = m_kinds.at(kind);
    // isVisibleTo(this) judges the button relative to the panel, so the answer holds even while
    // the panel itself is hidden.
    return button->isVisibleTo(this) ? button : nullptr;
}

QListWidgetItem *PrintChoicePanel::allItem() const
{
    // Row 0 is always the "все" item whenever the list has rows.
    return m_owners->count() > 0 ? m_owners->item(0) : nullptr;
}

QListWidgetItem *PrintChoicePanel::ownerItem(const QString &owner) const
{
    // Starts at row 1 so the "все" item is never taken for an owner.
    for (int row = 1; row < m_owners->count(); ++row) {
        if (m_owners->item(row)->text() == owner)
            return m_owners->item(row);
    }
    return nullptr;
}

QRadioButton *PrintChoicePanel::orientationButton(std::optional<QPageLayout::Orientation> orientation) const
{
    if (!orientation)
        return m_automatic;
    return *orientation == QPageLayout::Portrait ? m_portrait : m_landscape;
}

// The list shows the chosen week kind's owners with their ticks; the day and the grid have none.
void PrintChoicePanel::showOwners()
{
    const PrintKind kind = chosenKind();
    m_message->clear();
    // Blocked so that setting check states while filling does not call tickChanged.
    const QSignalBlocker quiet(m_owners);
    m_owners->clear();
    m_listed.reset();
    m_owners->setEnabled(isWeekKind(kind));
    if (!isWeekKind(kind))
        return;
    m_listed = kind;
    const QStringList &owners = m_weeks.owners(kind);
    // operator[] creates an empty tick list for a kind that has none yet.
    const QStringList &ticked = m_ticked[kind];
    const auto addItem = [this](const QString &text, bool on) {
        auto *item = new QListWidgetItem(text, m_owners);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    // Ticked only if there is at least one owner and every owner is ticked; for example, 3 of 3
    // gives a tick, and an empty list gives none.
    addItem(QStringLiteral("все"), !owners.isEmpty() && ticked.size() == owners.size());
    for (const QString &owner : owners)
        addItem(owner, ticked.contains(owner));
    m_owners->setCurrentRow(0);
}

void PrintChoicePanel::tickChanged(QListWidgetItem *item)
{
    {
        const QSignalBlocker quiet(m_owners);
        QListWidgetItem *all = allItem();
        if (item == all) {
            // A change to "все" pushes its state onto every owner.
            for (int row = 1; row < m_owners->count(); ++row)
                m_owners->item(row)->setCheckState(all->checkState());
        } else {
            bool everyTicked = true;
            for (int row = 1; row < m_owners->count(); ++row)
                everyTicked = everyTicked && m_owners->item(row)->checkState() == Qt::Checked;
            // Any other change makes "все" show whether every owner is now ticked.
            all->setCheckState(everyTicked ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Runs after the blocker's scope, once the list is settled.
    keepTicks();
    m_message->clear();
}

void PrintChoicePanel::keepTicks()
{
    if (!m_listed)
        return;
    // The stored ticks are replaced with the ticked rows, in list order.
    QStringList &ticked = m_ticked[*m_listed];
    ticked.clear();
    for (int row = 1; row < m_owners->count(); ++row) {
        if (m_owners->item(row)->checkState() == Qt::Checked)
            ticked << m_owners->item(row)->text();
    }
}

void PrintChoicePanel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        closePanel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter works like the "Просмотр…" button.
        Q_EMIT previewRequested();
        return;
    default:
        // Other keys go to the base class.
        InWindowPanel::keyPressEvent(event);
    }
}

}  // namespace timetable
