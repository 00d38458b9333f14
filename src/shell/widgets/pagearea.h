#pragma once

#include <QPixmap>
#include <QWidget>

namespace qalvor::shell {

// The main window's client area: its background, and the place where pages, the login panel and
// the denial banner open as children. Children are placed by the main window, not by a layout.
class PageArea : public QWidget {
    Q_OBJECT
public:
    explicit PageArea(QWidget *parent = nullptr);

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The background drawn once per size: a page over it repaints it often (while it slides in, on
    // every change), and its soft rings are slow to draw.
    QPixmap m_background;
};

} // namespace qalvor::shell
