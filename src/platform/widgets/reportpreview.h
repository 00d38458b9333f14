#pragma once

#include "platform/reportdocument.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace qalvor {

class AppContext;

namespace reports {

// One page of a report, painted by the report renderer at the preview's zoom.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);
    void show(const Document *document, int page, double zoom);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double scale() const;

    const Document *m_document = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
};

// The preview of one report: its pages one at a time with zoom and page navigation, printing and
// saving as PDF. It belongs to the main window, not to the page that opened the report. The first
// page shows at once; the others are laid out while the window waits for the user, and printing or
// saving lays out the rest first, with a stop.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    PreviewWindow(AppContext &context, QWidget *owner);

    void setDocument(Document document);
    const Document &document() const { return m_document; }
    // The pages laid out so far: all of them once the document is complete.
    int pageCount() const { return int(m_document.pages.size()); }
    int currentPage() const { return m_page; }
    double zoom() const { return m_zoom; }

    void showPage(int page);
    void zoomBy(double factor);
    void print();
    void savePdf();

private:
    void refresh();
    void showPageNumber();
    void layOutWhileIdle();
    // Lays out the pages not laid out yet, with progress and a stop; false when stopped.
    bool layOutRest(const QString &text);

    AppContext &m_context;
    Document m_document;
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
