/*
 * Checks how a help topic's number maps to its video in the data folder, and how the page lists
 * the topics and plays the one clicked. Topics count from 1 while list rows count from 0, so row
 * 12 is topic 13 and plays 13.AVI. Each test builds its own folder and context, and reads the
 * messages shown to the user back from that context's prompter.
 */
#include "core/displaytext.h"
#include "shell/helptopics.h"
#include "shell/widgets/helppage.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QListWidget>
#include <QMediaPlayer>
#include <QTabWidget>
#include <QTest>

using namespace qalvor;
using namespace qalvor::shell;
using qalvor::test::prompterOf;
using qalvor::test::TestFolder;

class HelpPageTest : public QObject {
    Q_OBJECT
private slots:
    void topicFiles_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("file");
        QTest::newRow("first") << 1 << "1.AVI";
        QTest::newRow("thirteenth") << 13 << "13.AVI";
        QTest::newRow("last") << 30 << "30.AVI";
    }
    void topicFiles()
    {
        QFETCH(int, topic);
        QFETCH(QString, file);
        const TestFolder folder;
        const auto context = folder.context();
        QCOMPARE(helpVideoPath(*context, topic), folder.file(file));
    }

    void opensOnInformationWithTheTopicsListed()
    {
        const TestFolder folder;
        const auto context = folder.context();
        HelpPage page(*context, nullptr);
        QCOMPARE(page.objectName(), QStringLiteral("contact"));
        auto *tabs = page.findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), QStringLiteral("معلومات عن البرنامج"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("كيفية استعمال البرنامج"));
        auto *list = page.findChild<QListWidget *>(QStringLiteral("List2"));
        QCOMPARE(list->count(), 30);
        QCOMPARE(list->item(0)->text(), QStringLiteral("كيفية إضافة بيانات المؤسسة"));
        QCOMPARE(list->item(12)->text(), QStringLiteral("كيفية إضافة سجل حضور أساتذة س ش"));
        QCOMPARE(list->item(29)->text(), QStringLiteral("كيفية فتح سنة دراسية جديدة"));
        // Nothing is chosen and the player has no source yet, so opening the page must not start a
        // video by itself.
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(page.player()->source().isEmpty());
    }

    void clickPlaysTheTopicsFile()
    {
        const TestFolder folder;
        // Four bytes are enough, because the test looks at the player's source and not at whether
        // the video decodes. The file must exist before the click, since a missing one leaves the
        // source empty.
        QFile video(folder.file("13.AVI"));
        QVERIFY(video.open(QIODevice::WriteOnly));
        video.write("RIFF");
        video.close();
        const auto context = folder.context();
        HelpPage page(*context, nullptr);
        page.resize(1000, 700);
        page.show();
        auto *tabs = page.findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        tabs->setCurrentIndex(1);
        auto *list = page.findChild<QListWidget *>(QStringLiteral("List2"));
        // The rectangle is taken after the page is shown and the tab switched, so that the click
        // falls where the row is finally laid out.
        const QRect row = list->visualItemRect(list->item(12));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(page.player()->source(), QUrl::fromLocalFile(folder.file("13.AVI")));

        // A topic whose file is missing plays nothing and names the file the data folder lacks.
        QVERIFY(prompterOf(*context).shown.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        // The click before left 13.AVI as the source, so an empty one here shows that the old
        // video is dropped.
        QVERIFY(page.player()->source().isEmpty());
        QCOMPARE(prompterOf(*context).texts(), QStringList{missingVideoMessage(*context, 1)});
        QVERIFY(prompterOf(*context).last().text.contains(QStringLiteral("1.AVI")));
        QVERIFY(prompterOf(*context).last().text.contains(leftToRightPath(folder.path())));
    }
};

QALVOR_TEST(HelpPageTest)
#include "helppage_test.moc"
