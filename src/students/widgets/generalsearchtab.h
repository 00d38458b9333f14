#pragma once

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace qalvor {

class AppContext;
class BarcodeLabel;

// The general search of the students page: four boxes and a date, each searching as the user types
// or picks, the students found in a grid, and the one clicked on a card with photograph and barcode.
class GeneralSearchTab : public QWidget {
    Q_OBJECT
public:
    GeneralSearchTab(AppContext &context, QWidget *parent);

private:
    void boxChanged(int index);
    void dateChanged();
    void search();
    void resultClicked(int row);
    void clearResults();
    void clearCard();
    void showCard(const QString &cla, const QString &num);

    AppContext &m_context;
    QLineEdit *m_boxes[4];
    QDateEdit *m_date;
    QTableWidget *m_grid;
    QLabel *m_count;
    QLabel *m_class;
    QLabel *m_number;
    QLabel *m_name;
    QLabel *m_phone;
    QLabel *m_photo;
    BarcodeLabel *m_barcode;
};

} // namespace qalvor
