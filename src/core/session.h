#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace qalvor {

// A right, as stored for a user or shown in its status-bar panel, is granted only when it reads exactly
// "1". The users tab and the navigation both decide by this rule.
bool rightGranted(const QString &stored);

// The status bar's 16 panel texts and the start panel's year label: the state that pages share.
// Pages read rights, year and user here, never through widgets.
class Session : public QObject {
    Q_OBJECT
public:
    enum Panel {
        RightAdministration = 1,
        RightPartners = 2,
        RightClasses = 3,
        RightStudents = 4,
        RightTeachers = 5,
        RightCashDesk = 6,
        RightAccounting = 7,
        RightArchives = 8,
        Year = 9,
        YearKind = 10,
        User = 11,
        UserCaption = 12,
        Institution = 13,
        InstitutionCaption = 14,
        Clock = 15,
        CashBalance = 16,
    };
    static constexpr int kPanelCount = 16;

    explicit Session(QObject *parent = nullptr);

    QString panel(int number) const;
    void setPanel(int number, const QString &text);

    // The start panel's year label; it keeps its value after the panel closes.
    QString startYear() const { return m_startYear; }
    void setStartYear(const QString &year) { m_startYear = year; }
    // The label when it is not empty, else panel 9.
    QString workingYear() const;

    bool loggedIn() const { return m_loggedIn; }
    // A logged-in user holding the right of that panel.
    bool granted(Panel right) const { return m_loggedIn && rightGranted(panel(right)); }
    void setLoggedIn(bool on) { m_loggedIn = on; }

    // Panels 1 to 8 and 11 emptied, logged-in flag cleared.
    void logOut();

    // Tells every code picker that the stored operation codes or the picker mode changed.
    void announceCodesChanged() { emit codesChanged(); }

signals:
    void panelChanged(int number, const QString &text);
    void codesChanged();

private:
    std::array<QString, kPanelCount> m_panels;
    QString m_startYear;
    bool m_loggedIn = false;
};

} // namespace qalvor
