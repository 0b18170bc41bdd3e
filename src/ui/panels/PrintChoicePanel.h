#pragma once

#include "PanelDialogs.h"

#include "app/PrintJob.h"

#include <QPageLayout>

#include <functional>
#include <map>
#include <optional>

class QButtonGroup;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace timetable {

class CloseCross;

// "Печать": what to print (the kinds the page offers), for the class, teacher and room weeks the
// tick boxes of whom ("все" at first), where the weeks come from, the orientation of the paper,
// and "Просмотр…" (Enter), which asks for the preview; the cross or Esc closes the panel.
// Ticking "все" ticks every box and unticking it unticks them; unticking one box unticks "все".
class PrintChoicePanel : public InWindowPanel {
    Q_OBJECT
public:
    PrintChoicePanel(QWidget *host, std::function<void(bool)> setWindowEnabled);

    // Opens with the page's kinds, the first chosen, and the weeks' owners all ticked.
    void open(const QList<PrintKind> &kinds, PrintWeeks weeks);
    // Why there is nothing to print, said in the panel, which stays open.
    void tell(const QString &message);
    void closePanel();

    const PrintWeeks &weeks() const { return m_weeks; }
    PrintRequest request() const;
    // Empty for "Автоматически".
    std::optional<QPageLayout::Orientation> orientation() const;

    // nullptr for a kind the page does not offer.
    QRadioButton *kindButton(PrintKind kind) const;
    QListWidget *ownerList() const { return m_owners; }
    // "все", the first item of the list.
    QListWidgetItem *allItem() const;
    // The owner's tick box, nullptr when the list has no such owner.
    QListWidgetItem *ownerItem(const QString &owner) const;
    QRadioButton *orientationButton(std::optional<QPageLayout::Orientation> orientation) const;
    QLabel *weekLabel() const { return m_week; }
    QLabel *messageLabel() const { return m_message; }
    QPushButton *previewButton() const { return m_preview; }
    CloseCross *closeCross() const { return m_cross; }

Q_SIGNALS:
    void previewRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    PrintKind chosenKind() const;
    void showOwners();
    void keepTicks();
    void tickChanged(QListWidgetItem *item);

    std::function<void(bool)> m_setWindowEnabled;
    PrintWeeks m_weeks;
    // The owners ticked for each week kind, kept while the panel is open.
    std::map<PrintKind, QStringList> m_ticked;
    std::optional<PrintKind> m_listed;  // whose owners the list shows
    std::map<PrintKind, QRadioButton *> m_kinds;
    QButtonGroup *m_kindGroup;
    QListWidget *m_owners;
    QRadioButton *m_automatic;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
    QLabel *m_week;
    QLabel *m_message;
    QPushButton *m_preview;
    CloseCross *m_cross;
};

}  // namespace timetable
