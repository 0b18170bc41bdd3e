/*
 * A fixed-size panel inside the window for typing one teacher's subjects in one class, one per
 * line. open stores the two ids, fills the text from the stored entry and turns the rest of the
 * window off. save splits the text at line breaks and hands the lines to the editor. It closes and
 * emits saved only when the editor accepts them. Both ways of closing turn the window back on.
 */
#include "SubjectsDialog.h"

#include "ui/common/CloseCross.h"
#include "ui/common/Fonts.h"

#include "model/TextRules.h"
#include "reference/ReferenceEditor.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace timetable {

namespace {

constexpr int kWidth = 157;
constexpr int kHeight = 246;

}  // namespace

SubjectsDialog::SubjectsDialog(QWidget *host, ReferenceEditor &editor, std::function<void(bool)> setWindowEnabled)
    : InWindowPanel(host, {kWidth, kHeight}),
      m_editor(editor),
      m_setWindowEnabled(std::move(setWindowEnabled))
{
    setObjectName(QStringLiteral("subjectsDialog"));
    auto *title = new QLabel(QStringLiteral("Предметы"), this);
    title->setFont(calibri(13, true));
    title->setGeometry(8, 4, kWidth - 36, 22);
    m_cross = new CloseCross(this);
    m_cross->placeInCorner();
    connect(m_cross, &CloseCross::clicked, this, &SubjectsDialog::closePanel);

    m_heading = new QLabel(this);
    m_heading->setFont(calibri(11, true));
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setGeometry(6, 28, kWidth - 12, 20);
    m_memo = new QPlainTextEdit(this);
    m_memo->setFont(calibri(11));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setGeometry(6, 50, kWidth - 12, 120);
    m_hint = new QLabel(QStringLiteral("Пишите каждый предмет с новой строки"), this);
    m_hint->setFont(calibri(9));
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setGeometry(6, 172, kWidth - 12, 32);
    m_save = new QPushButton(QStringLiteral("Сохранить"), this);
    m_save->setGeometry((kWidth - 100) / 2, 208, 100, 30);
    connect(m_save, &QPushButton::clicked, this, &SubjectsDialog::save);
}

void SubjectsDialog::open(const QString &teacherId, const QString &classId, const QString &className,
                          const QString &entry)
{
    m_teacherId = teacherId;
    m_classId = classId;
    m_heading->setText(className + QStringLiteral(" класс"));
    // The stored entry is shown one subject per line, the same form that save reads back.
    m_memo->setPlainText(splitLoadEntry(entry).join(QLatin1Char('\n')));
    setEnabled(true);
    // The window stays off while the panel is open; closePanel turns it back on.
    m_setWindowEnabled(false);
    centre();
    raise();
    show();
    m_memo->setFocus();
}

void SubjectsDialog::save()
{
    // Lines go to the editor as typed, empty ones included; the editor decides what it accepts.
    const QStringList lines = m_memo->toPlainText().split(QLatin1Char('\n'));
    // On refusal the panel stays open and the window stays off, so the text can be corrected.
    if (!m_editor.saveLoad(m_teacherId, m_classId, lines))
        return;
    // The panel closes before the signal, so a handler already sees the window enabled again.
    closePanel();
    Q_EMIT saved();
}

void SubjectsDialog::closePanel()
{
    hide();
    m_setWindowEnabled(true);
}

}  // namespace timetable
