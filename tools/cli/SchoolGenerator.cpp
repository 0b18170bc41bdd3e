/*
 * Builds a fictional school in memory and writes it into a new program folder: settings, classes,
 * teachers with their load per class, rooms, locked subjects, a Monday-to-Friday grid and five day
 * files. SchoolBuilder first makes the classes from the class count. It then gives each class's
 * curriculum lessons to teachers, creating a teacher whenever no teacher of that specialisation
 * has room. Last, it lays out every weekday slot by slot. Every random choice draws from one
 * engine seeded from the options. generateSchool checks the options, builds the school, stores it
 * all in one database transaction and only then writes the day files.
 */
#include "SchoolGenerator.h"

#include "storage/Database.h"
#include "storage/DayFile.h"
#include "storage/ProgramFolder.h"
#include "storage/ReferenceStore.h"
#include "storage/SchemaChanges.h"
#include "storage/SettingsStore.h"
#include "storage/WeekGridStore.h"

#include "model/DateText.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <random>

namespace timetable {

namespace {

// Source of every random choice of the builder; below(n) gives a value from 0 to n-1, and 0
// whenever n is 1 or less.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_engine(seed) {}
    int below(int n) { return n <= 1 ? 0 : int(m_engine() % std::uint64_t(n)); }
    template <class T>
    void shuffle(QList<T> &list)
    {
        // Fisher–Yates from the back: position i swaps with a place from 0 to i, so a list of
        // three makes two swaps and a list of one or none makes no swap.
        for (qsizetype i = list.size() - 1; i > 0; --i)
            list.swapItemsAt(i, below(int(i) + 1));
    }

private:
    std::mt19937_64 m_engine;
};

// One subject of a class with its number of lessons a week.
struct SubjectHours {
    QString subject;
    int hours;
};

// Weekly hours per subject, with its own list for grades 1–4, 5–6, 7–9 and 10–11. Grade 1 totals
// 21 hours and grade 5 totals 26. No subject appears twice in a list, so a count of lessons per
// day in pickLesson is also a count per subject.
QList<SubjectHours> curriculum(int grade)
{
    if (grade <= 4) {
        QList<SubjectHours> c{{"Русский язык", 5}, {"Литературное чтение", grade == 1 ? 4 : 3},
                              {"Математика", 4}, {"Окружающий мир", 2}, {"Музыка", 1},
                              {"ИЗО", 1}, {"Технология", 1}, {"Физкультура", 3}};
        if (grade >= 2)
            c.append({"Английский язык", 2});
        return c;
    }
    if (grade <= 6) {
        return {{"Русский язык", grade == 5 ? 5 : 6}, {"Литература", 3}, {"Математика", 5},
                {"История", 2}, {"Биология", 1}, {"География", 1}, {"Английский язык", 3},
                {"Музыка", 1}, {"ИЗО", 1}, {"Технология", 2}, {"Физкультура", 2}};
    }
    if (grade <= 9) {
        QList<SubjectHours> c{{"Русский язык", grade == 7 ? 4 : 3}, {"Литература", 2},
                              {"Алгебра", 3}, {"Геометрия", 2}, {"Информатика", 1},
                              {"Физика", grade == 9 ? 3 : 2}, {"Биология", 2}, {"География", 2},
                              {"История", 2}, {"Обществознание", 1}, {"Английский язык", 3},
                              {"Физкультура", 2}};
        if (grade == 7)
            c.append({{"Музыка", 1}, {"ИЗО", 1}, {"Технология", 2}});
        else
            c.append({{"Химия", 2}, {"ОБЖ", 1}});
        return c;
    }
    QList<SubjectHours> c{{"Русский язык", 2}, {"Литература", 3}, {"Алгебра", 4},
                          {"Геометрия", 2}, {"Информатика", 1}, {"Физика", 2}, {"Химия", 1},
                          {"Биология", 1}, {"История", 2}, {"Обществознание", 2},
                          {"Английский язык", 3}, {"Физкультура", 2}, {"ОБЖ", 1}};
    if (grade == 11)
        c.append({"Астрономия", 1});
    return c;
}

// Subjects one specialist teaches together.
QString specialisation(const QString &subject)
{
    // A subject that is not listed maps to itself, so Биология gets specialists of its own, while
    // Литература goes to a Русский язык teacher.
    static const QHash<QString, QString> groups{
        {"Русский язык", "Русский язык"}, {"Литература", "Русский язык"},
        {"Алгебра", "Математика"},        {"Геометрия", "Математика"},
        {"Математика", "Математика"},     {"История", "История"},
        {"Обществознание", "История"},    {"Физика", "Физика"},
        {"Астрономия", "Физика"},         {"ИЗО", "ИЗО"},
        {"Технология", "ИЗО"},
    };
    return groups.value(subject, subject);
}

// In grades 1–4, every subject except the three named goes to the one class teacher of the class.
bool taughtByClassTeacher(int grade, const QString &subject)
{
    return grade <= 4 && subject != QStringLiteral("Английский язык") && subject != QStringLiteral("Музыка")
        && subject != QStringLiteral("Физкультура");
}

const QStringList &surnames()
{
    static const QStringList names = QStringLiteral(
        "Иванов Смирнов Кузнецов Попов Васильев Петров Соколов Михайлов Новиков Федоров Морозов "
        "Волков Алексеев Лебедев Семенов Егоров Павлов Козлов Степанов Николаев Орлов Андреев "
        "Макаров Никитин Захаров Зайцев Соловьев Борисов Яковлев Григорьев Романов Воробьев "
        "Сергеев Кузьмин Фролов Александров Дмитриев Королев Гусев Киселев Ильин Максимов "
        "Поляков Сорокин Виноградов Ковалев Белов Медведев Антонов Тарасов Жуков Баранов "
        "Филиппов Комаров Давыдов Беляев Герасимов Богданов Осипов Сидоров Матвеев Титов Марков "
        "Миронов Крылов Куликов Карпов Власов Мельников Денисов Гаврилов Тихонов Казаков "
        "Афанасьев Данилов Савельев Тимофеев Фомин Чернов Абрамов Мартынов Ефимов Федотов "
        "Щербаков Назаров Калинин Исаев Чернышев Быков Маслов Родионов Коновалов Лазарев "
        "Воронин Климов Филатов Пономарев Голубев Кудрявцев Прохоров Наумов Потапов Журавлев "
        "Овчинников Трофимов Леонов Соболев Ермаков Колесников Гончаров Емельянов Никифоров "
        "Грачев Котов Гришин Ефремов Архипов Громов Кириллов Малышев Панов Моисеев Румянцев "
        "Акимов Кондратьев Бирюков Горбунов Анисимов Еремин Тихомиров Галкин Лукьянов Михеев "
        "Скворцов Юдин Белоусов Нестеров Симонов Прокофьев Харитонов Князев Цветков Левин")
        .split(QLatin1Char(' '));
    return names;
}

QString femaleForm(const QString &surname)
{
    return surname + QStringLiteral("а");  // every surname above ends in -ов, -ев or -ин
}

// hours sums the full weekly hours of every lesson the teacher holds; subjectsByClass is keyed by
// class index and is later written out as the teacher's load per class.
struct Teacher {
    QString name;
    QString room;
    QString specialisation;
    int hours = 0;
    QMap<int, QStringList> subjectsByClass;
};

// Where a teacher stands in the day being made.
enum class TeacherDay { NotYet, Teaching, Done };

// One subject of one class; a split English lesson has two teachers, and room then reads "a/b".
struct Lesson {
    QString subject;
    QList<int> teachers;
    QString room;
    int hours = 0;
};

// build must run in this order: teachers are assigned per class, and days are arranged from the
// lessons that assignTeachers made.
class SchoolBuilder {
public:
    SchoolBuilder(const SchoolGeneratorOptions &options) : m_options(options), m_random(options.seed) {}

    void build()
    {
        makeClasses();
        for (int c = 0; c < m_classNames.size(); ++c)
            assignTeachers(c);
        for (int d = 1; d <= 5; ++d)
            arrangeDay(d);
    }

    // Public so that generateSchool can read the finished school after build.
    QStringList m_classNames;
    QList<int> m_grades;
    QList<Teacher> m_teachers;
    QList<QList<Lesson>> m_lessons;               // per class
    // [weekday][slot][class]: index into m_lessons[class], -1 = free
    QMap<int, QList<QList<int>>> m_grid;

private:
    // A full-time post is 18 lessons a week; many teachers hold a little more.
    static constexpr int kTeacherHourCap = 20;

    void makeClasses()
    {
        const QString letters = QStringLiteral("абвгдежзиклмнопрстуфхцчшщэюя");
        // With 15 classes: grades 5 to 11, which is 7 grades; 15/7 gives 2 classes each, and the
        // remainder of 1 gives grade 5 a third class (5а, 5б, 5в, 6а, 6б, …). With 22 or more
        // classes, grades 1 to 11 are used.
        const int firstGrade = m_options.classes <= 21 ? 5 : 1;
        const int grades = 11 - firstGrade + 1;
        for (int g = 0; g < grades; ++g) {
            const int count = m_options.classes / grades + (g < m_options.classes % grades ? 1 : 0);
            for (int l = 0; l < count; ++l) {
                m_classNames << QString::number(firstGrade + g) + letters.at(l);
                m_grades << firstGrade + g;
            }
        }
        m_lessons.resize(m_classNames.size());
    }

    // Redraws whenever the name is taken, so every teacher's name is unique; two draws in three
    // take the female form.
    QString uniqueName()
    {
        const QString initials = QStringLiteral("АБВГДЕИКЛМНОПРСТЮЯ");
        for (;;) {
            QString surname = surnames().at(m_random.below(int(surnames().size())));
            if (m_random.below(3) > 0)
                surname = femaleForm(surname);
            const QString name = surname + QLatin1Char(' ') + initials.at(m_random.below(int(initials.size())))
                + QLatin1Char('.') + initials.at(m_random.below(int(initials.size()))) + QLatin1Char('.');
            if (!m_usedNames.contains(name)) {
                m_usedNames.insert(name);
                return name;
            }
        }
    }

    // The room follows the speciality: a numbered gym for PE, rooms 1, 2, … for class teachers,
    // and 30 subject rooms per hundred otherwise. The 1st subject room is 101, the 30th is 130,
    // and the 31st is 201.
    int newTeacher(const QString &speciality)
    {
        Teacher t;
        t.name = uniqueName();
        t.specialisation = speciality;
        if (speciality == QStringLiteral("Физкультура"))
            t.room = QStringLiteral("Спортзал ") + QString::number(++m_gyms);
        else if (speciality.startsWith(QStringLiteral("класс ")))
            t.room = QString::number(++m_primaryRooms);
        else {
            t.room = QString::number(100 * (1 + m_subjectRooms / 30) + 1 + m_subjectRooms % 30);
            ++m_subjectRooms;
        }
        m_teachers.append(t);
        return int(m_teachers.size()) - 1;
    }

    // A specialist for the class: one who already teaches it this specialisation, else the
    // least loaded with room for the hours, else a new one.
    int specialistFor(int c, const QString &speciality, int hours, const QList<int> &exclude)
    {
        int best = -1;
        for (int t = 0; t < m_teachers.size(); ++t) {
            const Teacher &teacher = m_teachers.at(t);
            if (teacher.specialisation != speciality || exclude.contains(t))
                continue;
            // A teacher already in this class may go up to 24 hours so the class keeps the same
            // teacher; the first such teacher is taken at once, even if a less loaded one was seen
            // earlier.
            if (teacher.subjectsByClass.contains(c) && teacher.hours + hours <= kTeacherHourCap + 4)
                return t;
            if (teacher.hours + hours <= kTeacherHourCap && (best < 0 || teacher.hours < m_teachers.at(best).hours))
                best = t;
        }
        return best >= 0 ? best : newTeacher(speciality);
    }

    // Every teacher of a lesson gets its full weekly hours, so both English group teachers carry
    // all of them, and the lesson's room joins the teachers' rooms.
    void assignTeachers(int c)
    {
        const int grade = m_grades.at(c);
        int classTeacher = -1;
        for (const SubjectHours &sh : curriculum(grade)) {
            Lesson lesson{sh.subject, {}, QString(), sh.hours};
            if (taughtByClassTeacher(grade, sh.subject)) {
                if (classTeacher < 0)
                    classTeacher = newTeacher(QStringLiteral("класс ") + m_classNames.at(c));
                lesson.teachers << classTeacher;
            } else {
                const QString speciality = specialisation(sh.subject);
                lesson.teachers << specialistFor(c, speciality, sh.hours, {});
                // From the fifth grade on, English is taught in two groups.
                if (sh.subject == QStringLiteral("Английский язык") && grade >= 5)
                    lesson.teachers << specialistFor(c, speciality, sh.hours, lesson.teachers);
            }
            QStringList rooms;
            for (int t : lesson.teachers) {
                m_teachers[t].hours += sh.hours;
                m_teachers[t].subjectsByClass[c].append(sh.subject);
                rooms << m_teachers.at(t).room;
            }
            lesson.room = rooms.join(QLatin1Char('/'));
            m_lessons[c].append(lesson);
        }
    }

    // Capped at what five days of slots can hold: grade 7 has 30 hours, which fills exactly 5 days
    // of 6 slots.
    int weeklyHours(int c) const
    {
        int total = 0;
        for (const Lesson &l : m_lessons.at(c))
            total += l.hours;
        return std::min(total, 5 * m_options.slots);
    }

    // Rows run from 0 to slots and row 0 stays unused. m_remaining is filled only on the first day
    // and then carries over the whole week. The day's length spreads the weekly hours: 26 hours
    // give 26/5 = 5 lessons a day, and the remainder of 1 gives Monday a sixth.
    void arrangeDay(int weekday)
    {
        const int classes = int(m_classNames.size());
        QList<QList<int>> day(m_options.slots + 1, QList<int>(classes, -1));
        if (m_remaining.isEmpty()) {
            for (int c = 0; c < classes; ++c) {
                QList<int> hours;
                for (const Lesson &l : m_lessons.at(c))
                    hours << l.hours;
                m_remaining << hours;
            }
        }
        QList<int> length(classes);
        QList<bool> open(classes, true);
        m_teacherDay = QList<TeacherDay>(m_teachers.size(), TeacherDay::NotYet);
        QList<QList<int>> today(classes);
        for (int c = 0; c < classes; ++c) {
            const int total = weeklyHours(c);
            length[c] = std::min(m_options.slots, total / 5 + (weekday <= total % 5 ? 1 : 0));
            today[c] = QList<int>(m_lessons.at(c).size(), 0);
        }
        QList<int> order;
        for (int c = 0; c < classes; ++c)
            order << c;
        for (int slot = 1; slot <= m_options.slots; ++slot) {
            // Reshuffled each slot so ties between classes in fillSlot fall differently; only
            // classes still open whose day has not yet ended wait.
            m_random.shuffle(order);
            QList<int> waiting;
            for (int c : order) {
                if (open[c] && slot <= length[c])
                    waiting << c;
            }
            const QSet<int> busy = fillSlot(slot, waiting, day, open, today);
            if (m_options.gapFreeDays)
                followTeachers(busy);
        }
        m_grid.insert(weekday, day);
    }

    // After a slot of a gap-free day: a teacher who taught before and not now is done for the day.
    void followTeachers(const QSet<int> &busy)
    {
        // A teacher who has not yet taught and is not busy stays NotYet, and a Done teacher never
        // changes back.
        for (int t = 0; t < m_teacherDay.size(); ++t) {
            if (busy.contains(t))
                m_teacherDay[t] = TeacherDay::Teaching;
            else if (m_teacherDay[t] == TeacherDay::Teaching)
                m_teacherDay[t] = TeacherDay::Done;
        }
    }

    bool anyTeacherIs(const Lesson &lesson, TeacherDay state) const
    {
        return std::any_of(lesson.teachers.begin(), lesson.teachers.end(), [&](int t) { return m_teacherDay.at(t) == state; });
    }

    // The classes of one slot get their lessons most constrained first: the class with the
    // fewest lessons whose teachers are still free goes next. A class left with none ends
    // its day here, so the day has no hole.
    QSet<int> fillSlot(int slot, QList<int> waiting, QList<QList<int>> &day, QList<bool> &open,
                       QList<QList<int>> &today)
    {
        QSet<int> busy;
        QHash<int, QList<QPair<int, int>>> lessonsOfTeacher;  // teacher -> (class, lesson)
        QHash<int, int> freeLessons;                            // class -> lessons still possible
        QSet<QPair<int, int>> possible;
        // possible holds every (class, lesson) a waiting class could still take; freeLessons
        // counts them per class so the most constrained class can be found.
        for (int c : waiting) {
            for (int i = 0; i < m_lessons.at(c).size(); ++i) {
                if (today.at(c).at(i) >= lessonsOfSubjectPerDay() || anyTeacherIs(m_lessons.at(c).at(i), TeacherDay::Done))
                    continue;
                possible.insert({c, i});
                ++freeLessons[c];
                for (int t : m_lessons.at(c).at(i).teachers)
                    lessonsOfTeacher[t].append({c, i});
            }
        }
        while (!waiting.isEmpty()) {
            const auto next = std::min_element(waiting.begin(), waiting.end(),
                                               [&](int a, int b) { return freeLessons.value(a) < freeLessons.value(b); });
            const int c = *next;
            waiting.erase(next);
            const int pick = pickLesson(c, busy, today[c]);
            // Closing the class ends its day at this slot, so later slots skip it and the class
            // has fewer lessons than its length allowed.
            if (pick < 0) {
                open[c] = false;
                continue;
            }
            day[slot][c] = pick;
            --m_remaining[c][pick];
            ++today[c][pick];
            // Each teacher taken now drops all other pairs that need them, lowering the count of
            // every class that shares the teacher.
            for (int t : m_lessons.at(c).at(pick).teachers) {
                busy.insert(t);
                for (const QPair<int, int> &lesson : lessonsOfTeacher.value(t)) {
                    if (possible.remove(lesson))
                        --freeLessons[lesson.first];
                }
            }
        }
        return busy;
    }

    // How often a class may have one subject in a day: twice, or once when the week is to keep
    // the rule of an acceptable week (no subject here has more lessons than there are weekdays).
    int lessonsOfSubjectPerDay() const { return m_options.subjectOncePerDay || m_options.gapFreeDays ? 1 : 2; }

    // Tries in this order: lessons with hours left whose teachers all taught the slot before, then
    // with hours left, then any lessons, each time again preferring teachers who are going on. It
    // returns -1 only when no lesson with free, not-done teachers is under the daily limit.
    int pickLesson(int c, const QSet<int> &busy, const QList<int> &today)
    {
        // On a gap-free day the teachers who taught in the slot before go on first: one who
        // stops now is done for the day.
        const QList<bool> goingOnFirst = m_options.gapFreeDays ? QList<bool>{true, false} : QList<bool>{false};
        for (const bool needed : {true, false}) {
            for (const bool goingOn : goingOnFirst) {
                QList<int> candidates;
                for (int i = 0; i < m_lessons.at(c).size(); ++i) {
                    const Lesson &l = m_lessons.at(c).at(i);
                    const bool free = std::none_of(l.teachers.begin(), l.teachers.end(), [&](int t) { return busy.contains(t); });
                    if (!free || today.at(i) >= lessonsOfSubjectPerDay() || (needed && m_remaining.at(c).at(i) <= 0)
                        || anyTeacherIs(l, TeacherDay::Done) || (goingOn && anyTeacherIs(l, TeacherDay::NotYet)))
                        continue;
                    // Weighted by hours left: a lesson with 3 remaining enters three times. One
                    // with none or fewer enters once, which only the second pass admits.
                    for (int w = 0; w < std::max(1, m_remaining.at(c).at(i)); ++w)
                        candidates << i;
                }
                if (!candidates.isEmpty())
                    return candidates.at(m_random.below(int(candidates.size())));
            }
        }
        return -1;
    }

    const SchoolGeneratorOptions &m_options;
    Random m_random;
    QList<TeacherDay> m_teacherDay;  // [teacher], for the day being made
    QSet<QString> m_usedNames;
    QList<QList<int>> m_remaining;
    int m_gyms = 0;
    int m_primaryRooms = 0;
    int m_subjectRooms = 0;
};

// Stops at the first failed write and returns its status.
Status writeSettings(Database &db, const SchoolGeneratorOptions &options)
{
    SettingsStore settings(db);
    const QList<QPair<SettingId, QString>> values{
        {SettingId::OldDataImported, QStringLiteral("1")},
        {SettingId::LessonSlots, QString::number(options.slots)},
        {SettingId::Passes, QStringLiteral("10")},
        {SettingId::RoomsFromGrid, QStringLiteral("1")},
        {SettingId::AnimateDrag, QStringLiteral("1")},
    };
    for (const auto &[id, value] : values) {
        const Status s = settings.write(id, value);
        if (!s)
            return s;
    }
    return Status::success();
}

}  // namespace

Result<GeneratedSchoolSummary> generateSchool(const QString &folder, const SchoolGeneratorOptions &options)
{
    // Checked before anything is created on disk.
    if (options.classes < 1 || options.classes > 200)
        return Status::failure(QStringLiteral("Число классов должно быть от 1 до 200."));
    if (options.slots < 6 || options.slots > 16)
        return Status::failure(QStringLiteral("Число уроков в день должно быть от 6 до 16."));
    const ProgramFolder program(folder);
    if (!QDir().mkpath(folder))
        return Status::failure(QStringLiteral("Не удалось создать папку «%1».").arg(folder));
    Status s = program.createFolders();
    if (!s)
        return s;
    const QString dbPath = program.filePath(options.databaseName);
    // An existing database is refused, never overwritten.
    if (QFileInfo::exists(dbPath))
        return Status::failure(QStringLiteral("В папке «%1» уже есть база данных «%2».").arg(folder, options.databaseName));

    SchoolBuilder school(options);
    school.build();

    Result<std::unique_ptr<Database>> created = Database::create(dbPath, options.slots);
    if (!created)
        return created.status();
    Database &db = **created;
    GeneratedSchoolSummary summary;
    {
        // Everything up to commit happens in this transaction; any early return leaves it without
        // a commit.
        Database::Transaction tx(db);
        s = writeSettings(db, options);
        if (!s)
            return s;
        ReferenceData reference;
        for (const QString &name : school.m_classNames) {
            const Result<QString> id = addClass(db, name);
            if (!id)
                return id.status();
        }
        // Reloaded so that classColumns gives the column of each class just added.
        s = loadTeachersAndClasses(db, reference);
        if (!s)
            return s;
        const QStringList columns = reference.classColumns();
        QSet<QString> rooms;
        for (const Teacher &t : school.m_teachers) {
            const Result<QString> id = addTeacher(db, t.name, columns);
            if (!id)
                return id.status();
            QStringList entries(columns.size());
            for (auto it = t.subjectsByClass.begin(); it != t.subjectsByClass.end(); ++it)
                entries[it.key()] = it.value().join(QLatin1Char('\r')) + QLatin1Char('\r');
            s = db.updateRecord(QStringLiteral("Nagruzka"), *id, columns, entries);
            if (!s)
                return s;
            rooms.insert(t.room);
        }
        // The set drops rooms that are shared, and sorting gives the inserts a fixed order.
        QStringList roomList(rooms.begin(), rooms.end());
        std::sort(roomList.begin(), roomList.end());
        for (const QString &room : roomList) {
            const Result<QString> id = db.insertRecord(QStringLiteral("Kab"), room, QStringLiteral("kab"));
            if (!id)
                return id.status();
        }
        // Loaded again after the teachers and rooms were added; loadTeachingLoad then fills the
        // subjectIndex used below.
        s = loadTeachersAndClasses(db, reference);
        if (!s)
            return s;
        s = loadTeachingLoad(db, reference);
        if (!s)
            return s;
        // Only subjects that actually occur in the load are put into BlockPredm.
        for (const QString &subject : {QStringLiteral("Физкультура"), QStringLiteral("Технология"), QStringLiteral("ОБЖ")}) {
            if (reference.subjectIndex.indexOf(subject) < 0)
                continue;
            const Result<QString> id = db.insertRecord(QStringLiteral("BlockPredm"), subject, QStringLiteral("nam"));
            if (!id)
                return id.status();
        }

        WeekGrid grid;
        s = loadWeekGrid(db, grid, reference);
        if (!s)
            return s;
        for (auto it = school.m_grid.begin(); it != school.m_grid.end(); ++it) {
            GridDay &day = grid.day(it.key());
            for (int slot = 1; slot <= options.slots; ++slot) {
                for (int c = 0; c < school.m_classNames.size(); ++c) {
                    const int lesson = it.value().at(slot).at(c);
                    if (lesson < 0)
                        continue;
                    // Grid columns are 1-based, hence c + 1.
                    day.subjects.setCell(slot, c + 1, school.m_lessons.at(c).at(lesson).subject);
                    day.rooms.setCell(slot, c + 1, school.m_lessons.at(c).at(lesson).room);
                    ++summary.gridLessons;
                }
            }
        }
        s = saveWeekGrid(db, grid, reference, options.slots);
        if (!s)
            return s;
        s = tx.commit();
        if (!s)
            return s;

        // Day files are written only after the commit, so a failed write returns with the database
        // already stored.
        for (int d = 0; d < 5; ++d) {
            const QDate date = options.firstDay.addDays(d);
            const GridDay &day = grid.day(date.dayOfWeek());
            DayFileContent content;
            content.classNames = school.m_classNames;
            for (int slot = 1; slot <= options.slots; ++slot) {
                QStringList subjects;
                QStringList roomsOfSlot;
                for (int c = 1; c <= school.m_classNames.size(); ++c) {
                    subjects << day.subjects.cell(slot, c);
                    roomsOfSlot << day.rooms.cell(slot, c);
                }
                content.subjects << subjects;
                content.rooms << roomsOfSlot;
            }
            // The duty rotates: day d takes class d and teacher d modulo their counts, so with 3
            // classes the fourth day goes back to the first class.
            content.memoLines << QStringLiteral("Дежурный класс: ") + school.m_classNames.at(d % school.m_classNames.size())
                              << QStringLiteral("Дежурный учитель: ") + school.m_teachers.at(d % school.m_teachers.size()).name;
            s = writeDayFile(program.filePath(dayFileName(date)), content);
            if (!s)
                return s;
            ++summary.dayFiles;
        }
        summary.classes = int(school.m_classNames.size());
        summary.teachers = int(school.m_teachers.size());
        summary.subjects = reference.subjectIndex.count;
        summary.rooms = int(roomList.size());
    }
    return summary;
}

}  // namespace timetable
