/*
 * One panel inside the window serves four operations: adding or renaming a teacher and adding or
 * renaming a class. Each open… function sets the id it needs, switches to the teacher or class
 * layout, and goes through open. open records the operation, sets the caption and the edit's text
 * and turns the window off. save calls apply, which sends the typed or built name to the editor
 * for the recorded operation, and closes and emits saved only when that succeeds. For a class, the
 * two radio buttons choose whether the name comes from the number and letter lists or from the
 * edit.
 */
#include "TeacherClassDialog.h"

#include "ui/common/CloseCross.h"
#include "ui/common/Fonts.h"

#include "reference/ReferenceEditor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace timetable {

namespace {

constexpr int kWidth = 260;
constexpr int kTeacherHeight = 110;
constexpr int kClassHeight = 200;
// The title takes the top of the panel; the rest is placed below it.
constexpr int kBody = 30;

}  // namespace

TeacherClassDialog::TeacherClassDialog(QWidget *host, ReferenceEditor &editor,
                                       std::function<void(bool)> setWindowEnabled)
    : InWindowPanel(host, {kWidth, kTeacherHeight}, false),
      m_editor(editor),
      m_setWindowEnabled(std::move(setWindowEnabled))
{
    setObjectName(QStringLiteral("teacherClassDialog"));
    m_caption = new QLabel(this);
    m_caption->setFont(calibri(13, true));
    m_caption->setGeometry(10, 6, kWidth - 40, 22);
    m_cross = new CloseCross(this);
    connect(m_cross, &CloseCross::clicked, this, &TeacherClassDialog::closePanel);

    m_numberAndLetter = new QRadioButton(QStringLiteral("Число+буква"), this);
    m_numberAndLetter->setGeometry(10, kBody, 120, 22);
    m_numbers = new QComboBox(this);
    m_numbers->addItems(ReferenceEditor::classNumbers());
    m_numbers->setGeometry(30, kBody + 24, 70, 24);
    m_letters = new QComboBox(this);
    m_letters->addItems(ReferenceEditor::classLetters());
    m_letters->setGeometry(110, kBody + 24, 70, 24);
    m_freeName = new QRadioButton(QStringLiteral("Произвольное имя"), this);
    m_freeName->setGeometry(10, kBody + 50, 160, 22);
    auto *switches = new QButtonGroup(this);
    switches->addButton(m_numberAndLetter);
    switches->addButton(m_freeName);
    // The switch is checked before the toggled connection exists, so nothing reacts here;
    // useClassLayout sets the inputs on each class open.
    m_numberAndLetter->setChecked(true);
    connect(m_numberAndLetter, &QRadioButton::toggled, this, &TeacherClassDialog::enableNameSources);

    m_nameEdit = new QLineEdit(this);
    m_save = new QPushButton(QStringLiteral("Сохранить"), this);
    connect(m_save, &QPushButton::clicked, this, &TeacherClassDialog::save);
    // Enter in the edit saves like the button does.
    connect(m_nameEdit, &QLineEdit::returnPressed, this, &TeacherClassDialog::save);
    // The panel starts in the teacher layout, with the class widgets hidden.
    useTeacherLayout();
}

void TeacherClassDialog::openAddTeacher()
{
    useTeacherLayout();
    open(Operation::AddTeacher, QStringLiteral("Добавить учителя"), QString());
}

void TeacherClassDialog::openRenameTeacher(const QString &teacherId, const QString &name)
{
    // m_teacherId stays set after this call; apply reads it only for RenameTeacher.
    m_teacherId = teacherId;
    useTeacherLayout();
    open(Operation::RenameTeacher, QStringLiteral("Изменить ФИО"), name);
}

void TeacherClassDialog::openAddClass()
{
    useClassLayout();
    open(Operation::AddClass, QStringLiteral("Добавить класс"), QString());
}

void TeacherClassDialog::openRenameClass(const QString &classId, const QString &shownName)
{
    // m_classId stays set after this call; apply reads it only for RenameClass.
    m_classId = classId;
    useClassLayout();
    // For a class rename the edit starts empty and the old name is only in the caption. The
    // switches keep whatever was chosen at the last class open.
    open(Operation::RenameClass, QStringLiteral("Переименовать ") + shownName + QStringLiteral(" в ..."),
         QString());
}

void TeacherClassDialog::open(Operation operation, const QString &caption, const QString &name)
{
    m_operation = operation;
    m_caption->setText(caption);
    m_nameEdit->setText(name);
    // The cross is placed after the layout has set the panel's height.
    m_cross->placeInCorner();
    setEnabled(true);
    m_setWindowEnabled(false);
    centre();
    raise();
    show();
    // In the class layout with "Число+буква" chosen the edit is off, so it is not focused.
    if (m_nameEdit->isEnabled())
        m_nameEdit->setFocus();
}

// Enabled again after a refusal's message: the name can be typed or chosen anew at once.
void TeacherClassDialog::changeEvent(QEvent *event)
{
    InWindowPanel::changeEvent(event);
    // Any other change, a disabling, or a change while hidden goes only to the base handler.
    if (event->type() != QEvent::EnabledChange || !isEnabled() || !isVisible())
        return;
    if (m_nameEdit->isEnabled())
        m_nameEdit->setFocus();
    else
        m_numbers->setFocus();
}

void TeacherClassDialog::useTeacherLayout()
{
    setFixedSize(kWidth, kTeacherHeight);
    // A teacher is named only in the edit, so every class input is hidden.
    for (QWidget *classOnly : {static_cast<QWidget *>(m_numberAndLetter), static_cast<QWidget *>(m_freeName),
                               static_cast<QWidget *>(m_numbers), static_cast<QWidget *>(m_letters)})
        classOnly->hide();
    m_nameEdit->setGeometry(10, kBody + 13, kWidth - 20, 24);
    // The edit is turned on again because a class layout may have left it off.
    m_nameEdit->setEnabled(true);
    m_save->setGeometry((kWidth - 100) / 2, kBody + 46, 100, 28);
}

void TeacherClassDialog::useClassLayout()
{
    setFixedSize(kWidth, kClassHeight);
    for (QWidget *classOnly : {static_cast<QWidget *>(m_numberAndLetter), static_cast<QWidget *>(m_freeName),
                               static_cast<QWidget *>(m_numbers), static_cast<QWidget *>(m_letters)})
        classOnly->show();
    m_nameEdit->setGeometry(30, kBody + 74, kWidth - 40, 24);
    m_save->setGeometry((kWidth - 100) / 2, kBody + 120, 100, 28);
    // Which inputs are live follows the switch as it stands now.
    enableNameSources();
}

// "Число+буква" takes the name from the two lists, "Произвольное имя" from the edit.
void TeacherClassDialog::enableNameSources()
{
    const bool numberAndLetter = m_numberAndLetter->isChecked();
    m_numbers->setEnabled(numberAndLetter);
    m_letters->setEnabled(numberAndLetter);
    m_nameEdit->setEnabled(!numberAndLetter);
}

QString TeacherClassDialog::className() const
{
    // The name is built from the chosen number and letter texts.
    if (m_numberAndLetter->isChecked())
        return ReferenceEditor::classNameOf(m_numbers->currentText(), m_letters->currentText());
    return m_nameEdit->text();
}

bool TeacherClassDialog::apply()
{
    switch (m_operation) {
    case Operation::AddTeacher:
        return m_editor.addTeacher(m_nameEdit->text());
    case Operation::RenameTeacher:
        return m_editor.renameTeacher(m_teacherId, m_nameEdit->text());
    case Operation::AddClass:
        return m_editor.addClass(className());
    case Operation::RenameClass:
        return m_editor.renameClass(m_classId, className());
    }
    // This is reached only for a value outside the four operations.
    return false;
}

void TeacherClassDialog::save()
{
    // Nothing is written while the panel is hidden.
    if (!isVisible() || !apply())
        return;
    closePanel();
    // m_operation is still set after closing, so the signal carries the operation just done.
    Q_EMIT saved(m_operation);
}

void TeacherClassDialog::closePanel()
{
    hide();
    m_setWindowEnabled(true);
}

}  // namespace timetable
