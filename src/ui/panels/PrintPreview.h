#pragma once

#include "print/PageLayout.h"
#include "print/PrintTable.h"
#include "print/TextMeasure.h"

#include <QPageLayout>
#include <QPrinter>

#include <optional>

class QWidget;

namespace timetable {

// The system's print preview of a document, from which the user prints or saves a PDF. The pages
// are laid out for the printer's paper in the chosen orientation (the shape of the tables chooses
// it when the user did not), and laid out again when the user turns the paper in the preview.
class PrintPreview {
public:
    PrintPreview(PrintDocument document, std::optional<QPageLayout::Orientation> orientation);

    // Set to the laid-out document's paper, orientation and margins, named as the document.
    QPrinter &printer() { return m_printer; }
    const LaidOutDocument &laidOut() const { return m_laidOut; }

    // The pages on the printer: laid out again when its paper or orientation is not the one
    // of the last layout.
    void paint(QPrinter &printer);
    // Shows the preview dialog over the window until the user closes it.
    void exec(QWidget *parent);

private:
    void layOut(const PaperChoice &paper);

    PrintDocument m_document;
    TextMeasure m_measure;
    LaidOutDocument m_laidOut;
    QPrinter m_printer;
};

}  // namespace timetable
