#pragma once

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
};

} // namespace qalvor::shell
