/*
 * Shows a report page by page in a window of its own, and prints it or saves it as PDF.
 * setDocument shows the first page at once and leaves the others to a zero-interval timer;
 * printing and saving first finish the layout, then write. The window keeps its own copy of the
 * page on view, and the page widget only points at that copy. A DatabaseError caught on any of
 * these paths ends in fail, which tells the user and closes the window.
 */
#include "platform/widgets/reportpreview.h"

#include "core/displaytext.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "platform/reportlayout.h"
#include "platform/reportrenderer.h"
#include "platform/reporttexts.h"
#include "platform/widgets/controls.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QShortcut>
#include <QTimer>
#include <QPrintDialog>
#include <QStandardPaths>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qalvor::reports {
namespace {

// Zooming out multiplies by 1 / 1.25 = 0.8, so a step in and a step out cancel, except at the
// limits: from 3.81 a step in is held at 4.0, and the step out then gives 3.2.
constexpr double kZoomStep = 1.25;
constexpr double kSmallestZoom = 0.25;
constexpr double kLargestZoom = 4.0;
constexpr int kPageFrame = 12;
constexpr int kTitleBar = 40; // what a window manager's frame may add around the window
// The share of the event loop given to laying out pages in the background, in milliseconds a turn.
constexpr int kLayoutSlice = 15;

} // namespace

PageView::PageView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("reportPage"));
}

// The page is kept by pointer, not copied, so it must outlive its painting. The fixed size is set
// again because the scroll area takes its range from it.
void PageView::show(const Page *page, const QSizeF &size, double zoom)
{
    m_page = page;
    m_size = size;
    m_zoom = zoom;
    setFixedSize(sizeHint());
    update();
}

double PageView::scale() const
{
    // Pixels for one layout unit: at 96 dots an inch and zoom 1.25, an inch of the page takes 120
    // pixels.
    return m_zoom * logicalDpiX() / kUnitsPerInch;
}

QSize PageView::sizeHint() const
{
    if (!m_page)
        return QSize(kPageFrame * 2, kPageFrame * 2);
    // Rounded up so that a fraction of a pixel is not cut off: a page 793.7 pixels wide asks for
    // 794 + 24 = 818.
    const QSizeF page = m_size * scale();
    return QSize(qCeil(page.width()) + 2 * kPageFrame, qCeil(page.height()) + 2 * kPageFrame);
}

void PageView::paintEvent(QPaintEvent *)
{
    if (!m_page)
        return;
    QPainter painter(this);
    const QSizeF page = m_size * scale();
    const QRectF sheet(QPointF(kPageFrame, kPageFrame), page);
    // The shadow goes first, so the sheet covers all but its right and lower edges; its shift of 3
    // pixels stays within the frame of 12.
    painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
    painter.fillRect(sheet, Qt::white);
    painter.translate(sheet.topLeft());
    paintPage(painter, *m_page, scale());
}

PreviewWindow::PreviewWindow(AppContext &context, QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_context(context)
    , m_view(new PageView)
    , m_pageNumber(plainLabel(QString(), this, QStringLiteral("reportPageNumber")))
    , m_previous(namedButton(QStringLiteral("الصفحة السابقة"), QStringLiteral("reportPrevious"), this))
    , m_next(namedButton(QStringLiteral("الصفحة التالية"), QStringLiteral("reportNext"), this))
    , m_layout(new QTimer(this))
{
    setObjectName(QStringLiteral("reportPreview"));
    // The window deletes itself once closed, so it must be made with new, and a pointer to it must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // As large as a page reads well, but never past the screen it opens on, whose window manager adds a
    // title bar: on a screen 680 pixels high its buttons and the page's foot stay in view.
    const QSize room = (owner ? owner->screen() : screen())->availableGeometry().size() - QSize(kTitleBar, kTitleBar);
    resize(QSize(900, 700).boundedTo(room));

    auto *print = namedButton(QStringLiteral("طباعة"), QStringLiteral("reportPrint"), this);
    auto *pdf = namedButton(QStringLiteral("حفظ PDF"), QStringLiteral("reportSavePdf"), this);
    auto *larger = namedButton(QStringLiteral("تكبير"), QStringLiteral("reportZoomIn"), this);
    auto *smaller = namedButton(QStringLiteral("تصغير"), QStringLiteral("reportZoomOut"), this);
    connect(print, &QPushButton::clicked, this, &PreviewWindow::print);
    connect(pdf, &QPushButton::clicked, this, &PreviewWindow::savePdf);
    connect(larger, &QPushButton::clicked, this, [this] { zoomBy(kZoomStep); });
    connect(smaller, &QPushButton::clicked, this, [this] { zoomBy(1 / kZoomStep); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_layout, &QTimer::timeout, this, &PreviewWindow::layOutWhileIdle);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    auto *bar = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{print, pdf, larger, smaller, m_previous, m_pageNumber, m_next})
        bar->addWidget(widget);
    bar->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("reportScroll"));
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The scroll area takes ownership of the view, which was made without a parent.
    scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
}

// False means that the first page could not be laid out; the user has then been told and the
// window closed. showPage returns nothing, so m_failed carries its outcome here and must be
// cleared before the call.
bool PreviewWindow::setDocument(Document document)
{
    m_document = std::move(document);
    setWindowTitle(m_document.title);
    m_page = 0;
    m_failed = false;
    m_layout->stop();
    showPage(0);
    if (m_failed)
        return false;
    if (!m_document.complete())
        m_layout->start(0);
    return true;
}

bool PreviewWindow::layOutShown()
{
    try {
        m_shown = m_document.page(m_page);
    } catch (const DatabaseError &error) {
        fail(error, texts::kNoViewer);
        return false;
    }
    return true;
}

// The timer stops before the prompt, because the prompt may run the event loop and a further tick
// could fail again behind it. The emptied page is drawn first, so no stale page stands behind the
// message. close deletes the window only later, so callers can still read m_failed.
void PreviewWindow::fail(const DatabaseError &error, const QString &text)
{
    qWarning("report %s: %s", qPrintable(m_document.name), error.what());
    m_failed = true;
    m_layout->stop();
    m_shown = {};
    refresh();
    m_context.prompter().error(userMessage(error, text));
    close();
}

void PreviewWindow::layOutWhileIdle()
{
    QElapsedTimer slice;
    slice.start();
    try {
        // The clock is read before each page, so a page once begun is finished: with pages of 4
        // ms, four are laid out and the turn ends at about 16 ms.
        while (!m_document.complete() && slice.elapsed() < kLayoutSlice)
            m_document.layOutNext();
    } catch (const DatabaseError &error) {
        fail(error, texts::kNoViewer);
        return;
    }
    if (!m_document.complete()) {
        showPageNumber();
        return;
    }
    // The pages now carry their numbers.
    m_layout->stop();
    // The copy on view was taken before the layout was complete, so it is fetched again.
    if (layOutShown())
        refresh();
}

// True only when every page is laid out and the one on view has been refreshed; false after a stop
// or a failure, and the caller must then write nothing.
bool PreviewWindow::layOutRest(const QString &text)
{
    if (m_document.complete())
        return true;
    // Found here, not also while the window waits.
    m_layout->stop();
    // A range of 0 to 0 makes the bar a busy indicator, as the number of pages is not known yet.
    QProgressDialog progress(text, texts::kStop, 0, 0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.show();
    try {
        while (!m_document.complete() && !progress.wasCanceled()) {
            m_document.layOutNext();
            // Lets the stop button be noticed and the window repaint between pages.
            QCoreApplication::processEvents();
        }
    } catch (const DatabaseError &error) {
        progress.close();
        fail(error, texts::kNoViewer);
        return false;
    }
    // Catches a failure met by a slot that processEvents ran, which the handler above does not
    // see.
    if (m_failed)
        return false;
    // Stopped by the user: the pages laid out so far are kept and the timer carries on from there.
    if (!m_document.complete()) {
        showPageNumber();
        m_layout->start(0);
        return false;
    }
    if (!layOutShown())
        return false;
    refresh();
    return true;
}

void PreviewWindow::showPage(int page)
{
    try {
        m_document.layOutThrough(page);
    } catch (const DatabaseError &error) {
        fail(error, texts::kNoViewer);
        return;
    }
    // Until the layout is complete the last page counted is held back: with 5 pages counted the
    // highest index shown is 3, and 4 once complete. A request outside the range goes to its
    // nearest end, so -1 shows page 0.
    const int lastReady = m_document.complete() ? pageCount() - 1 : pageCount() - 2;
    m_page = qBound(0, page, qMax(0, lastReady));
    if (layOutShown())
        refresh();
}

void PreviewWindow::zoomBy(double factor)
{
    m_zoom = qBound(kSmallestZoom, m_zoom * factor, kLargestZoom);
    refresh();
}

void PreviewWindow::refresh()
{
    m_view->show(&m_shown, m_document.pageSize(), m_zoom);
    showPageNumber();
}

void PreviewWindow::showPageNumber()
{
    m_pageNumber->setText(m_document.complete() ? isolateNumbers(pageNumberText(m_page + 1, pageCount()))
                                                : texts::pageOfUnknown(m_page + 1));
    m_previous->setEnabled(m_page > 0);
    // Next stays usable while pages may still come; if none does, showPage stays on the last one.
    m_next->setEnabled(m_page + 1 < pageCount() || !m_document.complete());
}

namespace {

// Where a report saved as a file is proposed: the user's documents, not the program's private data
// folder, which only its owner reads.
QString proposedPdf(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

// Progress of a long print or save, page by page, with a cancel; the window keeps painting between
// pages. It shows only when the work lasts.
class PageProgressDialog : public QProgressDialog {
public:
    PageProgressDialog(const QString &text, int pages, QWidget *parent)
        : QProgressDialog(text, texts::kStop, 0, pages, parent)
    {
        setWindowModality(Qt::WindowModal);
        setMinimumDuration(400);
        setAutoClose(true);
        setValue(0);
    }
    // The function returned uses this dialog, so it must not outlive it. setValue on a modal
    // dialog processes events, so a click on cancel is already known when wasCanceled is asked;
    // false tells the writer to stop.
    PageProgress reporter()
    {
        return [this](int done, int) {
            setValue(done);
            return !wasCanceled();
        };
    }
};

} // namespace

void PreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // With the full page and no margins, painting starts at the corner of the paper, not of the
    // printable area.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), m_document.orientation, QMarginsF()));
    printer.setDocName(m_document.title);
    QPrintDialog dialog(&printer, this);
    // Paths (the output file) read left to right; the dialog is wide enough for its Arabic buttons.
    for (QLineEdit *field : dialog.findChildren<QLineEdit *>())
        field->setLayoutDirection(Qt::LeftToRight);
    // Printing to a file proposes it where saving does, whatever folder the program was started in.
    if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
        file->setText(proposedPdf(m_document.name));
    // Only the width is raised: a hint of 560 by 400 becomes 720 by 400.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(720, 0)));
    if (dialog.exec() != QDialog::Accepted)
        return;
    writeAll(texts::kPrinting, texts::kPrintFailed,
             [&](const PageProgress &progress) { return paintDocument(printer, m_document, progress); });
}

void PreviewWindow::savePdf()
{
    QString path = m_context.prompter().saveFile(texts::kSavePdfTitle, proposedPdf(m_document.name));
    if (path.isEmpty())
        return;
    // Only the part after the last dot counts: "a.PDF" stays as it is, while "2013.old" becomes
    // "2013.old.pdf".
    if (QFileInfo(path).suffix().compare(u"pdf", Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    writeAll(texts::kSavingPdf, texts::kPdfFailed,
             [&](const PageProgress &progress) { return writePdf(m_document, path, progress); });
}

void PreviewWindow::writeAll(const QString &text, const QString &failure,
                             const std::function<bool(const PageProgress &)> &write)
{
    // Must come first: pageCount is the final total, and so the range of the progress bar, only
    // once the layout is complete.
    if (!layOutRest(text))
        return;
    PageProgressDialog progress(text, pageCount(), this);
    try {
        // A false result after a cancel is the user's own choice and brings no message.
        if (!write(progress.reporter()) && !progress.wasCanceled())
            m_context.prompter().error(failure);
    } catch (const DatabaseError &error) {
        // Closed before the prompt, so that the progress box does not stand over the error.
        progress.close();
        fail(error, failure);
    }
}

} // namespace qalvor::reports
