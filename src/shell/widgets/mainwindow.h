#pragma once

#include "shell/slidein.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

class QLabel;
class QTimer;

class QToolBar;

namespace qalvor {
class AppContext;
namespace reports {
class Previews;
}
} // namespace qalvor

namespace qalvor::shell {

class DenialBanner;
class LoginPanel;
class PageArea;

// The main window "face": the toolbar that opens every page, the page area they slide into, and the
// status bar that shows the session's panels and the clock.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The toolbar's click handler for a button's key.
    void clickKey(const QString &key);

    QWidget *currentPage() const { return m_page; }
    LoginPanel *loginPanel() const;
    reports::Previews &reportPreviews() const { return *m_previews; }
    DenialBanner *banner() const;
    bool isSliding() const { return m_slide.has_value(); }
    // One step of the running slide-in, as its timer runs it.
    void slideStep();
    // The clock's tick: date and time into panel 15.
    void showClock();

signals:
    // The user confirmed that the program ends.
    void endRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar();
    // Shares the toolbar's height among its keys, so that every key shows on a low window.
    void fitToolBar();
    void buildStatusBar();
    void showPanel(int number, const QString &text);
    void closePages();
    void openPage(const QString &name);
    void refuse();
    void showLogin();
    void askLogOut();
    void placeChildren();
    void placePage();

    AppContext &m_context;
    PageArea *m_area;
    QToolBar *m_toolBar = nullptr;
    QTimer *m_clock;
    QHash<int, QLabel *> m_panels;
    QPointer<QWidget> m_page;
    QString m_pageName;
    std::optional<SlideIn> m_slide;
    QPointer<QTimer> m_slideTimer;
    QPointer<QWidget> m_focusBeforePage;
    QPointer<LoginPanel> m_login;
    QPointer<DenialBanner> m_banner;
    // Report previews belong to the window, so they outlive the page that opened them.
    std::unique_ptr<reports::Previews> m_previews;
};

} // namespace qalvor::shell
