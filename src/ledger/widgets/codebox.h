#pragma once

#include <functional>

class QComboBox;
class QString;
class QWidget;

namespace qalvor::ledger {

// A code box is typed into or chosen from. What is typed stays as typed: the box never completes a
// prefix into a code of its own, and whenever it takes the focus its code is selected, so that the code
// typed next replaces it rather than joining it. Arabic-Indic digits are taken as Latin ones.
void makeCodeBox(QComboBox *box);

// What the box knows of the text typed into it.
struct TypedCode {
    bool named = false;     // the text names a code
    bool moveOn = false;    // and the user may be taken on as soon as it is typed
};

// The focus moves on from a code box to `next` only when the user is done with the code: a code chosen
// from the list, Enter on a text that names a code, or a typed text `judge` lets move on at once
// (never while a longer code may still be typed). Tab goes on as everywhere.
void moveOnFromCodeBox(QComboBox *box, QWidget *next, std::function<TypedCode(const QString &)> judge);

} // namespace qalvor::ledger
