/*
 * Draws the strip of four page tabs and reports clicks on them. kOrder fixes each tab's
 * left-to-right order and the index of its button in m_buttons. Each button stands 100 pixels
 * right of the one before it, and a click emits tabClicked with that page. Whether a tab is active
 * is kept in its TabButton, which picks the fill and caption colour from it.
 */
#include "TabStrip.h"

#include "ui/common/Fonts.h"

#include <QPainter>

namespace timetable {

namespace {

// Left to right as the strip shows them.
constexpr std::array<Page, 4> kOrder{Page::Timetable, Page::Grid, Page::Load, Page::Settings};

QString caption(Page page)
{
    switch (page) {
    case Page::Timetable:
        return QStringLiteral("Расписание");
    case Page::Grid:
        return QStringLiteral("Сетка");
    case Page::Load:
        return QStringLiteral("Нагрузка");
    case Page::Settings:
        return QStringLiteral("Настройки");
    }
    // Reached only for a value outside the enum, which then gets an empty caption.
    return {};
}

int indexOf(Page page)
{
    // The page's position in kOrder, 0 to 3 for the four pages. It serves both as the slot in
    // m_buttons and as the x step.
    return int(std::find(kOrder.begin(), kOrder.end(), page) - kOrder.begin());
}

}  // namespace

TabButton::TabButton(const QString &caption, QWidget *parent) : QAbstractButton(parent)
{
    setText(caption);
    setFixedSize(sizeHint());
    setFont(calibri(12));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void TabButton::setActive(bool active)
{
    m_active = active;
    update();
}

void TabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor background = QColor::fromRgba(fill());
    // A disabled tab's fill is drawn 10% lighter.
    if (!isEnabled())
        background = background.lighter(110);
    painter.fillRect(rect(), background);
    painter.setPen(QColor::fromRgba(0xFF7A7A7A));
    // Shrunk by one pixel so that the right and bottom border lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QColor text = m_active ? QColor(Qt::white) : QColor(Qt::black);
    if (!isEnabled())
        text = QColor(0x9A, 0x9A, 0x9A);
    painter.setPen(text);
    painter.drawText(rect(), Qt::AlignCenter, this->text());
}

TabStrip::TabStrip(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(25);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    for (Page page : kOrder) {
        auto *tab = new TabButton(caption(page), this);
        // x is 100 times the position, so Grid starts at 100 and Settings at 300.
        tab->move(100 * indexOf(page), 0);
        m_buttons[std::size_t(indexOf(page))] = tab;
        connect(tab, &QAbstractButton::clicked, this, [this, page] { Q_EMIT tabClicked(page); });
    }
    // The strip starts with the timetable tab active.
    setActive(Page::Timetable);
}

TabButton *TabStrip::button(Page page) const
{
    return m_buttons[std::size_t(indexOf(page))];
}

void TabStrip::setActive(Page page)
{
    // Every tab's state is set, so the tab that was active before is cleared.
    for (Page each : kOrder)
        button(each)->setActive(each == page);
}

void TabStrip::setBoardPagesAvailable(bool available)
{
    button(Page::Timetable)->setEnabled(available);
    button(Page::Grid)->setEnabled(available);
    button(Page::Load)->setEnabled(true);
}

}  // namespace timetable
