#pragma once

#include <QList>
#include <QString>

class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace qalvor {

class AppContext;
class BarcodeLabel;

namespace teachers {
enum class FormField;
struct TeacherForm;
} // namespace teachers

// The boxes of a teacher's record, shared by the new-teacher panel and the record panel: name,
// joining date, subject, phone (digits only), address of several lines, and the serial as a barcode
// under its caption.
struct TeacherFormBoxes {
    struct Names {
        const char *name;
        const char *joined;
        const char *subject;
        const char *phone;
        const char *address;
        const char *barcode;
        const char *bar;
    };

    TeacherFormBoxes(const Names &names, const AppContext &context, QWidget *parent);

    // Lays the panel out: the boxes, each caption at the right of its box, with the barcode beside
    // them, then the buttons and the popup's bar. Enter in a box presses the first button.
    void layOut(QWidget *panel, const QList<QPushButton *> &buttons) const;
    teachers::TeacherForm form() const;
    // Puts the trimmed texts back into their boxes.
    void trim() const;
    void focusOn(teachers::FormField field) const;
    void setEditable(bool editable) const;
    void clear() const;

    QLineEdit *name;
    QDateEdit *joined;
    QLineEdit *subject;
    QLineEdit *phone;
    QPlainTextEdit *address;
    BarcodeLabel *barcode;
    QProgressBar *bar;

private:
    QGridLayout *m_layout;
};

} // namespace qalvor
