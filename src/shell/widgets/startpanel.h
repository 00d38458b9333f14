#pragma once

#include <QString>
#include <QWidget>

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

    // The record count, run once 500 ms after the load.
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
};

} // namespace qalvor::shell
