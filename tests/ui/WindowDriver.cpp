#include "WindowDriver.h"

#include "GeneratedSchool.h"

#include "ui/pages/BoardPage.h"
#include "ui/pages/ToolPanel.h"
#include "ui/panels/PanelDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {

std::unique_ptr<MainWindow> openWindow(const QString &folder, OpenedUrls *opened)
{
    MainWindow::Options options;
    options.programFolder = folder;
    options.today = generatedMonday();
    options.seed = 11;
    options.openFolder = [opened](const QUrl &url) {
        if (opened)
            opened->folders << url;
        return true;
    };
    options.openDocument = [opened](const QUrl &url) {
        if (opened)
            opened->documents << url;
        return true;
    };
    options.openLink = [opened](const QUrl &url) {
        if (opened)
            opened->links << url;
        return true;
    };
    auto window = std::make_unique<MainWindow>(options);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

QString shownQuestion(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Answerer::Answerer(MainWindow &window, QString question, bool yes)
    : m_window(window), m_question(shownQuestion(std::move(question))), m_yes(yes)
{
    connect(&m_timer, &QTimer::timeout, this, &Answerer::poll);
    m_timer.start(5);
}

void Answerer::poll()
{
    PanelDialogs &dialogs = m_window.dialogs();
    if (!dialogs.questionWaiting() || dialogs.questionText()->text() != m_question)
        return;
    m_timer.stop();
    m_answered = true;
    QTest::mouseClick(m_yes ? dialogs.yesButton() : dialogs.noButton(), Qt::LeftButton);
}

QString messageShown(const MainWindow &window)
{
    return window.dialogs().messagePanel()->isVisible() ? window.dialogs().messageText()->text() : QString();
}

void acknowledge(MainWindow &window)
{
    ASSERT_TRUE(window.dialogs().messagePanel()->isVisible());
    QTest::mouseClick(window.dialogs().messageButton(), Qt::LeftButton);
}

ToolButton *tool(const MainWindow &window, ToolPicture which)
{
    return window.boardPage()->toolPanel()->actions()->button(which);
}

void clickTool(MainWindow &window, ToolPicture which)
{
    if (!window.boardPage()->toolPanel()->isVisible())
        QTest::mouseClick(window.boardPage()->toolPanelToggle(), Qt::LeftButton);
    ToolButton *button = tool(window, which);
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace timetable::test
