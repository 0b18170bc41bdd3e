/*
 * Checks that acceptableClassName turns any text into a name the editor accepts. Forbidden
 * characters become '-', leading spaces are dropped, and an all-blank name becomes "класс". A name
 * already taken gets the next free " (n)" suffix. Each result also passes nameProblem and the
 * forbidden-character check.
 */
#include "model/ClassNames.h"

#include <gtest/gtest.h>

using namespace timetable;

namespace {

TEST(ClassNames, ANameFromOutsideTheEditorBecomesOneTheEditorTakes)
{
    // "6а (2)" is taken, so "6а" has to go to (3); "5-б" is taken, so "5#б" first becomes "5-б"
    // and then needs a suffix.
    const QStringList taken{QStringLiteral("5а"), QStringLiteral("5-б"), QStringLiteral("6а"), QStringLiteral("6а (2)")};
    const struct {
        QString name;
        QString acceptable;
    } cases[] = {
        {QStringLiteral("7в"), QStringLiteral("7в")},
        {QStringLiteral("5#в"), QStringLiteral("5-в")},
        {QStringLiteral("!`[]#\"*"), QStringLiteral("-------")},
        {QStringLiteral("5а"), QStringLiteral("5а (2)")},
        {QStringLiteral("5#б"), QStringLiteral("5-б (2)")},
        {QStringLiteral("6а"), QStringLiteral("6а (3)")},
        {QStringLiteral("  8г"), QStringLiteral("8г")},
        {QStringLiteral("   "), QStringLiteral("класс")},
        {QStringLiteral("5А"), QStringLiteral("5А")},  // the editor compares exactly
        {QStringLiteral("9 (а) ?/"), QStringLiteral("9 (а) ?/")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString acceptable = acceptableClassName(c.name, taken);
        EXPECT_EQ(acceptable, c.acceptable);
        EXPECT_EQ(nameProblem(acceptable), NameProblem::None);
        EXPECT_FALSE(hasCharactersForbiddenInClassNames(acceptable));
        // The result must also be new, not just well formed.
        EXPECT_FALSE(taken.contains(acceptable));
    }
}

}  // namespace
