/*
 * Shows, inside the window, a read-only list of lessons that lack a teacher, with a single button
 * that closes it. open turns the raw entries into memo text, draws one of four button captions
 * from a seeded generator, centres and shows the panel, and disables the rest of the window.
 * closePanel hides it and enables the window again.
 */
#include "MissingTeachersPanel.h"

#include "ui/common/Fonts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace timetable {

namespace {

constexpr QSize kPanelSize{260, 330};

}  // namespace

MissingTeachersPanel::MissingTeachersPanel(QWidget *host, std::function<void(bool)> setWindowEnabled,
                                           std::uint64_t seed)
    : InWindowPanel(host, kPanelSize, false), m_setWindowEnabled(std::move(setWindowEnabled)), m_random(seed)
{
    m_title = new QLabel(QStringLiteral("Не указаны учителя"));
    m_title->setFont(calibri(13, true));

    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("missingTeachersMemo"));
    m_memo->setReadOnly(true);
    m_memo->setFont(calibri(12));

    m_button = new QPushButton;
    m_button->setObjectName(QStringLiteral("missingTeachersButton"));
    m_button->setMinimumSize(120, 32);
    connect(m_button, &QPushButton::clicked, this, &MissingTeachersPanel::closePanel);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 10);
    column->addWidget(m_title);
    column->addWidget(m_memo, 1);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
}

const QStringList &MissingTeachersPanel::buttonCaptions()
{
    static const QStringList captions{QStringLiteral("Печально"), QStringLiteral("Ну и ладно"),
                                      QStringLiteral("Я все исправлю"), QStringLiteral("Так надо")};
    return captions;
}

QString MissingTeachersPanel::memoText(const QStringList &entries)
{
    QStringList lines;
    // Each entry is taken by value, so chop changes only the copy. Example:
    // "7А\rМатематика\rФизика\r" loses its last \r and then splits into three lines; without the
    // chop, a blank line would follow.
    for (QString entry : entries) {
        if (entry.endsWith(QLatin1Char('\r')))
            entry.chop(1);
        lines << entry.split(QLatin1Char('\r'));
    }
    return lines.join(QLatin1Char('\n'));
}

void MissingTeachersPanel::open(const QStringList &entries)
{
    m_memo->setPlainText(memoText(entries));
    // The range is inclusive, 0..3 for four captions, so each caption can be drawn.
    std::uniform_int_distribution<qsizetype> draw(0, buttonCaptions().size() - 1);
    m_button->setText(buttonCaptions().at(draw(m_random)));
    centre();
    raise();
    show();
    // Focus is set after show, so the keyboard acts on the button as soon as the panel appears.
    m_button->setFocus();
    m_setWindowEnabled(false);
}

void MissingTeachersPanel::closePanel()
{
    hide();
    // The window is enabled again only here, so closing by the button is the only way out shown.
    m_setWindowEnabled(true);
}

}  // namespace timetable
