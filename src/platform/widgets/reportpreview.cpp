#include "platform/widgets/reportpreview.h"

#include "core/displaytext.h"
#include "core/appcontext.h"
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

void PageView::show(const Document *document, int page, double zoom)
{
    m_document = document;
    m_page = page;
    m_zoom = zoom;
    setFixedSize(sizeHint());
    update();
}

double PageView::scale() const
{
    return m_zoom * logicalDpiX() / kUnitsPerInch;
}

QSize PageView::sizeHint() const
{
    if (!m_document)
        return QSize(kPageFrame * 2, kPageFrame * 2);
    const QSizeF page = m_document->pageSize() * scale();
    return QSize(qCeil(page.width()) + 2 * kPageFrame, qCeil(page.height()) + 2 * kPageFrame);
}

void PageView::paintEvent(QPaintEvent *)
{
    if (!m_document)
        return;
    QPainter painter(this);
    const QSizeF page = m_document->pageSize() * scale();
    const QRectF sheet(QPointF(kPageFrame, kPageFrame), page);
    painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
    painter.fillRect(sheet, Qt::white);
    painter.translate(sheet.topLeft());
    paintPage(painter, *m_document, m_page, scale());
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
    scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
}

void PreviewWindow::setDocument(Document document)
{
    m_document = std::move(document);
    m_document.layOutThrough(0);
    setWindowTitle(m_document.title);
    m_page = 0;
    refresh();
    if (m_document.complete())
        m_layout->stop();
    else
        m_layout->start(0);
}

void PreviewWindow::layOutWhileIdle()
{
    QElapsedTimer slice;
    slice.start();
    while (!m_document.complete() && slice.elapsed() < kLayoutSlice)
        m_document.layOutNext();
    if (!m_document.complete()) {
        showPageNumber();
        return;
    }
    // The pages now carry their numbers.
    m_layout->stop();
    refresh();
}

bool PreviewWindow::layOutRest(const QString &text)
{
    if (m_document.complete())
        return true;
    QProgressDialog progress(text, texts::kStop, 0, 0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.show();
    while (!m_document.complete() && !progress.wasCanceled()) {
        m_document.layOutNext();
        QCoreApplication::processEvents();
    }
    refresh();
    return m_document.complete();
}

void PreviewWindow::showPage(int page)
{
    m_document.layOutThrough(page);
    const int lastReady = m_document.complete() ? pageCount() - 1 : pageCount() - 2;
    m_page = qBound(0, page, qMax(0, lastReady));
    refresh();
}

void PreviewWindow::zoomBy(double factor)
{
    m_zoom = qBound(kSmallestZoom, m_zoom * factor, kLargestZoom);
    refresh();
}

void PreviewWindow::refresh()
{
    m_view->show(&m_document, m_page, m_zoom);
    showPageNumber();
}

void PreviewWindow::showPageNumber()
{
    m_pageNumber->setText(m_document.complete() ? isolateNumbers(pageNumberText(m_page + 1, pageCount()))
                                                : texts::pageOfUnknown(m_page + 1));
    m_previous->setEnabled(m_page > 0);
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
    dialog.resize(dialog.sizeHint().expandedTo(QSize(720, 0)));
    if (dialog.exec() != QDialog::Accepted || !layOutRest(texts::kPrinting))
        return;
    PageProgressDialog progress(texts::kPrinting, int(m_document.pages.size()), this);
    if (!paintDocument(printer, m_document, progress.reporter()) && !progress.wasCanceled())
        m_context.prompter().error(texts::kPrintFailed);
}

void PreviewWindow::savePdf()
{
    QString path = m_context.prompter().saveFile(texts::kSavePdfTitle, proposedPdf(m_document.name));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().compare(u"pdf", Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    if (!layOutRest(texts::kSavingPdf))
        return;
    PageProgressDialog progress(texts::kSavingPdf, int(m_document.pages.size()), this);
    if (!writePdf(m_document, path, progress.reporter()) && !progress.wasCanceled())
        m_context.prompter().error(texts::kPdfFailed);
}

} // namespace qalvor::reports
