/*
 * Exercises ReferenceEditor against a school database loaded from a temporary folder, with a
 * scripted dialog that supplies the user's answers and records every message. The fixture loads
 * the school in SetUp and builds the editor over it and the dialog. Its helpers read classes,
 * teachers, load entries, colours and per-class columns straight from the database, so tests can
 * compare stored data with the editor's in-memory reference tables. Refusals are checked by
 * snapshotting every table with `everything()` around the call. Confirmations are scripted with
 * `dialog.answer` before the call that asks.
 */
#include "reference/ReferenceEditor.h"

#include "model/TextRules.h"
#include "storage/ReferenceStore.h"
#include "storage/SchemaChanges.h"
#include "storage/TeacherAvailabilityStore.h"

#include "ScriptedDialog.h"
#include "TableColumns.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

using namespace timetable;
using timetable::test::columnValues;
using timetable::test::tablesWithClassColumns;
using timetable::test::ScriptedDialog;
using timetable::test::TempFolder;

namespace {

// The table that holds teachers, their colours and a load column per class.
const QString kLoadTable = QStringLiteral("Nagruzka");
const QString kClassTable = QStringLiteral("Klass");

class ReferenceEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder starts empty, so each test begins from the school that an empty database
        // loads to.
        Result<SchoolData> loaded = loadSchool(folder.path());
        ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
        school = std::move(*loaded);
        // The editor is built only after loading succeeds, because it works on the loaded school
        // and reports through the scripted dialog.
        editor = std::make_unique<ReferenceEditor>(school, dialog);
    }

    Database &db() { return *school.db; }

    // The teacher is added through the editor, and its id is looked up by the "fio" name column.
    // An empty id comes back if the add was refused.
    QString teacher(const QString &name)
    {
        EXPECT_TRUE(editor->addTeacher(name)) << name.toStdString();
        return db().findId(kLoadTable, QStringLiteral("fio"), name);
    }
    // Returns the new class's id. Every per-class column in the database is named from this id
    // through classColumnName.
    QString classColumn(const QString &name)
    {
        EXPECT_TRUE(editor->addClass(name)) << name.toStdString();
        return db().findId(kClassTable, QStringLiteral("klass"), name);
    }
    // In these record lists, column 0 holds ids and column 1 holds the named field's values, in
    // the database's order.
    QStringList classNames() { return columnValues(*db().records(QStringLiteral("klass"), kClassTable), 1); }
    QStringList classIds() { return columnValues(*db().records(QStringLiteral("klass"), kClassTable), 0); }
    QStringList teacherNames() { return columnValues(*db().records(QStringLiteral("fio"), kLoadTable), 1); }
    // A teacher's load for a class is the text in the class's column of the teacher's row.
    QString loadEntry(const QString &teacherId, const QString &classId)
    {
        return db().readValue(classColumnName(classId), kLoadTable, ReadAs::Text, teacherId);
    }
    QString colourOf(const QString &teacherId) { return db().readValue(QStringLiteral("color"), kLoadTable, ReadAs::Text, teacherId); }
    // A new class must have its column in every table that carries class columns; a single missing
    // one makes this false.
    bool hasColumnEverywhere(const QString &classId)
    {
        for (const QString &table : tablesWithClassColumns()) {
            if (!db().columnNames(table)->contains(classColumnName(classId)))
                return false;
        }
        return true;
    }
    // Used after a deletion: any table still holding the class's column makes this true.
    bool hasColumnAnywhere(const QString &classId)
    {
        for (const QString &table : tablesWithClassColumns()) {
            if (db().columnNames(table)->contains(classColumnName(classId)))
                return true;
        }
        return false;
    }
    // Every value of every table, to see that nothing was written.
    QStringList everything()
    {
        QStringList dump;
        // Rooms, locked subjects, the subject list, settings and every grid table are included, so
        // an unwanted write anywhere shows up as a difference.
        const QStringList tables = QStringList{kClassTable, kLoadTable, QStringLiteral("Kab"), QStringLiteral("BlockPredm"),
                                               QStringLiteral("SpisPredm"), QStringLiteral("Setting")}
                                   + gridTables();
        for (const QString &table : tables) {
            const QStringList columns = *db().columnNames(table);
            for (const QString &column : columns) {
                // Column names are listed too, so an added or dropped class column changes the
                // dump even when the table has no rows.
                dump << table + QLatin1Char('.') + column;
                if (column != QLatin1String("id"))
                    dump << columnValues(*db().records(column, table), 1);
            }
        }
        return dump;
    }
    // Grid records are read through their "nam" column; only the ids in column 0 are kept.
    QStringList gridRecordIds(const QString &table) { return columnValues(*db().records(QStringLiteral("nam"), table), 0); }

    // Members are built in this order and destroyed in reverse. The editor therefore goes before
    // the dialog and school it refers to, and the folder goes last.
    TempFolder folder;
    SchoolData school;
    ScriptedDialog dialog;
    std::unique_ptr<ReferenceEditor> editor;
};

}  // namespace

TEST(ReferenceEditorNames, BlankTestOfNames)
{
    // A trailing blank is accepted while a leading one is not, even when the blank is the whole
    // name. An empty string is its own problem.
    const struct {
        QString name;
        NameProblem expected;
    } cases[] = {
        {QString(), NameProblem::Empty},
        {QStringLiteral(" "), NameProblem::LeadingBlank},
        {QStringLiteral(" 7а"), NameProblem::LeadingBlank},
        {QStringLiteral("7а "), NameProblem::None},
        {QStringLiteral("Иванова А.П."), NameProblem::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nameProblem(c.name), c.expected) << '"' << c.name.toStdString() << '"';
}

TEST(ReferenceEditorNames, ClassNameSwitchesOfferTwelveNumbersAndThirtyLetters)
{
    const QStringList numbers = ReferenceEditor::classNumbers();
    ASSERT_EQ(numbers.size(), 12);
    EXPECT_EQ(numbers.first(), QStringLiteral("1"));
    EXPECT_EQ(numbers.last(), QStringLiteral("12"));
    const QStringList letters = ReferenceEditor::classLetters();
    ASSERT_EQ(letters.size(), 30);
    EXPECT_EQ(letters.first(), QStringLiteral("а"));
    // The letters follow the Russian alphabet with ё at index 6, right after е, and the hard sign,
    // ы and soft sign are left out. That takes 33 letters down to 30.
    EXPECT_EQ(letters.at(6), QStringLiteral("ё"));
    EXPECT_EQ(letters.last(), QStringLiteral("я"));
    for (const QString &hard : {QStringLiteral("ъ"), QStringLiteral("ы"), QStringLiteral("ь")})
        EXPECT_FALSE(letters.contains(hard));
    EXPECT_EQ(ReferenceEditor::classNameOf(QStringLiteral("5"), QStringLiteral("в")), QStringLiteral("5в"));
}

TEST_F(ReferenceEditorTest, SchoolEnteredFromAnEmptyDatabase)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    const QString petrov = teacher(QStringLiteral("Петров И.И."));
    EXPECT_TRUE(editor->mayAddClass());
    const QString a = classColumn(ReferenceEditor::classNameOf(QStringLiteral("5"), QStringLiteral("а")));
    const QString b = classColumn(QStringLiteral("5б"));
    const QString v = classColumn(ReferenceEditor::classNameOf(QStringLiteral("5"), QStringLiteral("в")));

    EXPECT_EQ(classNames(), (QStringList{QStringLiteral("5а"), QStringLiteral("5б"), QStringLiteral("5в")}));
    EXPECT_EQ(teacherNames(), (QStringList{QStringLiteral("Иванова А.П."), QStringLiteral("Петров И.И.")}));
    // Colours are handed out in the order teachers are added, starting at 1.
    EXPECT_EQ(colourOf(ivanova), QStringLiteral("1"));
    EXPECT_EQ(colourOf(petrov), QStringLiteral("2"));
    // The column is checked in every table for the last class added, and each grid record's cell
    // in it must be empty.
    EXPECT_TRUE(hasColumnEverywhere(v)) << "5в has a column in all fifteen tables";
    for (const QString &table : gridTables()) {
        for (const QString &record : gridRecordIds(table))
            EXPECT_EQ(db().readValue(classColumnName(v), table, ReadAs::Text, record), QString());
    }
    // The editor's in-memory class and teacher tables must match the database in both names and
    // ids after each add.
    EXPECT_EQ(columnValues(school.reference.classTable, 1), classNames());
    EXPECT_EQ(columnValues(school.reference.classTable, 0), (QStringList{a, b, v}));
    EXPECT_EQ(columnValues(school.reference.teacherTable, 1), teacherNames());

    // The empty line is dropped, trailing blanks are trimmed and every subject ends with "\r".
    // That turns the three lines into "Алгебра\rГеометрия\r".
    EXPECT_TRUE(editor->saveLoad(ivanova, v, {QStringLiteral("Алгебра"), QString(), QStringLiteral("Геометрия  ")}));
    EXPECT_TRUE(editor->saveLoad(petrov, a, {QStringLiteral("Физика")}));
    EXPECT_EQ(loadEntry(ivanova, v), QStringLiteral("Алгебра\rГеометрия\r"));
    // loadOf gives one entry per class in class order. This teacher has load only for the third
    // class.
    EXPECT_EQ(*editor->loadOf(ivanova), (QStringList{QString(), QString(), QStringLiteral("Алгебра\rГеометрия\r")}));
    EXPECT_EQ(*editor->loadOf(petrov), (QStringList{QStringLiteral("Физика\r"), QString(), QString()}));
    // Two subject lines give 38, twice the 19 that one line takes, as the row-height test below
    // shows.
    EXPECT_EQ(editor->loadRowHeight(ivanova), 38);
    EXPECT_TRUE(dialog.said.isEmpty()) << dialog.told().join(u'|').toStdString();
}

// Each case must fail, show exactly one ordinary message that is not a question, and leave every
// table as it was. Class names use their own list of forbidden characters, which the message
// spells out.
TEST_F(ReferenceEditorTest, EveryRefusalShowsItsMessageAndWritesNothing)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    teacher(QStringLiteral("Петров И.И."));
    const QString a = classColumn(QStringLiteral("5а"));
    ASSERT_TRUE(editor->addRoom(QStringLiteral("12")));

    const QString forbiddenInClass = QStringLiteral("В названии содержатся запрещенные символы ! ` [ ] # \" *");
    const struct {
        const char *what;
        std::function<bool()> action;
        // Renaming to the name already held counts as a duplicate, for teachers and classes alike.
        // A null id or position 0 means no class column was chosen.
        QString message;
    } cases[] = {
        {"empty teacher", [&] { return editor->addTeacher(QString()); }, QStringLiteral("Заполните ФИО учителя")},
        {"teacher with a leading blank", [&] { return editor->addTeacher(QStringLiteral(" Сидоров")); },
         QStringLiteral("Первый символ в ФИО не может быть пробелом")},
        {"teacher with ё", [&] { return editor->addTeacher(QStringLiteral("Семёнов")); }, forbiddenCharactersMessage()},
        {"teacher with an apostrophe", [&] { return editor->addTeacher(QStringLiteral("О'Нил")); }, forbiddenCharactersMessage()},
        {"teacher present", [&] { return editor->addTeacher(QStringLiteral("Петров И.И.")); },
         QStringLiteral("Такой учитель уже существует")},
        {"renamed teacher empty", [&] { return editor->renameTeacher(ivanova, QString()); },
         QStringLiteral("Заполните ФИО учителя")},
        {"renamed teacher with a leading blank", [&] { return editor->renameTeacher(ivanova, QStringLiteral(" Иванова")); },
         QStringLiteral("Первый символ в ФИО не может быть пробелом")},
        {"teacher renamed to own name", [&] { return editor->renameTeacher(ivanova, QStringLiteral("Иванова А.П.")); },
         QStringLiteral("Такой учитель уже существует")},
        {"teacher renamed to another's name", [&] { return editor->renameTeacher(ivanova, QStringLiteral("Петров И.И.")); },
         QStringLiteral("Такой учитель уже существует")},
        {"teacher renamed with #", [&] { return editor->renameTeacher(ivanova, QStringLiteral("Иванова #2")); },
         forbiddenCharactersMessage()},
        {"empty class", [&] { return editor->addClass(QString()); }, QStringLiteral("Заполните название класса")},
        {"class with a leading blank", [&] { return editor->addClass(QStringLiteral(" 7а")); },
         QStringLiteral("Первый символ в названии класса не может быть пробелом")},
        {"class with !", [&] { return editor->addClass(QStringLiteral("7!")); }, forbiddenInClass},
        {"class with `", [&] { return editor->addClass(QStringLiteral("7`")); }, forbiddenInClass},
        {"class with [", [&] { return editor->addClass(QStringLiteral("[7")); }, forbiddenInClass},
        {"class with ]", [&] { return editor->addClass(QStringLiteral("7]")); }, forbiddenInClass},
        {"class with #", [&] { return editor->addClass(QStringLiteral("7#")); }, forbiddenInClass},
        {"class with a double quote", [&] { return editor->addClass(QStringLiteral("7\"а\"")); }, forbiddenInClass},
        {"class with *", [&] { return editor->addClass(QStringLiteral("7*")); }, forbiddenInClass},
        {"class present", [&] { return editor->addClass(QStringLiteral("5а")); }, QStringLiteral("Такой класс уже существует")},
        {"class renamed to own name", [&] { return editor->renameClass(a, QStringLiteral("5а")); },
         QStringLiteral("Такой класс уже существует")},
        {"class renamed to an empty name", [&] { return editor->renameClass(a, QString()); },
         QStringLiteral("Заполните название класса")},
        {"class renamed with *", [&] { return editor->renameClass(a, QStringLiteral("5*")); },
         forbiddenInClass},
        {"rename without a class column", [&] { return editor->renameClass(QString(), QStringLiteral("6а")); },
         QStringLiteral("Щелкните сначала в ячейку под названием класса")},
        {"delete without a class column", [&] { return editor->deleteClass(QString(), QString()); },
         QStringLiteral("Щелкните сначала в ячейку под названием класса")},
        {"move without a class column", [&] { return editor->moveClass(0, 1); },
         QStringLiteral("Щелкните сначала в ячейку под названием класса")},
        {"subject with ё", [&] { return editor->saveLoad(ivanova, a, {QStringLiteral("Алгебра"), QStringLiteral("Съёмка")}); },
         forbiddenCharactersMessage()},
        {"subject with #", [&] { return editor->saveLoad(ivanova, a, {QStringLiteral("Информатика #1")}); },
         forbiddenCharactersMessage()},
        {"room present", [&] { return editor->addRoom(QStringLiteral("12")); }, QStringLiteral("Такой кабинет уже есть")},
        {"no room chosen", [&] { return editor->deleteRoom(std::nullopt); },
         QStringLiteral("А выбирать кабинет я за Вас буду?\r\nОно мне надо?")},
        {"no subject chosen to lock", [&] { return editor->lockSubject(std::nullopt); }, QStringLiteral("Выберите предмет")},
        {"no locked subject chosen", [&] { return editor->unlockSubject(std::nullopt); }, QStringLiteral("Выберите предмет")},
    };
    // The trace names the failing case. Clearing the dialog first lets the size check count only
    // this case's message.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialog.said.clear();
        const QStringList before = everything();
        EXPECT_FALSE(c.action());
        // ASSERT stops the case before `first()` could be read from an empty message list.
        ASSERT_EQ(dialog.said.size(), 1);
        EXPECT_FALSE(dialog.said.first().question);
        EXPECT_EQ(dialog.said.first().text, c.message);
        EXPECT_EQ(dialog.said.first().kind, MessageKind::Ordinary);
        EXPECT_EQ(everything(), before);
    }
}

// One rule for every list: a name no day file can hold is refused where it is typed, naming the
// character, and nothing is written.
TEST_F(ReferenceEditorTest, NamesWithCharactersNoDayFileCanHoldAreRefusedInEveryList)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    const QString a = classColumn(QStringLiteral("5а"));
    // Builds the refusal that names the offending character, as given in each case below.
    const auto refusal = [](const QString &character) {
        return QStringLiteral("Название не может содержать ") + character
            + QStringLiteral(": такое название нельзя сохранить в файл расписания.");
    };
    const struct {
        const char *what;
        std::function<bool()> action;
        QString message;
    } cases[] = {
        {"teacher with CR", [&] { return editor->addTeacher(QStringLiteral("Петров\rИ.И.")); },
         refusal(QStringLiteral("возврат каретки (CR)"))},
        {"teacher renamed with CR", [&] { return editor->renameTeacher(ivanova, QStringLiteral("Иванова\r")); },
         refusal(QStringLiteral("возврат каретки (CR)"))},
        {"teacher with LF (outside the permitted set first)", [&] { return editor->addTeacher(QStringLiteral("Петров\n")); },
         forbiddenCharactersMessage()},
        {"class with LF", [&] { return editor->addClass(QStringLiteral("6а\n")); }, refusal(QStringLiteral("перевод строки (LF)"))},
        {"class with CR", [&] { return editor->addClass(QStringLiteral("6\rа")); }, refusal(QStringLiteral("возврат каретки (CR)"))},
        {"class with NUL", [&] { return editor->addClass(QString::fromUtf16(u"6а\0", 3)); },
         refusal(QStringLiteral("нулевой символ (NUL)"))},
        {"class with a tab", [&] { return editor->addClass(QStringLiteral("6\tа")); }, refusal(QStringLiteral("табуляцию"))},
        {"class with an emoji", [&] { return editor->addClass(QStringLiteral("6а😀")); },
         refusal(QStringLiteral("символ «😀» (U+1F600)"))},
        {"class with Greek", [&] { return editor->addClass(QStringLiteral("6α")); }, refusal(QStringLiteral("символ «α» (U+03B1)"))},
        {"class with U+200B", [&] { return editor->addClass(QStringLiteral("6\u200Bа")); },
         refusal(QStringLiteral("невидимый символ U+200B"))},
        {"class renamed with U+202E", [&] { return editor->renameClass(a, QStringLiteral("\u202E6а")); },
         refusal(QStringLiteral("невидимый символ U+202E"))},
        {"class renamed with LF", [&] { return editor->renameClass(a, QStringLiteral("5а\n")); },
         refusal(QStringLiteral("перевод строки (LF)"))},
        {"room with LF", [&] { return editor->addRoom(QStringLiteral("12\n")); }, refusal(QStringLiteral("перевод строки (LF)"))},
        {"room with an emoji", [&] { return editor->addRoom(QStringLiteral("😀")); }, refusal(QStringLiteral("символ «😀» (U+1F600)"))},
        {"room with U+202E", [&] { return editor->addRoom(QStringLiteral("12\u202E")); },
         refusal(QStringLiteral("невидимый символ U+202E"))},
        {"subject with a tab", [&] { return editor->saveLoad(ivanova, a, {QStringLiteral("Алгебра\t")}); },
         forbiddenCharactersMessage()},
        {"subject with an emoji", [&] { return editor->saveLoad(ivanova, a, {QStringLiteral("Алгебра😀")}); },
         forbiddenCharactersMessage()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialog.said.clear();
        const QStringList before = everything();
        EXPECT_FALSE(c.action());
        ASSERT_EQ(dialog.said.size(), 1);
        EXPECT_EQ(dialog.said.first().text, c.message);
        EXPECT_EQ(dialog.said.first().kind, MessageKind::Ordinary);
        EXPECT_EQ(everything(), before);
    }
    // Letters and signs of the code page stay accepted in class and room names.
    EXPECT_TRUE(editor->addClass(QStringLiteral("10 «Ё»")));
    EXPECT_TRUE(editor->addRoom(QStringLiteral("Зал №2")));
}

// A database written before the rule: the lists the pages show have "?" in place of the characters.
TEST_F(ReferenceEditorTest, ListsShowStoredNamesWithTheCharactersReplaced)
{
    // The names are written through the storage calls rather than the editor, so the editor's
    // checks are bypassed. Each such character is then listed as one "?": the LF, and the emoji,
    // which takes two UTF-16 units.
    ASSERT_TRUE(timetable::addTeacher(db(), QStringLiteral("Петров\nИ.И."), {}).ok());
    ASSERT_TRUE(db().insertRecord(QStringLiteral("Kab"), QStringLiteral("12😀"), QStringLiteral("kab")).ok());
    const Result<StringTable> teachers = editor->teachersByName();
    ASSERT_TRUE(teachers.ok());
    EXPECT_EQ(columnValues(*teachers, 1), QStringList{QStringLiteral("Петров?И.И.")});
    const Result<StringTable> rooms = editor->roomsByName();
    ASSERT_TRUE(rooms.ok());
    EXPECT_EQ(columnValues(*rooms, 1), QStringList{QStringLiteral("12?")});
}

TEST_F(ReferenceEditorTest, NoClassBeforeTheFirstTeacher)
{
    EXPECT_FALSE(editor->mayAddClass());
    EXPECT_FALSE(editor->addClass(QStringLiteral("5а")));
    // Two identical messages are expected: one from mayAddClass itself and one from the refused
    // addClass.
    EXPECT_EQ(dialog.told(), (QStringList(2, QStringLiteral("Добавьте сначала хотя бы одного учителя"))));
    EXPECT_TRUE(classNames().isEmpty());
}

TEST_F(ReferenceEditorTest, TheLastTeacherStaysWhileAClassExists)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    const QString a = classColumn(QStringLiteral("5а"));
    // This is refused outright, with no question asked, while any class exists.
    EXPECT_FALSE(editor->deleteTeacher(ivanova));
    EXPECT_EQ(dialog.told(), QStringList{QStringLiteral("Пока существует хотя бы один класс, список учителей не может быть пустым")});
    EXPECT_TRUE(dialog.asked().isEmpty());
    EXPECT_EQ(teacherNames(), QStringList{QStringLiteral("Иванова А.П.")});

    // Without classes the only teacher may go.
    dialog.answer({true});
    // The class is deleted only after a yes; with it gone, the last teacher may be deleted after
    // its own confirmation.
    ASSERT_TRUE(editor->deleteClass(a, QStringLiteral("5а")));
    dialog.said.clear();
    dialog.answer({true});
    EXPECT_TRUE(editor->deleteTeacher(ivanova));
    EXPECT_EQ(dialog.asked(), QStringList{QStringLiteral("Удалить данные об учителе\r\nИванова А.П.?")});
    EXPECT_TRUE(teacherNames().isEmpty());
    EXPECT_EQ(school.reference.teacherTable.rowCount(), 0);
    // Deleting the class must also remove its columns from every table.
    EXPECT_FALSE(hasColumnAnywhere(a));
}

TEST_F(ReferenceEditorTest, DeletingATeacherAsksFirst)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    const QString petrov = teacher(QStringLiteral("Петров И.И."));
    classColumn(QStringLiteral("5а"));

    // A no leaves both teachers in place. The question is still recorded, so two identical
    // questions are expected in all.
    dialog.answer({false});
    EXPECT_FALSE(editor->deleteTeacher(petrov));
    EXPECT_EQ(teacherNames().size(), 2);

    dialog.answer({true});
    EXPECT_TRUE(editor->deleteTeacher(petrov));
    EXPECT_EQ(dialog.asked(), QStringList(2, QStringLiteral("Удалить данные об учителе\r\nПетров И.И.?")));
    EXPECT_EQ(teacherNames(), QStringList{QStringLiteral("Иванова А.П.")});
    EXPECT_EQ(columnValues(school.reference.teacherTable, 0), QStringList{ivanova});
}

TEST_F(ReferenceEditorTest, RenamedTeacherAndClassKeepTheirIdsAndLoad)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    const QString a = classColumn(QStringLiteral("5а"));
    ASSERT_TRUE(editor->saveLoad(ivanova, a, {QStringLiteral("Химия")}));

    // Renames keep the ids, so the load stays under the same teacher row and class column.
    EXPECT_TRUE(editor->renameTeacher(ivanova, QStringLiteral("Иванова-Петрова А.П.")));
    EXPECT_TRUE(editor->renameClass(a, QStringLiteral("6а")));

    EXPECT_EQ(db().findId(kLoadTable, QStringLiteral("fio"), QStringLiteral("Иванова-Петрова А.П.")), ivanova);
    EXPECT_EQ(classIds(), QStringList{a});
    EXPECT_EQ(classNames(), QStringList{QStringLiteral("6а")});
    EXPECT_EQ(loadEntry(ivanova, a), QStringLiteral("Химия\r"));
    // Both in-memory reference tables are expected to show the new names at row 0 without a
    // reload.
    EXPECT_EQ(school.reference.teacherTable.cell(0, 1), QStringLiteral("Иванова-Петрова А.П."));
    EXPECT_EQ(school.reference.classTable.cell(0, 1), QStringLiteral("6а"));
    EXPECT_TRUE(dialog.said.isEmpty());
}

TEST_F(ReferenceEditorTest, FreeDaysAreStoredAndFollowTheTeachersRenamedAndDeleted)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    const QString petrov = teacher(QStringLiteral("Петров И.И."));
    classColumn(QStringLiteral("5а"));
    // Each save replaces the teacher's set of unavailable slots, held by name, and is written to
    // storage. The stored copy must equal the editor's copy after every step.
    ASSERT_TRUE(editor->saveAvailability(QStringLiteral("Иванова А.П."), {{1, 1}, {2, 3}}));
    ASSERT_TRUE(editor->saveAvailability(QStringLiteral("Петров И.И."), {{4, 2}}));
    // Saved again: the teacher's slots are replaced, not added to.
    ASSERT_TRUE(editor->saveAvailability(QStringLiteral("Иванова А.П."), {{1, 1}, {5, 6}}));
    const auto stored = [&] {
        const Result<TeacherAvailability> read = loadTeacherAvailability(db());
        EXPECT_TRUE(read.ok()) << read.message().toStdString();
        return read ? *read : TeacherAvailability();
    };
    const auto slotsOf = [&](const QString &name) { return school.reference.availability.unavailableSlots(name); };
    EXPECT_EQ(slotsOf(QStringLiteral("Иванова А.П.")), (QList<TeacherAvailability::Slot>{{1, 1}, {5, 6}}));
    EXPECT_EQ(stored(), school.reference.availability);

    // Renaming moves the slots to the new name. Deleting a teacher drops its slots, and deleting
    // everything empties them.
    ASSERT_TRUE(editor->renameTeacher(ivanova, QStringLiteral("Сидорова А.П.")));
    EXPECT_TRUE(slotsOf(QStringLiteral("Иванова А.П.")).isEmpty());
    EXPECT_EQ(slotsOf(QStringLiteral("Сидорова А.П.")), (QList<TeacherAvailability::Slot>{{1, 1}, {5, 6}}));
    EXPECT_EQ(stored(), school.reference.availability);

    dialog.answer({true});
    ASSERT_TRUE(editor->deleteTeacher(petrov));
    EXPECT_EQ(school.reference.availability.teachers(), QStringList{QStringLiteral("Сидорова А.П.")});
    EXPECT_EQ(stored(), school.reference.availability);

    dialog.answer({true});
    ASSERT_TRUE(editor->deleteEverything());
    EXPECT_TRUE(school.reference.availability.isEmpty());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(ReferenceEditorTest, DuplicateTestsCompareExactly)
{
    teacher(QStringLiteral("Иванова А.П."));
    classColumn(QStringLiteral("5а"));
    // Duplicates compare exactly: a different case or a trailing blank makes a new name, so none
    // of these is refused.
    EXPECT_TRUE(editor->addClass(QStringLiteral("5А")));
    EXPECT_TRUE(editor->addClass(QStringLiteral("7а ")));
    EXPECT_TRUE(editor->addTeacher(QStringLiteral("иванова А.П.")));
    EXPECT_EQ(classNames(), (QStringList{QStringLiteral("5а"), QStringLiteral("5А"), QStringLiteral("7а ")}));
    EXPECT_TRUE(dialog.said.isEmpty());
}

TEST_F(ReferenceEditorTest, ApostrophesInNamesAreStoredIntact)
{
    teacher(QStringLiteral("Иванова А.П."));
    const QString id = classColumn(QStringLiteral("5'а"));
    // The apostrophe is stored exactly as typed, in classes, renamed classes and rooms.
    EXPECT_EQ(db().readValue(QStringLiteral("klass"), kClassTable, ReadAs::Text, id), QStringLiteral("5'а"));
    EXPECT_TRUE(editor->renameClass(id, QStringLiteral("Д'Артаньян")));
    EXPECT_EQ(classNames(), QStringList{QStringLiteral("Д'Артаньян")});
    EXPECT_TRUE(editor->addRoom(QStringLiteral("к'3")));
    EXPECT_EQ(school.reference.roomNames, QStringList{QStringLiteral("к'3")});
}

TEST_F(ReferenceEditorTest, MovedClassTakesItsLoadAndGridAlong)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    const QString petrov = teacher(QStringLiteral("Петров И.И."));
    const QStringList names{QStringLiteral("5а"), QStringLiteral("5б"), QStringLiteral("5в")};
    QStringList ids;
    for (const QString &name : names)
        ids << classColumn(name);
    // Every value names its class, so where it ends up shows which class it followed.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(editor->saveLoad(ivanova, ids[k], {QStringLiteral("Алгебра ") + names[k]}));
        ASSERT_TRUE(editor->saveLoad(petrov, ids[k], {QStringLiteral("Физика ") + names[k]}));
        for (const QString &table : gridTables()) {
            for (const QString &record : gridRecordIds(table))
                ASSERT_TRUE(db().writeValue(table, classColumnName(ids[k]), record, table + record + names[k]).ok());
        }
    }

    // Position 2 moves up one. The ids keep their order while the names swap, so the column of the
    // first id now holds "Алгебра 5б\r" and the grid cells tagged 5б.
    EXPECT_TRUE(editor->moveClass(2, -1));

    const QStringList moved{QStringLiteral("5б"), QStringLiteral("5а"), QStringLiteral("5в")};
    EXPECT_EQ(classIds(), ids);
    EXPECT_EQ(classNames(), moved);
    EXPECT_EQ(columnValues(school.reference.classTable, 1), moved);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(loadEntry(ivanova, ids[k]), QStringLiteral("Алгебра ") + moved[k] + QLatin1Char('\r'));
        EXPECT_EQ(loadEntry(petrov, ids[k]), QStringLiteral("Физика ") + moved[k] + QLatin1Char('\r'));
        for (const QString &table : gridTables()) {
            for (const QString &record : gridRecordIds(table))
                EXPECT_EQ(db().readValue(classColumnName(ids[k]), table, ReadAs::Text, record), table + record + moved[k]);
        }
    }
    EXPECT_TRUE(dialog.said.isEmpty());
}

TEST_F(ReferenceEditorTest, NoMovePastTheEnds)
{
    teacher(QStringLiteral("Иванова А.П."));
    for (const QString &name : {QStringLiteral("5а"), QStringLiteral("5б"), QStringLiteral("5в")})
        classColumn(name);
    const QStringList before = everything();
    EXPECT_FALSE(editor->moveClass(1, -1));
    EXPECT_FALSE(editor->moveClass(3, +1));
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(dialog.said.isEmpty());

    // Moving position 3 up swaps the last two classes.
    EXPECT_TRUE(editor->moveClass(3, -1));
    EXPECT_EQ(classNames(), (QStringList{QStringLiteral("5а"), QStringLiteral("5в"), QStringLiteral("5б")}));
}

TEST_F(ReferenceEditorTest, DeletingAClassAsksWithItsShownNameAndResetsTheSecondShift)
{
    teacher(QStringLiteral("Иванова А.П."));
    const QString capitals = classColumn(QStringLiteral("5А"));
    const QString other = classColumn(QStringLiteral("6б"));
    // These shift counters are set by hand so the delete can be seen resetting them.
    school.counters.firstShiftClasses = 2;
    school.counters.heldBackSlots = 3;

    dialog.answer({false});
    // The question uses the shown name given by the caller, "5а", even though the class is stored
    // as "5А". A no answer adds a told message and keeps the class and the counters.
    EXPECT_FALSE(editor->deleteClass(capitals, QStringLiteral("5а")));
    EXPECT_EQ(dialog.told(), QStringList{QStringLiteral("А зачем тогда щелкаете удалить?")});
    EXPECT_EQ(classIds(), (QStringList{capitals, other}));
    EXPECT_EQ(school.counters.firstShiftClasses, 2);

    dialog.said.clear();
    dialog.answer({true});
    EXPECT_TRUE(editor->deleteClass(capitals, QStringLiteral("5а")));
    EXPECT_EQ(dialog.asked(), QStringList{QStringLiteral("Удалить 5а класс?")});
    EXPECT_TRUE(dialog.told().isEmpty());
    EXPECT_EQ(classIds(), QStringList{other});
    EXPECT_FALSE(hasColumnAnywhere(capitals));
    EXPECT_TRUE(hasColumnEverywhere(other));
    EXPECT_EQ(columnValues(school.reference.classTable, 0), QStringList{other});
    // Deleting a class resets both the first-shift class count and the held-back slots to 0.
    EXPECT_EQ(school.counters.firstShiftClasses, 0);
    EXPECT_EQ(school.counters.heldBackSlots, 0);
}

// "5А" and "5а" are headed alike in the load grid; the id says which one is meant.
TEST_F(ReferenceEditorTest, ClassesNamedAlikeAreTakenByTheirIds)
{
    teacher(QStringLiteral("Иванова А.П."));
    const QString small = classColumn(QStringLiteral("5а"));
    const QString capitals = classColumn(QStringLiteral("5А"));
    // Only the class with this id is renamed, even though "5а" is also present.
    EXPECT_TRUE(editor->renameClass(capitals, QStringLiteral("5б")));
    EXPECT_EQ(classNames(), (QStringList{QStringLiteral("5а"), QStringLiteral("5б")}));
    ASSERT_TRUE(editor->renameClass(capitals, QStringLiteral("5А")));
    dialog.answer({true});
    // The id picks the class, while the shown name only words the question. Here the capitals
    // class goes and "5а" stays.
    EXPECT_TRUE(editor->deleteClass(capitals, QStringLiteral("5а")));
    EXPECT_EQ(classIds(), QStringList{small});
    EXPECT_EQ(classNames(), QStringList{QStringLiteral("5а")});
}

TEST_F(ReferenceEditorTest, NothingHappensToAClassThatIsGone)
{
    teacher(QStringLiteral("Иванова А.П."));
    const QString gone = classColumn(QStringLiteral("5а"));
    classColumn(QStringLiteral("6б"));
    dialog.answer({true});
    ASSERT_TRUE(editor->deleteClass(gone, QStringLiteral("5а")));
    const QStringList before = everything();
    dialog.answer({true});
    // The id of a deleted class leads to a refusal for both delete and rename, and nothing changes
    // even though a yes was scripted.
    EXPECT_FALSE(editor->deleteClass(gone, QStringLiteral("5а")));
    EXPECT_FALSE(editor->renameClass(gone, QStringLiteral("7в")));
    EXPECT_EQ(everything(), before);
}

TEST_F(ReferenceEditorTest, DeletingEverythingKeepsRoomsLocksSettingsAndGridRecords)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    teacher(QStringLiteral("Петров И.И."));
    QStringList ids;
    for (const QString &name : {QStringLiteral("5а"), QStringLiteral("5б")})
        ids << classColumn(name);
    ASSERT_TRUE(editor->saveLoad(ivanova, ids[0], {QStringLiteral("Алгебра")}));
    // The load is read back so the subject list contains Алгебра before it is locked.
    ASSERT_TRUE(loadTeachingLoad(db(), school.reference).ok());
    ASSERT_TRUE(editor->addRoom(QStringLiteral("12")));
    ASSERT_TRUE(editor->lockSubject(QStringLiteral("Алгебра")));
    // Settings and grid records are captured before the delete so they can be compared after it.
    const QStringList settings = columnValues(*db().records(QStringLiteral("set_1"), QStringLiteral("Setting")), 1);
    const QStringList gridRecords = gridRecordIds(gridSubjectTable(1));

    dialog.answer({false});
    const QStringList before = everything();
    // A no answer shows its own message and leaves every table as it was.
    EXPECT_FALSE(editor->deleteEverything());
    EXPECT_EQ(dialog.told(), QStringList{QStringLiteral("А что так? Страшно? Не бойтесь.")});
    EXPECT_EQ(everything(), before);

    dialog.said.clear();
    dialog.answer({true});
    // A yes removes classes, teachers and their columns in both the database and memory. Rooms,
    // locks, settings and grid records remain.
    EXPECT_TRUE(editor->deleteEverything());
    EXPECT_EQ(dialog.asked(), QStringList{QStringLiteral("Удалить абсолютно ВСЁ и ничего не оставить?\rВы уверены?")});
    EXPECT_EQ(dialog.told(), QStringList{QStringLiteral("Ну, готово")});
    EXPECT_TRUE(classNames().isEmpty());
    EXPECT_TRUE(teacherNames().isEmpty());
    for (const QString &id : ids)
        EXPECT_FALSE(hasColumnAnywhere(id));
    EXPECT_EQ(school.reference.classTable.rowCount(), 0);
    EXPECT_EQ(school.reference.teacherTable.rowCount(), 0);
    EXPECT_EQ(columnValues(*editor->roomsByName(), 1), QStringList{QStringLiteral("12")});
    EXPECT_EQ(columnValues(*editor->lockedSubjectsByName(), 1), QStringList{QStringLiteral("Алгебра")});
    EXPECT_EQ(columnValues(*db().records(QStringLiteral("set_1"), QStringLiteral("Setting")), 1), settings);
    EXPECT_EQ(gridRecordIds(gridSubjectTable(1)), gridRecords);
}

TEST_F(ReferenceEditorTest, TeachersAreListedByName)
{
    teacher(QStringLiteral("Петров И.И."));
    teacher(QStringLiteral("Андреева О.В."));
    teacher(QStringLiteral("Сидоров П.П."));
    // Teachers come back sorted by name, not in the order they were added.
    EXPECT_EQ(columnValues(*editor->teachersByName(), 1),
              (QStringList{QStringLiteral("Андреева О.В."), QStringLiteral("Петров И.И."), QStringLiteral("Сидоров П.П.")}));
}

TEST(ReferenceEditorLoadEntry, DialogLinesMakeOneEntry)
{
    // As the cases show, empty lines are skipped and trailing blanks are trimmed while leading
    // blanks stay. A line of blanks alone, "   ", is kept whole, as "   \r". An empty list gives
    // an empty entry.
    const struct {
        QStringList lines;
        QString entry;
    } cases[] = {
        {{QStringLiteral("Алгебра"), QString(), QStringLiteral("Геометрия  ")}, QStringLiteral("Алгебра\rГеометрия\r")},
        {{QString(), QString(), QString()}, QString()},
        {{}, QString()},
        {{QStringLiteral("   ")}, QStringLiteral("   \r")},
        {{QStringLiteral(" История "), QStringLiteral("Физика")}, QStringLiteral(" История\rФизика\r")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReferenceEditor::loadEntryOf(c.lines), c.entry) << c.lines.join(u'|').toStdString();
}

TEST_F(ReferenceEditorTest, RowHeightFollowsTheTallestEntry)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    const QString a = classColumn(QStringLiteral("5а"));
    const QString b = classColumn(QStringLiteral("5б"));
    // A row is 19 high per subject line of the teacher's tallest entry, and never less than 19.
    // That gives 19 with no load, 57 for three lines, and 19 again once the entry is cleared.
    EXPECT_EQ(editor->loadRowHeight(ivanova), 19);
    ASSERT_TRUE(editor->saveLoad(ivanova, a, {QStringLiteral("Химия")}));
    EXPECT_EQ(editor->loadRowHeight(ivanova), 19);
    ASSERT_TRUE(editor->saveLoad(ivanova, b, {QStringLiteral("Химия"), QStringLiteral("Биология"), QStringLiteral("ОБЖ")}));
    EXPECT_EQ(editor->loadRowHeight(ivanova), 57);
    ASSERT_TRUE(editor->saveLoad(ivanova, b, {QString()}));
    EXPECT_EQ(loadEntry(ivanova, b), QString());
    EXPECT_EQ(editor->loadRowHeight(ivanova), 19);
}

TEST_F(ReferenceEditorTest, ClearingALoadGivesTheNextColourEachTime)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    const QString a = classColumn(QStringLiteral("5а"));
    ASSERT_TRUE(editor->saveLoad(ivanova, a, {QStringLiteral("Химия")}));
    const int colour = colourOf(ivanova).toInt();

    // A no keeps both the entry and the colour.
    dialog.answer({false});
    EXPECT_FALSE(editor->clearLoadOf(ivanova));
    EXPECT_EQ(loadEntry(ivanova, a), QStringLiteral("Химия\r"));
    EXPECT_EQ(colourOf(ivanova).toInt(), colour);

    dialog.answer({true});
    // Each accepted clear moves the colour on by one, even when the load is already empty.
    EXPECT_TRUE(editor->clearLoadOf(ivanova));
    EXPECT_EQ(loadEntry(ivanova, a), QString());
    EXPECT_EQ(colourOf(ivanova).toInt(), colour + 1);
    dialog.answer({true});
    EXPECT_TRUE(editor->clearLoadOf(ivanova));
    EXPECT_EQ(colourOf(ivanova).toInt(), colour + 2);
    EXPECT_EQ(dialog.asked(), QStringList(3, QStringLiteral("Очистить у Иванова А.П. информацию о нагрузке?")));
}

TEST_F(ReferenceEditorTest, ClearingAllLoadsGoesThroughTheTeachersInOrder)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    const QString petrov = teacher(QStringLiteral("Петров И.И."));
    const QString a = classColumn(QStringLiteral("5а"));
    ASSERT_TRUE(editor->saveLoad(ivanova, a, {QStringLiteral("Химия")}));
    ASSERT_TRUE(editor->saveLoad(petrov, a, {QStringLiteral("Физика")}));
    // The last teacher's colour is the highest so far.
    const int last = colourOf(petrov).toInt();

    dialog.answer({false});
    EXPECT_FALSE(editor->clearAllLoads());
    EXPECT_EQ(loadEntry(petrov, a), QStringLiteral("Физика\r"));

    // Clearing all loads gives the teachers, in their order, the next colours after that highest
    // one: last + 1 and last + 2.
    dialog.answer({true});
    EXPECT_TRUE(editor->clearAllLoads());
    EXPECT_EQ(dialog.asked(), QStringList(2, QStringLiteral("Очистить информацию о нагрузке для ВСЕХ учителей?")));
    EXPECT_EQ(loadEntry(ivanova, a), QString());
    EXPECT_EQ(loadEntry(petrov, a), QString());
    EXPECT_EQ(colourOf(ivanova).toInt(), last + 1);
    EXPECT_EQ(colourOf(petrov).toInt(), last + 2);
}

TEST_F(ReferenceEditorTest, RoomsAreKeptInTextOrder)
{
    for (const QString &room : {QStringLiteral("12"), QStringLiteral("101"), QStringLiteral("2")})
        EXPECT_TRUE(editor->addRoom(room));
    // Rooms are sorted as text, so "101" comes before "12" and "12" before "2".
    const QStringList ordered{QStringLiteral("101"), QStringLiteral("12"), QStringLiteral("2")};
    EXPECT_EQ(columnValues(*editor->roomsByName(), 1), ordered);
    EXPECT_EQ(school.reference.roomNames, ordered);

    // An empty room is refused without any message.
    EXPECT_FALSE(editor->addRoom(QString()));
    EXPECT_TRUE(dialog.said.isEmpty());
    // "12 " with a trailing blank is a separate room from "12".
    EXPECT_TRUE(editor->addRoom(QStringLiteral("12 ")));
    EXPECT_EQ(school.reference.roomNames,
              (QStringList{QStringLiteral("101"), QStringLiteral("12"), QStringLiteral("12 "), QStringLiteral("2")}));

    const QString twelve = db().findId(QStringLiteral("Kab"), QStringLiteral("kab"), QStringLiteral("12"));
    // A room is deleted by its id, found through the "kab" name column.
    EXPECT_TRUE(editor->deleteRoom(twelve));
    EXPECT_EQ(school.reference.roomNames, (QStringList{QStringLiteral("101"), QStringLiteral("12 "), QStringLiteral("2")}));
    EXPECT_TRUE(dialog.said.isEmpty());
}

TEST_F(ReferenceEditorTest, SubjectsAreLockedOnceAndUnlocked)
{
    const QString ivanova = teacher(QStringLiteral("Иванова А.П."));
    const QString a = classColumn(QStringLiteral("5а"));
    ASSERT_TRUE(editor->saveLoad(ivanova, a, {QStringLiteral("Химия"), QStringLiteral("Алгебра")}));
    ASSERT_TRUE(loadTeachingLoad(db(), school.reference).ok());
    // The subject list comes from the loaded teaching load, sorted by name.
    EXPECT_EQ(columnValues(*editor->subjectsByName(), 1), (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Химия")}));

    EXPECT_TRUE(editor->lockSubject(QStringLiteral("Химия")));
    // Locking a subject that is already locked returns false without a message, as the empty
    // dialog at the end shows.
    EXPECT_FALSE(editor->lockSubject(QStringLiteral("Химия")));
    EXPECT_TRUE(editor->lockSubject(QStringLiteral("Алгебра")));
    const QStringList locked{QStringLiteral("Алгебра"), QStringLiteral("Химия")};
    EXPECT_EQ(columnValues(*editor->lockedSubjectsByName(), 1), locked);
    EXPECT_EQ(columnValues(school.blockedSubjects, 1), locked);

    // Row 1 of the locked list, sorted by name, is Химия, so its id from column 0 is what gets
    // unlocked.
    EXPECT_TRUE(editor->unlockSubject(school.blockedSubjects.cell(1, 0)));
    EXPECT_EQ(columnValues(*editor->lockedSubjectsByName(), 1), QStringList{QStringLiteral("Алгебра")});
    EXPECT_EQ(columnValues(school.blockedSubjects, 1), QStringList{QStringLiteral("Алгебра")});
    EXPECT_TRUE(dialog.said.isEmpty());
}
