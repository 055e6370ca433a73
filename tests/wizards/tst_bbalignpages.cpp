// The birdbath alignment pages, each in a wizard of its own against the
// simulated tracker: Next is offered only while the last pair has passed.
#include "common/progresswait.h"
#include "core/logfile.h"
#include "core/textwidget.h"
#include "platform/manualclock.h"
#include "platform/testservices.h"
#include "tests/common/testmainwindow.h"
#include "wizards/distance/bbtrkaligninsidewzd.h"
#include "wizards/distance/bbtrkalignsbarwzd.h"
#include "wizards/distance/bbtrkalignwzd.h"

#include <QAbstractButton>
#include <QWizard>
#include <QtTest>
#include <memory>

using zemsim::Placement;

class TestBbAlignPages : public QObject {
    Q_OBJECT

private slots:
    void nextOnlyAfterAPassedPair_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QStringList>("passing");
        QTest::newRow("outside") << 2 << "outside" << QStringList{"T1", "far"} << QStringList{"T1", "T2"};
        QTest::newRow("inside") << 5 << "inside" << QStringList{"T1", "T1"} << QStringList{"T1", "T2"};
        QTest::newRow("scale bar") << 9 << "scaleBar" << QStringList{"bar1", "bar1"}
                                   << QStringList{"bar1", "bar2"};
    }
    void nextOnlyAfterAPassedPair()
    {
        QFETCH(int, page);
        QFETCH(QString, station);
        QFETCH(QStringList, failing);
        QFETCH(QStringList, passing);

        TestServices services;
        services.clock().setScale(10);
        QVERIFY(g_logFile.open("align.log"));
        TestTracker tracker;
        tracker.control().applyPlacement(Placement::station(station.toStdString()));
        TestMainWindow window(tracker);
        QVERIFY(window.homeWithSmrIn(0));

        QWizard wizard;
        // Page id 2 builds the outside alignment page, 5 the inside one, and any other id the
        // scale-bar page, so the data rows must use one of these ids.
        QWizardPage *align = page == 2   ? static_cast<QWizardPage *>(new bbtrkalignwzd(&window))
                             : page == 5 ? static_cast<QWizardPage *>(new bbtrkaligninsidewzd(&window))
                                         : static_cast<QWizardPage *>(new bbtrkalignsbarwzd(&window));
        wizard.setPage(page, align);
        // A plain page at the next id gives Next somewhere to go, so the test can check that Next
        // moved to page + 1.
        wizard.setPage(page + 1, new QWizardPage);
        wizard.setStartId(page);
        wizard.show();
        QAbstractButton *next = wizard.button(QWizard::NextButton);
        QCOMPARE(wizard.currentId(), page);

        // The page's poll has read the tracker since the SMR was carried.
        const auto carryAndPick = [&](const QString &target) {
            tracker.control().applyPlacement(Placement::atTarget(target.toStdString()));
            // Takes the sequence number of the newest journal entry, so only tracker reads made
            // after this placement are counted.
            const size_t mark = tracker.control().journal().back().seq;
            QVERIFY(progress::waitFor(
                [&] {
                    // Counts getRTData calls logged after the mark and waits up to 5000 ms until
                    // there are at least two.
                    int reads = 0;
                    for (const auto &e : tracker.control().journal())
                        reads += e.seq > mark && e.name == "getRTData";
                    return reads >= 2;
                },
                5000));
            // The target is picked only after those reads, so the page has data from the new
            // position.
            wizard.button(QWizard::CustomButton1)->click();
        };
        const auto pair = [&](const QStringList &targets) {
            // Waits for the tracker to lock before each pair, since both the failing and passing
            // pairs start this way.
            QVERIFY(tracker.waitForLock());
            carryAndPick(targets[0]);
            carryAndPick(targets[1]);
        };

        QVERIFY(!next->isEnabled());
        pair(failing);
        // Checks the page's isComplete directly as well as the button, so a failed pair is caught
        // even if the button state lags.
        QVERIFY(!align->isComplete());
        QVERIFY(!next->isEnabled());
        pair(passing);
        // QTRY_VERIFY polls until its timeout, because Next may be enabled only after the page
        // processes the passing pair.
        QTRY_VERIFY(next->isEnabled());
        // The trk1Val text widget must read "Done" once a pair has passed.
        QCOMPARE(align->findChild<TextWidget *>("trk1Val")->text, QString("Done"));
        next->click();
        QCOMPARE(wizard.currentId(), page + 1);

        // Back on the page a new pair is needed.
        wizard.back();
        QCOMPARE(wizard.currentId(), page);
        QVERIFY(!next->isEnabled());
        g_logFile.close();
    }
};

QTEST_MAIN(TestBbAlignPages)
#include "tst_bbalignpages.moc"
