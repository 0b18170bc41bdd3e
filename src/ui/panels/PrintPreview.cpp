/*
 * Shows the system print preview of a document and paints its pages, laying them out again when
 * the printer's paper changes. The constructor lays the document out once in the chosen
 * orientation and gives the printer that layout's page layout and the document's name. exec opens
 * the preview dialog, and each paint request comes to paint. paint compares the printer's paper
 * with the last layout before drawing. The layout, the text measure and the printer live in the
 * object across repeated paints.
 */
#include "PrintPreview.h"

#include "print/PagePainter.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>

namespace timetable {

namespace {

// The wait cursor for as long as it lives: laying out and painting the weeks of a large school
// takes a moment.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

}  // namespace

PrintPreview::PrintPreview(PrintDocument document, std::optional<QPageLayout::Orientation> orientation)
    : m_document(std::move(document)), m_printer(QPrinter::HighResolution)
{
    PaperChoice paper;
    paper.orientation = orientation;
    // The paper size stays at PaperChoice's default, and the printer then takes the layout's own
    // page layout rather than the request. An empty orientation therefore ends up as whatever
    // layOutDocument chose.
    layOut(paper);
    m_printer.setPageLayout(m_laidOut.pageLayout);
    m_printer.setDocName(m_document.name);
}

void PrintPreview::layOut(const PaperChoice &paper)
{
    const WaitCursor wait;
    m_laidOut = layOutDocument(m_document, paper, m_measure);
}

void PrintPreview::paint(QPrinter &printer)
{
    const WaitCursor wait;
    const QPageLayout wanted = printer.pageLayout();
    const QPageLayout &laid = m_laidOut.pageLayout;
    // Only a different page size or orientation calls for a new layout. A margin difference alone
    // is settled by the check below, which puts the layout's page layout back on the printer.
    if (!wanted.pageSize().isEquivalentTo(laid.pageSize()) || wanted.orientation() != laid.orientation())
        layOut({wanted.pageSize(), wanted.orientation()});
    if (!printer.pageLayout().isEquivalentTo(m_laidOut.pageLayout))
        printer.setPageLayout(m_laidOut.pageLayout);
    paintDocument(m_laidOut, printer);
}

void PrintPreview::exec(QWidget *parent)
{
    QPrintPreviewDialog dialog(&m_printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать: ") + m_document.name);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter *printer) { paint(*printer); });
    dialog.exec();
}

}  // namespace timetable
