/*
 * Tests the yes/no question panel and the message panel that PanelDialogs lays over a host window.
 * A question's ask() call does not return until a button is pressed, and the window's event loop
 * keeps running meanwhile. Because of that, answers are clicked from timers queued before ask() is
 * called, and the checks run after it returns. Each test builds a fresh Host and drives the panels
 * with simulated mouse clicks. It then checks texts, visibility, geometry and the enabler calls
 * the host records: the window is disabled while a panel is up and enabled again after it goes.
 */
#include "ui/panels/PanelDialogs.h"

#include "model/TextRules.h"

#include "HostWindow.h"
#include "MouseDrag.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace timetable;

namespace {

// Each test makes its own Host, so the panels start hidden and the recorded enabler calls start
// empty.
struct Host : test::HostWindow {
    PanelDialogs dialogs{&window, enabler(), 7};
};

}  // namespace

TEST(PanelDialogs, AQuestionWaitsForItsAnswerWhileTimersRun)
{
    // The scenario runs once answering yes and once answering no. Each round gets a new Host, so
    // the expected enabler list {false, true} is exact for that round.
    for (const bool yes : {true, false}) {
        Host host;
        int ticks = 0;
        // The click only acts while a question waits. Whichever of the ticker or the safety timer
        // fires after the answer finds nothing to answer and does nothing.
        auto click = [&] {
            if (!host.dialogs.questionWaiting())
                return;
            EXPECT_TRUE(host.dialogs.questionPanel()->isVisible());
            EXPECT_EQ(host.dialogs.questionText()->text(), QStringLiteral("Сохранить сетку?"));
            QTest::mouseClick(yes ? host.dialogs.yesButton() : host.dialogs.noButton(), Qt::LeftButton);
        };
        // The answer comes from a timer that must tick five times while the question waits.
        QTimer ticker;
        // The answer comes on the fifth 5 ms tick, so ask() must keep the event loop turning for
        // at least about 25 ms before it can return.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (++ticks == 5)
                click();
        });
        ticker.start(5);
        QTimer safety;  // so that a fault cannot hang the suite
        safety.setSingleShot(true);
        // After 10 s the safety timer answers anyway, so ask() returns and a fault shows up as
        // failed expectations rather than a hung run.
        QObject::connect(&safety, &QTimer::timeout, click);
        safety.start(10000);
        // ask() returns the pressed button: true for yes, false for no.
        EXPECT_EQ(host.dialogs.ask(QStringLiteral("Сохранить сетку?")), yes);
        EXPECT_GE(ticks, 5) << "the window keeps working while the question waits";
        EXPECT_FALSE(host.dialogs.questionPanel()->isVisible());
        // There is exactly one disable when the question appears and one enable when it is
        // answered.
        EXPECT_EQ(host.enabledCalls, (QList<bool>{false, true}));
    }
}

TEST(PanelDialogs, AQuestionShowsItsLinesAndTitle)
{
    Host host;
    // The click is queued 20 ms ahead because ask() blocks until answered. The checks read what
    // the panel was left showing.
    QTimer::singleShot(20, [&] { QTest::mouseClick(host.dialogs.noButton(), Qt::LeftButton); });
    host.dialogs.ask(QStringLiteral("Несохраненные данные будут удалены.\r\nЗакрыть программу?"));
    // The "\r\n" in the question becomes a plain "\n" in the label.
    EXPECT_EQ(host.dialogs.questionText()->text(),
              QStringLiteral("Несохраненные данные будут удалены.\nЗакрыть программу?"));
    EXPECT_EQ(host.dialogs.yesButton()->text(), QStringLiteral("Да"));
    EXPECT_EQ(host.dialogs.noButton()->text(), QStringLiteral("Нет"));
}

TEST(PanelDialogs, MessagesGetARandomPraiseAndErrorsTheirPicture)
{
    Host host;
    QSet<QString> captions;
    // In 200 rounds each random caption almost surely comes up at least once. The set must equal
    // praiseCaptions() exactly, so no other caption may appear either.
    for (int n = 0; n < 200; ++n) {
        host.dialogs.inform(QStringLiteral("Данные сохранены"));
        EXPECT_TRUE(host.dialogs.messagePanel()->isVisible());
        EXPECT_FALSE(host.dialogs.errorPicture()->isVisible());
        captions.insert(host.dialogs.messageButton()->text());
        QTest::mouseClick(host.dialogs.messageButton(), Qt::LeftButton);
        EXPECT_FALSE(host.dialogs.messagePanel()->isVisible());
    }
    const QStringList praise = PanelDialogs::praiseCaptions();
    EXPECT_EQ(captions, QSet<QString>(praise.begin(), praise.end())) << "all seven captions come up";

}

TEST(PanelDialogs, EveryCaptionKeepsAMarginInsideItsButton)
{
    Host host;
    QSet<QString> seen;
    for (int n = 0; n < 200; ++n) {
        host.dialogs.inform(QStringLiteral("Данные сохранены"), n % 10 == 0 ? MessageKind::Error : MessageKind::Ordinary);
        const QPushButton *button = host.dialogs.messageButton();
        seen.insert(button->text());
        // The caption's text must be at least 24 pixels narrower than its button, and the button
        // must lie horizontally within the panel.
        EXPECT_GE(button->width() - button->fontMetrics().horizontalAdvance(button->text()), 24) << button->text().toStdString();
        EXPECT_GE(button->x(), 0);
        EXPECT_LE(button->geometry().right(), host.dialogs.messagePanel()->width());
        QTest::mouseClick(host.dialogs.messageButton(), Qt::LeftButton);
    }
    EXPECT_EQ(seen.size(), PanelDialogs::praiseCaptions().size() + 1);
}

TEST(PanelDialogs, AnErrorIsSorryButAcknowledgingItGoesOn)
{
    Host host;
    // The spy shows that an Error, unlike a Fatal message, never emits fatalAcknowledged.
    QSignalSpy ended(&host.dialogs, &PanelDialogs::fatalAcknowledged);
    host.dialogs.inform(QStringLiteral("Не удалось открыть папку."), MessageKind::Error);
    EXPECT_TRUE(host.dialogs.errorPicture()->isVisible());
    EXPECT_EQ(host.dialogs.messageButton()->text(), QStringLiteral("Какая жаль"));
    QTest::mouseClick(host.dialogs.messageButton(), Qt::LeftButton);
    EXPECT_EQ(ended.count(), 0) << "an error does not end the program";
    EXPECT_FALSE(host.dialogs.messagePanel()->isVisible());
    EXPECT_FALSE(host.dialogs.errorPicture()->isVisible());
    // The last enabler call turns the window back on once the error is acknowledged.
    EXPECT_EQ(host.enabledCalls.last(), true);
}

// The whole text shows: the label is as tall as its wrapped text needs, the button stays
// below it, and the panel stays inside the window.
void expectWholeText(InWindowPanel *panel, QLabel *text, const QList<QWidget *> &below)
{
    const QRect window = panel->parentWidget()->rect();
    EXPECT_TRUE(window.contains(panel->geometry())) << panel->width() << "x" << panel->height();
    // heightForWidth() at the label's current width is the height its wrapped text needs; a
    // shorter label would cut off lines.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_TRUE(panel->rect().contains(text->geometry()));
    for (const QWidget *part : below) {
        // Each widget listed as below, such as a button, must start no higher than the label's
        // bottom edge, so it never covers the text.
        EXPECT_GE(part->y(), text->geometry().bottom());
        EXPECT_TRUE(panel->rect().contains(part->geometry()));
    }
}

TEST(PanelDialogs, PanelsGrowToTheirTextWithinTheWindow)
{
    // Too tall for the window at the drawn width: the panel widens.
    QString longText;
    // Twelve long lines joined by "\r" give a text too tall for the window at the drawn width, so
    // the panel has to widen to fit it.
    for (int n = 1; n <= 12; ++n)
        longText += QStringLiteral("Строка %1: в базе данных найдено расхождение между нагрузкой учителя и сеткой "
                                   "расписания, проверьте классы и предметы.\r").arg(n);
    const QString texts[] = {
        forbiddenCharactersMessage(),
        QStringLiteral("Учитель «Ёлкина Алёна Фёдоровна» уже есть в списке.\rВведите другое имя учителя.\rИмя не сохранено."),
        longText,
    };
    for (const QString &text : texts) {
        Host host;
        host.dialogs.inform(text, MessageKind::Error);
        expectWholeText(host.dialogs.messagePanel(), host.dialogs.messageText(), {host.dialogs.messageButton()});
        QTest::mouseClick(host.dialogs.messageButton(), Qt::LeftButton);

        // The question panel can only be checked while ask() waits, so the checks and the "no"
        // click run from a timer queued beforehand.
        QTimer::singleShot(20, [&] {
            expectWholeText(host.dialogs.questionPanel(), host.dialogs.questionText(),
                            {host.dialogs.yesButton(), host.dialogs.noButton()});
            QTest::mouseClick(host.dialogs.noButton(), Qt::LeftButton);
        });
        host.dialogs.ask(text);
    }
    // A short text keeps the drawn size.
    Host host;
    host.dialogs.inform(QStringLiteral("Готово"));
    // A one-word text leaves the panel at its drawn size of 270 by 164.
    EXPECT_EQ(host.dialogs.messagePanel()->size(), QSize(270, 164));
}

TEST(PanelDialogs, AcknowledgingAFatalMessageEndsTheProgram)
{
    Host host;
    QSignalSpy ended(&host.dialogs, &PanelDialogs::fatalAcknowledged);
    host.dialogs.inform(QStringLiteral("Программа уже запущена"), MessageKind::Fatal);
    EXPECT_EQ(host.dialogs.messageButton()->text(), QStringLiteral("Какая жаль"));
    EXPECT_TRUE(host.dialogs.errorPicture()->isVisible());
    QTest::mouseClick(host.dialogs.messageButton(), Qt::LeftButton);
    EXPECT_EQ(ended.count(), 1);
    // After a fatal message is acknowledged the panel stays up, keeping the window inert.
    EXPECT_TRUE(host.dialogs.messagePanel()->isVisible()) << "the window stays inert until it closes";
}

TEST(PanelDialogs, PanelsCanBeDraggedAndComeBackCentred)
{
    Host host;
    host.dialogs.inform(QStringLiteral("Готово"));
    InWindowPanel *panel = host.dialogs.messagePanel();
    const QPoint centred = panel->pos();
    // Centred in the 1000 by 700 host window, a 270 by 164 panel sits at (365, 268).
    EXPECT_EQ(centred, QPoint((1000 - 270) / 2, (700 - 164) / 2));
    test::dragBy(panel, QPoint(40, 20));
    // The panel moves by exactly the drag offset.
    EXPECT_EQ(panel->pos(), centred + QPoint(40, 20));
    QTest::mouseClick(host.dialogs.messageButton(), Qt::LeftButton);
    host.dialogs.inform(QStringLiteral("Готово"));
    // Reopening puts the panel back in the centre; the dragged position is not kept.
    EXPECT_EQ(panel->pos(), centred);
}
