/*
 * Tests of choosing the folder that holds the school's data at start. chooseStartFolder gets the
 * given folder, the current directory and the documents folder as FolderPlaces, plus the folder
 * remembered in QSettings by rememberSchoolFolder. It returns the path, made if missing, and a
 * notice for the user, or a failure message. Each case builds its own Home, so folders and
 * remembered settings never carry over.
 */
#include "app/SchoolFolderChoice.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::TempFolder;
using timetable::test::writeBytes;

namespace {

// A home of its own for every case: the current directory, the documents folder, two school
// folders, and the user's settings file.
class Home {
public:
    // The settings file lives inside the temporary root, so remembering a folder touches nothing
    // outside the test. root is declared before memory, so it exists when this initializer uses
    // it. "cwd" and "Гимназия 5" are made here, but "Документы" is not, so choosing it must make
    // it.
    Home() : memory(root.file(QStringLiteral("settings.ini")), QSettings::IniFormat)
    {
        QDir(root.path()).mkpath(QStringLiteral("cwd"));
        QDir(root.path()).mkpath(QStringLiteral("Гимназия 5"));
    }

    QString path(const QString &relative) const { return root.file(relative); }
    // The given folder is passed unchanged; the cases give it relative to the current directory.
    FolderPlaces places(const QString &given = {}) const
    {
        return {given, path(QStringLiteral("cwd")), path(QStringLiteral("Документы"))};
    }

    TempFolder root;
    QSettings memory;
};

// Where a school ends up by default, relative to the home.
const QString kDocumentsSchool = QStringLiteral("Документы/Расписание");

}  // namespace

// The order of places is checked case by case. A given "../Лицей 2" resolves from cwd to the
// home's "Лицей 2" and wins over a school in cwd. A cwd counts as a school only with data.bcs,
// dataDemo.bcs or data.000, and notes.txt is not enough. Next comes the remembered folder, and
// last the documents folder.
TEST(SchoolFolderChoice, TakesTheFirstPlaceThatHoldsASchoolInOrder)
{
    struct Case {
        const char *what;
        QString given;                // relative to the current directory
        QString databaseInCwd;        // empty: the current directory holds no school
        QString remembered;           // relative to the home; empty: nothing remembered
        QString chosen;               // relative to the home
    };
    const QString cwd = QStringLiteral("cwd");
    const QString gymnasium = QStringLiteral("Гимназия 5");
    const QList<Case> cases = {
        {"the given folder first", QStringLiteral("../Лицей 2"), QStringLiteral("data.bcs"), gymnasium,
         QStringLiteral("Лицей 2")},
        {"the current directory with the school's database", {}, QStringLiteral("data.bcs"), gymnasium, cwd},
        {"the current directory with the demo's database", {}, QStringLiteral("dataDemo.bcs"), gymnasium, cwd},
        {"the current directory with the database's template", {}, QStringLiteral("data.000"), {}, cwd},
        {"the folder used last time", {}, {}, gymnasium, gymnasium},
        {"a current directory with other files is not a school", {}, QStringLiteral("notes.txt"), gymnasium, gymnasium},
        {"nothing remembered: the documents folder", {}, {}, {}, kDocumentsSchool},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Home home;
        if (!c.databaseInCwd.isEmpty())
            writeBytes(home.path(QStringLiteral("cwd/") + c.databaseInCwd), "x");
        if (!c.remembered.isEmpty())
            rememberSchoolFolder(home.memory, home.path(c.remembered));
        const Result<StartFolder> folder = chooseStartFolder(home.places(c.given), home.memory);
        ASSERT_TRUE(folder.ok()) << folder.message().toStdString();
        // The expected path is cleaned, since "cwd/../Лицей 2" must compare equal to the home's
        // "Лицей 2".
        EXPECT_EQ(folder->path, QDir::cleanPath(home.path(c.chosen)));
        EXPECT_TRUE(QFileInfo(folder->path).isDir());
        // A notice is expected only when the documents folder is the choice.
        EXPECT_EQ(folder->notice.isEmpty(), c.chosen != kDocumentsSchool);
    }
}

// The first start makes "Документы/Расписание" and tells where the data is kept and how to open
// another folder. Once that folder is remembered, the next start opens it with no notice.
TEST(SchoolFolderChoice, TheFirstStartMakesTheDocumentsFolderAndSaysWhere)
{
    Home home;
    const Result<StartFolder> first = chooseStartFolder(home.places(), home.memory);
    ASSERT_TRUE(first.ok()) << first.message().toStdString();
    const QString made = home.path(kDocumentsSchool);
    EXPECT_EQ(first->path, made);
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(first->notice, QStringLiteral("Данные школы хранятся в папке\r\n") + made
                                 + QStringLiteral("\r\nДругую папку можно открыть на странице «Настройки»: "
                                                  "«Открыть другую школу…»."));

    rememberSchoolFolder(home.memory, first->path);
    const Result<StartFolder> next = chooseStartFolder(home.places(), home.memory);
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(next->path, made);
    EXPECT_TRUE(next->notice.isEmpty()) << "the next start opens the same folder without a word";
}

// A remembered folder that no longer exists is passed over for the documents folder, and the
// notice names the missing folder before saying where the data now is.
TEST(SchoolFolderChoice, ARememberedFolderThatIsGoneIsSkippedAndSaidSo)
{
    Home home;
    const QString gone = home.path(QStringLiteral("Гимназия 5"));
    rememberSchoolFolder(home.memory, gone);
    ASSERT_TRUE(QDir(gone).removeRecursively());
    const Result<StartFolder> folder = chooseStartFolder(home.places(), home.memory);
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(folder->path, home.path(kDocumentsSchool));
    EXPECT_TRUE(folder->notice.startsWith(QStringLiteral("Папка ") + gone
                                          + QStringLiteral(", с которой редактор работал в прошлый раз, не найдена.\r\n"
                                                           "Данные школы хранятся в папке\r\n")
                                          + home.path(kDocumentsSchool)))
        << folder->notice.toStdString();
}

// A given folder two levels deep that does not exist is made, with no notice.
TEST(SchoolFolderChoice, AGivenFolderThatIsMissingIsMade)
{
    Home home;
    const Result<StartFolder> folder = chooseStartFolder(home.places(QStringLiteral("../Школы/Лицей 2")), home.memory);
    ASSERT_TRUE(folder.ok()) << folder.message().toStdString();
    EXPECT_EQ(folder->path, home.path(QStringLiteral("Школы/Лицей 2")));
    EXPECT_TRUE(QFileInfo(folder->path).isDir());
    EXPECT_TRUE(folder->notice.isEmpty());
}

// A plain file named "Документы" stops the folder from being made. The start fails with a message
// naming that path, and the file is left as it was.
TEST(SchoolFolderChoice, AFolderThatCannotBeMadeIsToldAndNothingIsMade)
{
    Home home;
    // A file where the documents folder should be: nothing can be made inside it, whoever runs.
    writeBytes(home.path(QStringLiteral("Документы")), "not a folder");
    const Result<StartFolder> folder = chooseStartFolder(home.places(), home.memory);
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.message(), QStringLiteral("Не удалось создать папку «Расписание» в папке ")
                                    + home.path(QStringLiteral("Документы"))
                                    + QStringLiteral(".\r\nБез папки для данных школы редактор работать не может."));
    EXPECT_TRUE(QFileInfo(home.path(QStringLiteral("Документы"))).isFile());
}
