#pragma once

#include <QList>
#include <QString>

#include <optional>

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
class Prompter;

namespace teachers {
struct TeacherForm;
}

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
    // The boxes trimmed and checked: the form, or none when a check refused it (the office was told
    // and the focus is on the box to mend).
    std::optional<teachers::TeacherForm> checkedForm(Prompter &prompter) const;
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
