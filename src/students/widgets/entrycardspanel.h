#pragma once

#include "students/entrycards.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QTableWidget;

namespace qalvor {

class AppContext;
class PrintWait;

namespace students {
struct StudentsPageState;
}

// The entry-card page of the class tab: the class's students, the chosen one with his photograph,
// the list of ten students for a sheet of entry cards and its printing.
class EntryCardsPanel : public QWidget {
    Q_OBJECT
public:
    // `printBar` is the bar of the page's print wait.
    EntryCardsPanel(AppContext &context, students::StudentsPageState &state, QProgressBar *printBar, QWidget *parent);

    // A class is chosen: its students are listed, nobody is chosen, the card list starts empty.
    void showClass(const QString &cla);
    // The class tab is entered again: nobody chosen, the card list empty.
    void reset();

private:
    void studentClicked(int row);
    void add();
    void print();
    void clearList();
    void showList();
    void showChosen();

    AppContext &m_context;
    students::StudentsPageState &m_state;
    QString m_class;
    std::optional<students::cards::CardStudent> m_chosen;
    students::cards::CardList m_list;
    // The photographs of the sheet last written, in the order of its places.
    QList<QByteArray> m_sheetPictures;
    QTableWidget *m_students;
    QLabel *m_photo;
    QLabel *m_number;
    QLabel *m_name;
    QLabel *m_serial;
    QCheckBox *m_autoAdd;
    QTableWidget *m_cards;
    PrintWait *m_wait;
};

} // namespace qalvor
