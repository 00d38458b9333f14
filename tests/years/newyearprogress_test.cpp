/*
 * Calls the progress window's callback directly, with no year being opened, and inspects the
 * dialog it puts up. The helper looks for that dialog by object name among the application's
 * top-level widgets and returns null when none is visible. The test depends on the order of calls:
 * nothing shows before the first phase, each phase updates the dialog, and Finished takes it away.
 */
#include "support/testregistry.h"
#include "years/newyeartexts.h"
#include "years/widgets/newyearprogress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

using namespace qalvor;
using namespace qalvor::years;

namespace {

QProgressDialog *progressWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // A dialog that exists but is hidden counts as absent, so the checks hold whether the
        // window is hidden or destroyed.
        if (widget->objectName() == QLatin1String("newYearProgress") && widget->isVisible())
            return qobject_cast<QProgressDialog *>(widget);
    }
    return nullptr;
}

} // namespace

class NewYearProgressTest : public QObject {
    Q_OBJECT
private slots:
    // Each phase is named as it begins, in a modal right-to-left window that nothing cancels; the
    // window goes before the outcome is told.
    void namesEachPhase()
    {
        QWidget host;
        host.resize(1366, 768);
        host.show();
        NewYearProgressWindow window(&host);
        const NewYearProgress progress = window.callback();
        QVERIFY(!progressWindow());
        using namespace newyeartexts;
        const std::pair<NewYearPhase, QString> phases[] = {{NewYearPhase::Balances, kPhaseBalances},
                                                           {NewYearPhase::Building, kPhaseBuilding},
                                                           {NewYearPhase::Booking, kPhaseBooking},
                                                           {NewYearPhase::Archiving, kPhaseArchiving},
                                                           {NewYearPhase::Listing, kPhaseListing}};
        for (const auto &[phase, text] : phases) {
            progress(phase);
            // The dialog must be there as soon as the callback returns; a QProgressDialog left to
            // its defaults would wait some seconds before showing.
            QProgressDialog *dialog = progressWindow();
            QVERIFY(dialog);
            QCOMPARE(dialog->labelText(), text);
            QVERIFY(dialog->isModal());
            QCOMPARE(dialog->layoutDirection(), Qt::RightToLeft);
            // A QProgressDialog comes with a cancel button unless it is taken out, so finding no
            // button shows that it was.
            QVERIFY(dialog->findChildren<QPushButton *>().isEmpty());
            QCOMPARE(dialog->value(), int(phase));
            // The phases' own numbers are the bar's scale, so Finished must stay the largest of
            // them: a progress bar takes no value beyond its maximum.
            QCOMPARE(dialog->maximum(), int(NewYearPhase::Finished));
            if (phase == NewYearPhase::Building && qEnvironmentVariableIsSet("QALVOR_SHOTS"))
                dialog->grab().save(qEnvironmentVariable("QALVOR_SHOTS") + "/newyearprogress.png");
        }
        progress(NewYearPhase::Finished);
        QVERIFY(!progressWindow());
    }
};

QALVOR_TEST(NewYearProgressTest)
#include "newyearprogress_test.moc"
