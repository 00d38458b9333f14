#pragma once

#include <QWidget>

class QAudioOutput;
class QListWidget;
class QMediaPlayer;

namespace qalvor {
class AppContext;
} // namespace qalvor

namespace qalvor::shell {

// The help page "contact": what the program does, and the 30 video lessons played from
// "<n>.AVI" of the data folder.
class HelpPage : public QWidget {
    Q_OBJECT
public:
    HelpPage(AppContext &context, QWidget *parent);
    ~HelpPage() override;

    // Plays topic n (counted from 1); a missing file plays nothing and says nothing.
    void playTopic(int topic);
    QMediaPlayer *player() const { return m_player; }

private:
    QWidget *makeInformationTab();
    QWidget *makeLessonsTab();
    QWidget *makePlayerControls();

    AppContext &m_context;
    QListWidget *m_topics = nullptr;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
};

} // namespace qalvor::shell
