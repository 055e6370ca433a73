// A tracker that goes away while a procedure measures: the user is told
// once, by the procedure, that the tracker is not connected.
#include "core/capturedata.h"
#include "mainwindowfixture.h"
#include "proceduredrivers.h"
#include "tests/common/progresswait.h"
#include "windowwaits.h"
#include "wizards/distance/admvfrintro.h"
#include "wizards/distance/admvrfproc.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/smrcheckbb.h"
#include "wizards/distance/smrcheckinputinfo.h"
#include "wizards/distance/smrcheckwzd.h"

#include <QAbstractButton>
#include <QDir>
#include <QRadioButton>
#include <QTextEdit>

using namespace mwtest;
using zemsim::Placement;

namespace {
// The library's text for ZS_NOT_CONNECTED.
const QString kNotConnected = QStringLiteral("The tracker is not connected.");

int guiCalls(const zemsim::Control &control, const std::string &name, uint64_t mark)
{
    int n = 0;
    for (const auto &e : control.journal())
        n += e.seq > mark && e.thread == "GUI" && sameCall(e.name, name);
    return n;
}

bool waitFor(const std::function<bool()> &done)
{
    return progress::waitFor(done, progress::kStallMs);
}

bool locked(CZEMDevice *device)
{
    REALTIME_INFO rt;
    rt.clear();
    device->getRTData(rt);
    return rt.operationMode == ModeTrack && !rt.distanceError && !rt.pathError;
}
} // namespace

class TestProcedureDisconnect : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init()
    {
        openServices();
        services->clock().setScale(10);
        services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
    }
    void cleanup() { closeAll(); }
    void trackerGoneWhileAdmVerificationMeasures_data();
    void trackerGoneWhileAdmVerificationMeasures();
    void trackerGoneWhileSmrCheckMeasures();
};

// The ADM verification, opened from its menu entry, has taken a point on
// the rail, or has one picked that has not come in, when the tracker goes
// away: its next readings and its points both fail for that one cause, and
// one box says so. Each Pick after that says why it takes no point.
void TestProcedureDisconnect::trackerGoneWhileAdmVerificationMeasures_data()
{
    QTest::addColumn<bool>("pending");
    QTest::newRow("point in") << false;
    QTest::newRow("point picked, not in") << true;
}

void TestProcedureDisconnect::trackerGoneWhileAdmVerificationMeasures()
{
    QFETCH(bool, pending);
    buildWindow([](zemsim::Control &c) {
        c.applyPlacement(Placement::station("rail"));
        c.applyPlacement(Placement::inNest(0));
    });
    MainWindow &w = *window;
    QVERIFY(connectAndSettle(w));
    zemsim::Control control = sim(w);
    QVERIFY(waitFor([&] { return locked(w.device); }));
    act(w, "actionADM_Verification")->trigger();
    auto *wz = qobject_cast<AdmVrfWzd *>(w.admVerifyWizard);
    QVERIFY(wz && wz->isVisible());
    QVERIFY(waitFor([&] { return !w.homingInProgress; }));
    QVERIFY(waitFor([&] { return locked(w.device); }));
    wz->introPage->findChild<QRadioButton *>(QStringLiteral("manualPick"))->setChecked(true);
    wz->next();
    QCOMPARE(wz->currentId(), 1);
    AdmVrfProc *page = wz->manualPage;
    QAbstractButton *pick = wz->button(QWizard::CustomButton2);
    control.applyPlacement(Placement::atTarget("rail2000"));
    pick->click();
    if (pending)
        QVERIFY(page->pickPending);
    else
        QVERIFY(waitFor([&] { return page->lastCollected == 1; }));
    QVERIFY(warnings(*services).isEmpty());

    const uint64_t gone = journalMark(control);
    QCOMPARE(w.device->DisConnect(), 0);
    // The page goes on reading after its box; five more readings.
    QVERIFY(waitFor([&] { return !warnings(*services).isEmpty(); }));
    const uint64_t told = journalMark(control);
    QVERIFY(waitFor([&] { return guiCalls(control, "GetRTData", told) >= 5; }));
    const QStringList shown = warnings(*services);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(kNotConnected), qPrintable(shown.first()));
    QCOMPARE(guiCalls(control, "DisplayZEMErrorMessage", gone), 0);
    QVERIFY(!page->pickPending);
    QCOMPARE(page->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(page->watermark, QStringLiteral(":/rsc/image/watermark2.PNG"));

    const int sounds = services->sound().procedureFiles().count(QStringLiteral("ZEM_Sound/Triggered.wav"));
    for (int press = 1; press <= 2; ++press) {
        QVERIFY(pick->isVisible() && pick->isEnabled());
        pick->click();
        const QStringList now = warnings(*services);
        QCOMPARE(now.size(), 1 + press);
        QVERIFY2(now.last().contains(kNotConnected) &&
                     now.last().endsWith(QStringLiteral("No point was taken.")),
                 qPrintable(now.last()));
    }
    QVERIFY(!page->pickPending);
    QCOMPARE(page->lastCollected, pending ? 0 : 1);
    QCOMPARE(services->sound().procedureFiles().count(QStringLiteral("ZEM_Sound/Triggered.wav")), sounds);
    QVERIFY(wz->isVisible());
    if (!qEnvironmentVariableIsEmpty("QV_GRAB_DIR"))
        wz->grab().save(QDir(qEnvironmentVariable("QV_GRAB_DIR"))
                            .filePath(QStringLiteral("adm-pick-tracker-gone-%1.png").arg(pending ? 1 : 0)));
    const QStringList all = warnings(*services);
    wz->reject();
    QVERIFY(!wz->isVisible());
    QCOMPARE(warnings(*services), all);
}

// The SMR check, opened from its launcher, is on its birdbath page when
// the tracker goes away: its readings and its capture both fail for that
// one cause, and one box says so.
void TestProcedureDisconnect::trackerGoneWhileSmrCheckMeasures()
{
    buildWindow([](zemsim::Control &c) { c.placeSmrInNest(0); });
    MainWindow &w = *window;
    QVERIFY(connectAndSettle(w));
    zemsim::Control control = sim(w);
    QVERIFY(waitFor([&] { return locked(w.device); }));
    QString failure;
    std::vector<int> whileOpen;
    drive::WhenShown<SMRCheckWzd> driver(w, [&](SMRCheckWzd *wz) {
        wz->inputPage()->inputSMRSerialNo->setPlainText(QStringLiteral("SN-17"));
        wz->inputPage()->radioButton_oneHalfSmr->setChecked(true);
        if (!waitFor([&] { return wz->button(QWizard::NextButton)->isEnabled(); }))
            return void(failure = QStringLiteral("input page not accepted"));
        wz->button(QWizard::NextButton)->click();
        if (wz->currentPage() != wz->birdBathPage() || !waitFor([&] { return locked(w.device); }))
            return void(failure = QStringLiteral("not measuring at the birdbath"));
        QCOMPARE(w.device->DisConnect(), 0);
        if (!waitFor([&] { return !control.displayedCodes().empty(); }))
            return void(failure = QStringLiteral("nothing told"));
        // The page goes on reading after its box.
        const uint64_t told = journalMark(control);
        if (!waitFor([&] { return guiCalls(control, "getRTData", told) >= 20; }))
            return void(failure = QStringLiteral("no more readings"));
        whileOpen = control.displayedCodes();
        wz->reject();
    });
    w.smrCheck();
    QVERIFY(driver.ran());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(whileOpen, std::vector<int>{ZS_NOT_CONNECTED});
    QVERIFY2(warnings(*services).isEmpty(), qPrintable(warnings(*services).join('|')));
}

QTEST_MAIN(TestProcedureDisconnect)
#include "tst_procedure_disconnect.moc"
