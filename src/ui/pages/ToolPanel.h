#pragma once

#include "ToolPictures.h"

#include "analysis/BoardContext.h"
#include "app/ToolHints.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QWidget>

#include <map>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace timetable {

// A 30 x 30 tool button showing its picture, faded while disabled.
class ToolButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSide = 30;

    ToolButton(ToolPicture picture, QWidget *parent);
    QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ToolPicture m_picture;
};

// The group "Действия": the tool buttons, placed per page, with the translucent
// highlight square under the button the pointer is on.
class ActionsGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ActionsGroup(QWidget *parent);

    ToolButton *button(ToolPicture which) const { return m_buttons.at(which); }
    // Which buttons the page shows and where, and the group's width.
    void arrangeFor(Page page);
    void setHints(const ToolHints &hints);
    QWidget *highlight() const { return m_highlight; }
    void hideHighlight();

Q_SIGNALS:
    void clicked(ToolPicture which);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::map<ToolPicture, ToolButton *> m_buttons;
    QWidget *m_highlight;
};

// The tool panel under its toggle: "Показывать", "Автоподбор", "Действия" and "Заметки",
// centred in a strip 1295 pixels wide (wider when the groups need it).
class ToolPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 151;

    explicit ToolPanel(QWidget *parent);

    ActionsGroup *actions() const { return m_actions; }
    QCheckBox *gapsCheck() const { return m_gaps; }
    QRadioButton *markingButton(MarkingMode mode) const;
    QGroupBox *notesGroup() const { return m_notes; }
    // The width the shown groups take side by side.
    int groupsWidth() const;
    // The notes and their status fill the notes group.
    void setNotesView(QWidget *view);
    // The notes group is shown on the timetable page when the server is used; the other
    // groups stay centred either way.
    void setNotesVisible(bool visible);
    QWidget *content() const { return m_content; }
    // "Автоподбор" stands between "Показывать" and "Действия".
    void setArrangementGroup(QGroupBox *group);
    // While an arrangement runs, "Показывать" and "Действия" take no input.
    void setArranging(bool running);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void centreContent();

    QWidget *m_content;
    QGroupBox *m_show;
    QList<QWidget *> m_groupsDisabledWhileArranging;
    ActionsGroup *m_actions;
    QGroupBox *m_notes;
    QCheckBox *m_gaps;
    QRadioButton *m_clashes;
    QRadioButton *m_plain;
    QRadioButton *m_teacher;
};

}  // namespace timetable
