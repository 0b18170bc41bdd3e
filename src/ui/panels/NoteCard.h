#pragma once

#include "server/NotesFile.h"

#include <QAbstractButton>
#include <QWidget>

class QLabel;

namespace timetable {

// The close button of a card: a white circle with a red outline and a red "+" turned by
// 45 degrees. It keeps the key of its note, which is no tooltip.
class CloseCircle : public QAbstractButton {
    Q_OBJECT
public:
    CloseCircle(QString noteKey, QWidget *parent);
    const QString &noteKey() const { return m_noteKey; }
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_noteKey;
};

// One note as a card of the notes panel: a rounded card in the note's colour with its glow,
// the date and author above the time and position in white, the text with its mark-up and
// links, and the close circle. Its height follows the text; a header text too long for its place
// ends in "…" and shows whole as a hint.
class NoteCard : public QWidget {
    Q_OBJECT
public:
    // Empty space around the card in the column, and inside it around the coloured part.
    static constexpr int kSpaceAbove = 15;
    static constexpr int kSpaceBelow = 15;
    static constexpr int kSpaceRight = 10;
    static constexpr int kBodyMargin = 10;

    // panelWidth is the notes panel's, which places the text and the close circle.
    NoteCard(const Note &note, int panelWidth, QWidget *parent);

    QWidget *body() const { return m_body; }
    QLabel *textLabel() const { return m_text; }
    CloseCircle *closeCircle() const { return m_close; }
    QList<QLabel *> headerLabels() const { return m_header; }

Q_SIGNALS:
    void deleteRequested(const QString &noteKey);
    void linkActivated(const QString &link);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static void showCutOnTheRight(QLabel *label, const QString &text);

    int m_panelWidth;
    QWidget *m_body;
    QList<QLabel *> m_header;  // date, author, time, position
    QStringList m_headerTexts;
    QLabel *m_text;
    CloseCircle *m_close;
};

}  // namespace timetable
