#pragma once

#include "platform/reportdocument.h"
#include "platform/reportrenderer.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace qalvor {

class AppContext;
class DatabaseError;

namespace reports {

// One laid-out page of a report, painted by the report renderer at the preview's zoom.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);
    void show(const Page *page, const QSizeF &size, double zoom);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double scale() const;

    const Page *m_page = nullptr;
    QSizeF m_size; // the sheet in layout units
    double m_zoom = 1.0;
};

// The preview of one report: its pages one at a time with zoom and page navigation, printing and
// saving as PDF. It belongs to the main window, not to the page that opened the report. The first
// page shows at once; where the others start is found while the window waits for the user, each page
// is laid out when it is turned to, and printing or saving finds the rest first, with a stop. A page
// whose rows can no longer be read as they were closes the window with a message.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    PreviewWindow(AppContext &context, QWidget *owner);

    // False, the user told and the window closed, when the first page cannot be shown.
    bool setDocument(Document document);
    const Document &document() const { return m_document; }
    // The pages found so far: all of them once the document is complete.
    int pageCount() const { return m_document.pageCount(); }
    int currentPage() const { return m_page; }
    double zoom() const { return m_zoom; }

    void showPage(int page);
    void zoomBy(double factor);
    void print();
    void savePdf();

private:
    // Lays out the page turned to; false when it cannot be, the window then closed.
    bool layOutShown();
    void refresh();
    void showPageNumber();
    void layOutWhileIdle();
    // Finds the pages not found yet, with progress and a stop; false when stopped or failed.
    bool layOutRest(const QString &text);
    // Finds the pages not found yet, then writes them all (a print, a PDF) with progress and a stop;
    // `failure` tells a writing that failed.
    void writeAll(const QString &text, const QString &failure, const std::function<bool(const PageProgress &)> &write);
    // The report can no longer be shown as it was: the user is told, the window closes.
    void fail(const DatabaseError &error, const QString &text);

    AppContext &m_context;
    Document m_document;
    Page m_shown; // the page on screen
    bool m_failed = false; // told the user its report can no longer be shown, and closing
    int m_page = 0;
    double m_zoom = 1.0;
    PageView *m_view;
    QLabel *m_pageNumber;
    QPushButton *m_previous;
    QPushButton *m_next;
    QTimer *m_layout;
};

} // namespace reports
} // namespace qalvor
