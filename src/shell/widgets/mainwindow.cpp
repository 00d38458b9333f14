#include "shell/widgets/mainwindow.h"

#include "core/appcontext.h"
#include "core/displaytext.h"
#include "core/prompter.h"
#include "core/session.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/reportpreviews.h"
#include "platform/widgets/scaledtimer.h"
#include "shell/clocktext.h"
#include "shell/navigation.h"
#include "shell/widgets/denialbanner.h"
#include "shell/widgets/loginpanel.h"
#include "shell/widgets/pagearea.h"
#include "shell/widgets/pagefactory.h"
#include "shell/widgets/toolbaricons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace qalvor::shell {
namespace {

constexpr int kClockMs = 500;
// Heights of a toolbar key and its picture on a tall window, and the least a key may shrink to.
constexpr int kLargestKey = 48;
constexpr int kLargestIcon = 26;
constexpr int kSmallestKey = 30;

// Status-bar panels that show, from the window's right edge: each caption reads before its value.
struct ShownPanel {
    int number;
    int minimumWidth;
    int stretch;
};
// A zero number stands for the free space between the two groups.
const ShownPanel kShownPanels[] = {
    {Session::Clock, 220, 0}, {Session::InstitutionCaption, 0, 0}, {Session::Institution, 120, 0},
    {Session::UserCaption, 0, 0}, {Session::User, 0, 0}, {0, 0, 1},
    {Session::YearKind, 0, 0}, {Session::Year, 80, 0},
};

// Where a sliding page stands, from its left edge in twips: 15000 just beyond the area's right edge,
// 100 in place.
int pageX(int leftTwips, int areaWidth)
{
    return qRound(double(leftTwips - SlideIn::kEnd) * areaWidth / double(SlideIn::kStart - SlideIn::kEnd));
}

} // namespace

MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_area(new PageArea)
    , m_clock(new QTimer(this))
    , m_previews(std::make_unique<reports::Previews>(context, this))
{
    setObjectName(QStringLiteral("face"));
    setWindowTitle(QStringLiteral("Qalvor"));
    resize(twips(15240), twips(10095)); // when not maximised
    setCentralWidget(m_area);
    connect(m_area, &PageArea::resized, this, &MainWindow::placeChildren);

    buildToolBar();
    buildStatusBar();
    connect(&context.session(), &Session::panelChanged, this, &MainWindow::showPanel);
    navigation::loadMainWindowState(context);
    showClock();
    connect(m_clock, &QTimer::timeout, this, &MainWindow::showClock);
    startScaled(m_clock, context, kClockMs);
}

MainWindow::~MainWindow()
{
    // Pages and panels go before the window's members they might still reach.
    closePages();
    delete m_banner;
}

LoginPanel *MainWindow::loginPanel() const
{
    return m_login;
}

DenialBanner *MainWindow::banner() const
{
    return m_banner;
}

void MainWindow::buildToolBar()
{
    auto *bar = new QToolBar;
    bar->setObjectName(QStringLiteral("tbToolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setOrientation(Qt::Vertical);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(kLargestIcon, kLargestIcon));
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setStyleSheet(QStringLiteral(
        "QToolBar#tbToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2e6b3f, stop:1 #1f4d2c);"
        "  border: none; padding: 2px 2px; spacing: 0px; }"
        "QToolBar#tbToolBar QToolButton { color: #ffffff; background: transparent; border: none; border-radius: 6px;"
        "  padding: 0px 2px; margin: 0px; min-width: 70px; font-size: 8pt; font-weight: bold; }"
        "QToolBar#tbToolBar QToolButton:hover { background-color: rgba(255, 255, 255, 0.16); }"
        "QToolBar#tbToolBar QToolButton:pressed { background-color: rgba(0, 0, 0, 0.25); }"
        "QToolBar#tbToolBar QToolButton:focus { border: 2px solid #ffffff; }"));
    for (const navigation::ToolbarButton &button : navigation::toolbarButtons()) {
        QAction *action = bar->addAction(toolbarIcon(button.key), button.caption);
        action->setObjectName(button.key);
        action->setToolTip(button.toolTip);
        connect(action, &QAction::triggered, this, [this, key = button.key] { clickKey(key); });
        QWidget *widget = bar->widgetForAction(action);
        // Tab reaches every key, so that each page opens from the keyboard too; a click leaves the
        // focus where it was.
        widget->setFocusPolicy(Qt::TabFocus);
        // A button without a tool tip shows none, not its caption.
        if (button.toolTip.isEmpty())
            widget->installEventFilter(this);
    }
    addToolBar(Qt::RightToolBarArea, bar);
    m_toolBar = bar;
    bar->installEventFilter(this);
}

void MainWindow::fitToolBar()
{
    const QList<QAction *> keys = m_toolBar->actions();
    if (keys.isEmpty())
        return;
    // The style sheet's 2-pixel padding above and below.
    const int room = m_toolBar->contentsRect().height() - 4;
    const int keyHeight = qBound(kSmallestKey, room / int(keys.size()), kLargestKey);
    // The caption's line stays; the picture shrinks.
    const int icon = qBound(14, keyHeight - kLargestKey + kLargestIcon, kLargestIcon);
    m_toolBar->setIconSize(QSize(icon, icon));
    for (QAction *key : keys) {
        if (QWidget *button = m_toolBar->widgetForAction(key))
            button->setFixedHeight(keyHeight);
    }
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("SBB1"));
    bar->setSizeGripEnabled(false);
    bar->setStyleSheet(QStringLiteral(
        "QStatusBar#SBB1 { background-color: #1f4d2c; }"
        "QStatusBar#SBB1::item { border: none; }"
        "QStatusBar#SBB1 QLabel { color: #ffffff; padding: 3px 8px; border-left: 1px solid rgba(255,255,255,0.25); }"
        "QStatusBar#SBB1 QLabel[caption=\"true\"] { color: #bfe3c8; font-weight: bold; border-left: none; }"));
    for (const ShownPanel &shown : kShownPanels) {
        if (shown.number == 0) {
            bar->addWidget(new QWidget, shown.stretch);
            continue;
        }
        auto *label = new QLabel;
        label->setObjectName(QStringLiteral("panel%1").arg(shown.number));
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(shown.minimumWidth);
        label->setProperty("caption", shown.number == Session::UserCaption || shown.number == Session::InstitutionCaption);
        bar->addWidget(label, shown.stretch);
        m_panels.insert(shown.number, label);
    }
    for (int n = 1; n <= Session::kPanelCount; ++n)
        showPanel(n, m_context.session().panel(n));
}

void MainWindow::showPanel(int number, const QString &text)
{
    QLabel *label = m_panels.value(number);
    if (!label)
        return;
    label->setText(number == Session::Year && !text.isEmpty() ? leftToRight(text) : text);
}

void MainWindow::showClock()
{
    m_context.session().setPanel(Session::Clock, clockText(m_context.now()));
}

void MainWindow::clickKey(const QString &key)
{
    closePages();
    const navigation::Decision decision = navigation::decide(key, m_context.session());
    switch (decision.action) {
    case navigation::Action::ShowLogin:
        showLogin();
        break;
    case navigation::Action::OpenPage:
        openPage(decision.page);
        break;
    case navigation::Action::Deny:
        refuse();
        break;
    case navigation::Action::AskLogOut:
        askLogOut();
        break;
    case navigation::Action::Nothing:
        break;
    }
}

void MainWindow::closePages()
{
    m_context.session().setPanel(Session::CashBalance, QString());
    delete m_login;
    // The page's own timers (slide-in, success popups) are its children and stop with it.
    delete m_page;
    m_slide.reset();
    m_pageName.clear();
}

void MainWindow::openPage(const QString &name)
{
    // Taken before the page is built, since a page may take the focus as its tabs are set up.
    m_focusBeforePage = QApplication::focusWidget();
    QWidget *page = createPage(name, m_context, m_area);
    m_page = page;
    m_pageName = name;
    m_slide.emplace();
    placePage();
    page->show();
    page->raise();
    focusFirstBox(page);
    auto *timer = new QTimer(page);
    m_slideTimer = timer;
    connect(timer, &QTimer::timeout, this, &MainWindow::slideStep);
    startScaled(timer, m_context, SlideIn::kStepMs);
}

void MainWindow::slideStep()
{
    if (!m_slide || !m_page)
        return;
    const bool ended = m_slide->step();
    placePage();
    if (!ended)
        return;
    if (m_slideTimer)
        m_slideTimer->stop();
    m_slide.reset();
    if (!navigation::needsStartDate(m_pageName) || navigation::startDateSet(m_context))
        return;
    m_context.prompter().error(navigation::startDateMessage());
    // This runs inside the signal of a timer the page owns: the page goes once the signal is over.
    QWidget *page = m_page;
    m_page = nullptr;
    m_pageName.clear();
    if (page) {
        page->hide();
        page->deleteLater();
    }
    // A key pressed from the keyboard keeps the focus, so the user goes on from where he was.
    if (m_focusBeforePage)
        m_focusBeforePage->setFocus(Qt::OtherFocusReason);
}

void MainWindow::placePage()
{
    if (!m_page)
        return;
    const int x = m_slide ? pageX(m_slide->left(), m_area->width()) : 0;
    m_page->setGeometry(x, 0, m_area->width(), m_area->height());
}

void MainWindow::refuse()
{
    // A banner that has run its course is on its way out: the refusal gets a new one.
    if (!m_banner || m_banner->steps().closed())
        m_banner = new DenialBanner(m_context, m_area);
    m_banner->start();
}

void MainWindow::showLogin()
{
    m_login = new LoginPanel(m_context, m_area);
    placeChildren();
    m_login->show();
    m_login->raise();
}

void MainWindow::askLogOut()
{
    if (m_context.prompter().askYesNo(navigation::logOutQuestion(), Prompter::Icon::Information, Prompter::Answer::No,
                                      Prompter::kMainCaption))
        m_context.session().logOut();
}

void MainWindow::placeChildren()
{
    placePage();
    if (m_login)
        m_login->move((m_area->width() - m_login->width()) / 2, 20);
    if (m_banner && m_banner->isVisible())
        m_banner->place();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The banner is a window of its own: it follows the page area.
    if (m_banner && m_banner->isVisible())
        m_banner->place();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_context.prompter().askYesNo(navigation::closeQuestion(), Prompter::Icon::Information, Prompter::Answer::No,
                                       Prompter::kMainCaption)) {
        event->ignore();
        return;
    }
    event->accept();
    emit endRequested();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_toolBar && event->type() == QEvent::Resize)
        fitToolBar();
    if (event->type() == QEvent::ToolTip)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

} // namespace qalvor::shell
