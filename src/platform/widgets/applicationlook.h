#pragma once

class QApplication;
class QLocale;

namespace qalvor {

// The locale of every widget: Arabic month and day names with Latin digits, whatever the machine's
// language. Numbers are still formatted by our own functions, never by this locale.
QLocale programLocale();

// Right to left, the Arabic font, the Arabic standard buttons, the program's locale and its keyboard rules.
void applyApplicationLook(QApplication &app);

} // namespace qalvor
