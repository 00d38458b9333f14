#pragma once

#include <QString>

class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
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
    };

    TeacherFormBoxes(const Names &names, const AppContext &context, QWidget *parent);

    // The boxes laid out, each caption at the right of its box, the barcode beside them.
    QGridLayout *layout() const { return m_layout; }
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

private:
    QGridLayout *m_layout;
};

} // namespace qalvor
