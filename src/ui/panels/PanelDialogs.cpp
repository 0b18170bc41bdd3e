#include "PanelDialogs.h"

#include "ui/common/ShownText.h"

#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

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
    painter.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    painter.setPen(QPen(Qt::white, side / 8.0, Qt::SolidLine, Qt::RoundCap));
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


}  // namespace

InWindowPanel::InWindowPanel(QWidget *host, QSize size, bool draggable) : QFrame(host), m_draggable(draggable)
{
    setFixedSize(size);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("timetable--InWindowPanel { background: white; border: 1px solid #717171; }"));
    hide();
}

void InWindowPanel::centre()
{
    if (parentWidget())
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
}

void InWindowPanel::mousePressEvent(QMouseEvent *event)
{
    if (m_draggable && event->button() == Qt::LeftButton)
        m_dragFrom = event->globalPosition().toPoint() - pos();
    QFrame::mousePressEvent(event);
}

void InWindowPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragFrom)
        move(event->globalPosition().toPoint() - *m_dragFrom);
    QFrame::mouseMoveEvent(event);
}

void InWindowPanel::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragFrom.reset();
    QFrame::mouseReleaseEvent(event);
}

PanelDialogs::PanelDialogs(QWidget *host, std::function<void(bool)> setWindowEnabled, std::uint64_t seed)
    : QObject(host), m_host(host), m_setWindowEnabled(std::move(setWindowEnabled)), m_random(seed)
{
    m_message = new InWindowPanel(host, {270, 164});
    titleLabel(m_message, QStringLiteral("Информация"))->setGeometry(8, 6, 220, 24);
    m_messageText = bodyLabel(m_message);
    m_messageText->setGeometry(8, 32, 255, 86);
    m_errorPicture = new QLabel(m_message);
    m_errorPicture->setPixmap(drawnErrorPicture(25));
    m_errorPicture->setGeometry(270 - 25 - 8, 6, 25, 25);
    m_errorPicture->hide();
    m_messageButton = new QPushButton(m_message);
    m_messageButton->setGeometry((270 - 100) / 2, 164 - 32 - 10, 100, 32);
    connect(m_messageButton, &QPushButton::clicked, this, &PanelDialogs::acknowledge);

    m_question = new InWindowPanel(host, {297, 148});
    titleLabel(m_question, QStringLiteral("Внимание!"))->setGeometry(8, 6, 250, 24);
    m_questionText = bodyLabel(m_question);
    m_questionText->setGeometry(10, 30, 277, 77);
    m_yes = new QPushButton(QStringLiteral("Да"), m_question);
    m_yes->setGeometry(20, 148 - 32 - 8, 100, 32);
    m_no = new QPushButton(QStringLiteral("Нет"), m_question);
    m_no->setGeometry(297 - 100 - 20, 148 - 32 - 8, 100, 32);
    connect(m_yes, &QPushButton::clicked, this, [this] { answer(true); });
    connect(m_no, &QPushButton::clicked, this, [this] { answer(false); });
}

PanelDialogs::~PanelDialogs()
{
    for (PendingQuestion *pending : m_pending)
        pending->loop.quit();
}

const QStringList &PanelDialogs::praiseCaptions()
{
    static const QStringList captions{
        QStringLiteral("Превосходно!"), QStringLiteral("Замечательно!"), QStringLiteral("Великолепно!"),
        QStringLiteral("Шикарно!"),     QStringLiteral("Восхитительно!"), QStringLiteral("Удивительно!"),
        QStringLiteral("Отлично!")};
    return captions;
}

void PanelDialogs::addEditingPanel(QWidget *panel)
{
    m_editingPanels << panel;
}

void PanelDialogs::inform(const QString &message, MessageKind kind)
{
    for (QWidget *panel : std::as_const(m_editingPanels)) {
        if (panel && panel->isVisible())
            panel->setEnabled(false);
    }
    m_messageText->setText(shownText(message));
    m_setWindowEnabled(false);
    m_errorPicture->setVisible(kind != MessageKind::Ordinary);
    if (kind == MessageKind::Fatal)
        m_messageButton->setText(sorryCaption());
    else
        m_messageButton->setText(praiseCaptions().at(qsizetype(m_random() % std::uint64_t(praiseCaptions().size()))));
    m_message->centre();
    m_message->raise();
    m_message->show();
    m_messageButton->setFocus();
}

void PanelDialogs::acknowledge()
{
    if (m_messageButton->text() == sorryCaption()) {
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
    if (!m_question->isVisible() && !editing)
        m_setWindowEnabled(true);
}

bool PanelDialogs::ask(const QString &question)
{
    PendingQuestion pending;
    pending.text = question;
    m_pending.push_back(&pending);
    m_setWindowEnabled(false);
    showQuestion(question);
    pending.loop.exec();
    m_pending.pop_back();
    if (!m_pending.empty()) {
        showQuestion(m_pending.back()->text);
        return pending.answer;
    }
    m_question->hide();
    if (!m_message->isVisible())
        m_setWindowEnabled(true);
    return pending.answer;
}

void PanelDialogs::showQuestion(const QString &question)
{
    m_questionText->setText(shownText(question));
    m_question->centre();
    m_question->raise();
    m_question->show();
    m_yes->setFocus();
}

void PanelDialogs::answer(bool yes)
{
    if (m_pending.empty())
        return;
    m_pending.back()->answer = yes;
    m_pending.back()->loop.quit();
}

}  // namespace timetable
