/*
 * Provides the window's UserDialog as two InWindowPanel overlays on the host: an information panel
 * with one button and a Yes/No question panel. inform disables the visible editing panels and the
 * window, fits the panel to its text and shows it. acknowledge undoes that, except that for a
 * fatal message it only emits fatalAcknowledged. ask blocks in a nested QEventLoop for each
 * question and stacks them in m_pending, so an inner question is answered first and the outer one
 * is then shown again. The window is re-enabled only when neither panel remains up.
 */
#include "PanelDialogs.h"

#include "ui/common/ShownText.h"

#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace timetable {

namespace {

QPixmap drawnErrorPicture(int side)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD5, 0x4A, 0x4D));
    // The disc is inset by 1 pixel so its antialiased edge is not clipped.
    painter.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    painter.setPen(QPen(Qt::white, side / 8.0, Qt::SolidLine, Qt::RoundCap));
    // The cross runs from 32% to 68% of the side; for 25 pixels, from 8 to 17.
    const qreal a = side * 0.32;
    const qreal b = side - a;
    painter.drawLine(QPointF(a, a), QPointF(b, b));
    painter.drawLine(QPointF(b, a), QPointF(a, b));
    return picture;
}

QLabel *titleLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    QFont font(QStringLiteral("Calibri"));
    font.setPointSize(13);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel *bodyLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font(QStringLiteral("Calibri"));
    font.setPointSize(12);
    label->setFont(font);
    return label;
}

// Sizes of the two panels as drawn, the least they take: the text area and the room below it
// (the buttons) and above it (the title).
constexpr QSize kMessageSize{270, 164};
// The message panel leaves 15 pixels across its text area and 78 above and below it; the question
// panel leaves 20 and 71.
constexpr QRect kMessageText{8, 32, 255, 86};
constexpr QSize kQuestionSize{297, 148};
constexpr QRect kQuestionText{10, 30, 277, 77};
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 32;
constexpr int kCaptionMargin = 14;
constexpr int kHostMargin = 10;

// Grows the panel from its drawn size so that the whole text shows: taller first, and wider
// when the window has no room for the height; never larger than the window.
void fitToText(InWindowPanel *panel, QLabel *label, QSize drawn, QRect textArea)
{
    const QWidget *host = panel->parentWidget();
    const int around = drawn.width() - textArea.width();
    const int aboveAndBelow = drawn.height() - textArea.height();
    // The limits are the host less its margins, but never below the drawn size, so a small host
    // still gets the drawn panel.
    const int widest = std::max(drawn.width(), host->width() - 2 * kHostMargin);
    const int tallest = std::max(drawn.height(), host->height() - 2 * kHostMargin);
    int textWidth = textArea.width();
    int textHeight = label->heightForWidth(textWidth);
    // The text widens by 40 pixels at a time while it is too tall. For example, a 500×300 host
    // gives a tallest of 280, which leaves 202 for message text, and a widest of 480, which allows
    // text up to 465 wide.
    while (textHeight + aboveAndBelow > tallest && textWidth + around < widest) {
        // The last step is clamped so the panel reaches exactly the widest size.
        textWidth = std::min(textWidth + 40, widest - around);
        textHeight = label->heightForWidth(textWidth);
    }
    // The drawn text height is the floor, so a panel never shrinks below its drawn size; a text
    // that still needs more than the room left gets only that room.
    textHeight = std::clamp(textHeight, textArea.height(), tallest - aboveAndBelow);
    panel->setFixedSize(textWidth + around, textHeight + aboveAndBelow);
    // The label follows the grown size and keeps its drawn top-left position.
    label->setGeometry(textArea.x(), textArea.y(), textWidth, textHeight);
}

}  // namespace

InWindowPanel::InWindowPanel(QWidget *host, QSize size, bool draggable) : QFrame(host), m_draggable(draggable)
{
    // The size is fixed here; fitToText may set it again before each showing.
    setFixedSize(size);
    setAutoFillBackground(true);
    // Qt style sheets write a namespaced class name with "--" in place of "::".
    setStyleSheet(QStringLiteral("timetable--InWindowPanel { background: white; border: 1px solid #717171; }"));
    hide();
}

void InWindowPanel::centre()
{
    // The panel is centred by its current size, so callers set the size first.
    if (parentWidget())
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
}

void InWindowPanel::mousePressEvent(QMouseEvent *event)
{
    // The offset between the cursor and the panel is kept, so moving holds the panel at the same
    // distance from the cursor.
    if (m_draggable && event->button() == Qt::LeftButton)
        m_dragFrom = event->globalPosition().toPoint() - pos();
    QFrame::mousePressEvent(event);
}

void InWindowPanel::mouseMoveEvent(QMouseEvent *event)
{
    // Moves only between a left press on a draggable panel and the next release.
    if (m_dragFrom)
        move(event->globalPosition().toPoint() - *m_dragFrom);
    QFrame::mouseMoveEvent(event);
}

void InWindowPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release of any button ends the drag.
    m_dragFrom.reset();
    QFrame::mouseReleaseEvent(event);
}

PanelDialogs::PanelDialogs(QWidget *host, std::function<void(bool)> setWindowEnabled, std::uint64_t seed)
    : QObject(host), m_host(host), m_setWindowEnabled(std::move(setWindowEnabled)), m_random(seed)
{
    m_message = new InWindowPanel(host, kMessageSize);
    titleLabel(m_message, QStringLiteral("Информация"))->setGeometry(8, 6, 220, 24);
    m_messageText = bodyLabel(m_message);
    m_messageText->setGeometry(kMessageText);
    m_errorPicture = new QLabel(m_message);
    // The picture sits in the message panel's top-right corner and shows only for non-ordinary
    // messages.
    m_errorPicture->setPixmap(drawnErrorPicture(25));
    m_errorPicture->hide();
    m_messageButton = new QPushButton(m_message);
    connect(m_messageButton, &QPushButton::clicked, this, &PanelDialogs::acknowledge);

    m_question = new InWindowPanel(host, kQuestionSize);
    titleLabel(m_question, QStringLiteral("Внимание!"))->setGeometry(8, 6, 250, 24);
    m_questionText = bodyLabel(m_question);
    m_questionText->setGeometry(kQuestionText);
    m_yes = new QPushButton(QStringLiteral("Да"), m_question);
    m_no = new QPushButton(QStringLiteral("Нет"), m_question);
    connect(m_yes, &QPushButton::clicked, this, [this] { answer(true); });
    connect(m_no, &QPushButton::clicked, this, [this] { answer(false); });
}

PanelDialogs::~PanelDialogs()
{
    // Quits every waiting loop so that each pending ask can return.
    for (PendingQuestion *pending : m_pending)
        pending->loop.quit();
}

const QStringList &PanelDialogs::praiseCaptions()
{
    // Built once, on the first call.
    static const QStringList captions{
        QStringLiteral("Превосходно!"), QStringLiteral("Замечательно!"), QStringLiteral("Великолепно!"),
        QStringLiteral("Шикарно!"),     QStringLiteral("Восхитительно!"), QStringLiteral("Удивительно!"),
        QStringLiteral("Отлично!")};
    return captions;
}

void PanelDialogs::addEditingPanel(QWidget *panel)
{
    // Stored as QPointer, so a panel destroyed later becomes null and is skipped by the checks in
    // inform and acknowledge.
    m_editingPanels << panel;
}

void PanelDialogs::inform(const QString &message, MessageKind kind)
{
    // Only the editing panels that are open are disabled, and only those are re-enabled by
    // acknowledge.
    for (QWidget *panel : std::as_const(m_editingPanels)) {
        if (panel && panel->isVisible())
            panel->setEnabled(false);
    }
    m_messageText->setText(shownText(message));
    fitToText(m_message, m_messageText, kMessageSize, kMessageText);
    const QSize size = m_message->size();
    // The picture is placed 8 pixels in from the right edge of the panel's fitted size.
    m_errorPicture->setGeometry(size.width() - 25 - 8, 6, 25, 25);
    m_setWindowEnabled(false);
    m_kind = kind;
    m_errorPicture->setVisible(kind != MessageKind::Ordinary);
    if (kind != MessageKind::Ordinary)
        m_messageButton->setText(sorryCaption());
    else
        m_messageButton->setText(praiseCaptions().at(qsizetype(m_random() % std::uint64_t(praiseCaptions().size()))));
    // The caption keeps a margin on both sides; a long one widens its button.
    const int buttonWidth =
        std::max(kButtonWidth, m_messageButton->fontMetrics().horizontalAdvance(m_messageButton->text()) + 2 * kCaptionMargin);
    // The button is centred and sits 10 pixels above the bottom; for example, a 270-wide panel
    // with a 100-wide button puts it at x 85.
    m_messageButton->setGeometry((size.width() - buttonWidth) / 2, size.height() - kButtonHeight - 10, buttonWidth,
                                 kButtonHeight);
    m_message->centre();
    m_message->raise();
    m_message->show();
    // Focus on the button, so a key press can acknowledge the message at once.
    m_messageButton->setFocus();
}

void PanelDialogs::acknowledge()
{
    // A fatal message leaves its panel up and the window disabled.
    if (m_kind == MessageKind::Fatal) {
        Q_EMIT fatalAcknowledged();
        return;
    }
    m_message->hide();
    m_errorPicture->hide();
    bool editing = false;
    for (QWidget *panel : std::as_const(m_editingPanels)) {
        if (panel && panel->isVisible()) {
            panel->setEnabled(true);
            editing = true;
        }
    }
    // An open editing panel keeps the window inert, and so does a waiting question.
    if (!m_question->isVisible() && !editing)
        m_setWindowEnabled(true);
}

bool PanelDialogs::ask(const QString &question)
{
    // The pending question lives in this stack frame, and its pointer stays in m_pending until the
    // pop below.
    PendingQuestion pending;
    pending.text = question;
    m_pending.push_back(&pending);
    m_setWindowEnabled(false);
    showQuestion(question);
    // Runs until answer() or the destructor quits this loop; a question asked meanwhile nests its
    // own loop inside it and so finishes first.
    pending.loop.exec();
    // Because the loops nest, the back of m_pending is always this question when its loop returns.
    m_pending.pop_back();
    if (!m_pending.empty()) {
        // The outer question is shown again, and the window stays disabled while it waits.
        showQuestion(m_pending.back()->text);
        return pending.answer;
    }
    m_question->hide();
    // A message panel that is still up keeps the window disabled.
    if (!m_message->isVisible())
        m_setWindowEnabled(true);
    return pending.answer;
}

void PanelDialogs::showQuestion(const QString &question)
{
    m_questionText->setText(shownText(question));
    fitToText(m_question, m_questionText, kQuestionSize, kQuestionText);
    const QSize size = m_question->size();
    // Yes sits 20 pixels from the left and No 20 pixels from the right, both 8 pixels above the
    // bottom.
    m_yes->setGeometry(20, size.height() - kButtonHeight - 8, kButtonWidth, kButtonHeight);
    m_no->setGeometry(size.width() - kButtonWidth - 20, size.height() - kButtonHeight - 8, kButtonWidth, kButtonHeight);
    m_question->centre();
    m_question->raise();
    m_question->show();
    m_yes->setFocus();
}

void PanelDialogs::answer(bool yes)
{
    // A click with no question waiting does nothing.
    if (m_pending.empty())
        return;
    // Only the innermost question receives the answer.
    m_pending.back()->answer = yes;
    m_pending.back()->loop.quit();
}

}  // namespace timetable
