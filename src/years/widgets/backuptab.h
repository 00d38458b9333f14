#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace qalvor {
class AppContext;
}

namespace qalvor::years {

// Tab "النسخ الاحتياطي": the backup of every database into a chosen folder, and the restore of such a
// backup from a chosen folder, each with its numbered instructions and its box for the erased years.
class BackupTab : public QWidget {
    Q_OBJECT
public:
    BackupTab(AppContext &context, QWidget *parent);

private:
    QWidget *makeBackupHalf();
    QWidget *makeRestoreHalf();
    void backUp();
    void chooseSource();
    void restore();

    AppContext &m_context;
    QCheckBox *m_backupErased;
    QCheckBox *m_restoreErased;
    QLineEdit *m_source;
};

} // namespace qalvor::years
