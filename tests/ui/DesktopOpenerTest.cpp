#include "ui/common/DesktopOpener.h"

#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
// The opener program stands in for xdg-open: its exit code says whether the opening worked.
TEST(DesktopOpener, AnOpenerThatFailsAfterRunningOrCannotStartIsToldOnce)
{
    struct Case {
        const char *program;
        int failures;
    };
    const Case cases[] = {{"true", 0}, {"false", 1}, {"/nonexistent/opener", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        DesktopOpener opener(QString::fromUtf8(c.program));
        int failures = 0;
        opener.open(QUrl::fromLocalFile(QStringLiteral("/tmp")), [&failures] { ++failures; });
        ASSERT_TRUE(QTest::qWaitFor([&opener] { return opener.running() == 0; }, 10000));
        QTest::qWait(20);
        EXPECT_EQ(failures, c.failures);
    }
}
#endif

}  // namespace
}  // namespace timetable::test
