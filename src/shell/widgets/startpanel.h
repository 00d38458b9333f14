#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qalvor {
class AppContext;
} // namespace qalvor

namespace qalvor::shell {

// The start panel "start": the tip of the day, the working year with its record count, and the way
// into the main window.
class StartPanel : public QWidget {
    Q_OBJECT
public:
    explicit StartPanel(AppContext &context, QWidget *parent = nullptr);
    ~StartPanel() override;

    // The record count, shown once 500 ms after the load. The rows are counted from the load on, away
    // from the window's thread, so the panel never freezes; the count shows when both are done. Called
    // directly, it shows the count at once, waiting for the rows still being counted.
    void countRecords();
    // The enter button.
    void enter();
    // One step of the progress run that follows the enter button.
    void progressStep();

signals:
    // The enter button reaches the main window's status bar: the window must exist from here on.
    void mainWindowNeeded();
    // The progress run is over: the main window shows and this panel closes.
    void entered();
    // The exit button.
    void exitRequested();

private:
    struct BackgroundCount;
    void startCounting(const QString &year);
    void countDue();
    void countArrived();
    void showTips();
    QWidget *makeTipBox();
    QWidget *makeRecordLine();
    void refuse(const QString &problem);

    AppContext &m_context;
    QString m_problem;
    QLabel *m_tip;
    QLabel *m_year;
    QLabel *m_number;
    QLabel *m_noun;
    QComboBox *m_years;
    QPushButton *m_enter;
    QPushButton *m_exit;
    QProgressBar *m_progress;
    QTimer *m_countTimer;
    QTimer *m_progressTimer;
    std::unique_ptr<BackgroundCount> m_count;
    bool m_countDue = false;
};

} // namespace qalvor::shell
