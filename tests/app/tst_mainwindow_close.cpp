// Closing the main window with a kept dialog open: each dialog goes before
// the tracker's device (some switch the device's diagnostics off as they
// go), whether the close is confirmed while connected or happens at once
// after a disconnect. In scripts/test --sanitize a call on the deleted
// device stops the test by itself; here, the order is checked.
#include "common/progresswait.h"
#include "core/capturedata.h"
#include "mainwindowfixture.h"
#include "settings/homemanager.h"
#include "settings/qjogdlg.h"
#include "tuning/laseraligndlg.h"
#include "wizards/diagnostics/diagnosiswnd.h"
#include "wizards/diagnostics/dynamicdatadlg.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/alcwizard.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace mwtest;

namespace {
const QString kCloseQuestion = QStringLiteral("You are about to close Quenvalis-4. Is it Ok?");

enum Kept { Diagnosis, HomeManager, AdmVerification, AdmCalibration, Jog, LaserAlignment, DynamicData };

// The menu entry a user opens the dialog with, and its class.
struct Opening {
    const char *entry;
    const char *className;
};

Opening openingOf(Kept kept)
{
    switch (kept) {
    case Diagnosis:
        return {"action_Diagnosis", DiagnosisWnd::staticMetaObject.className()};
    case HomeManager:
        return {"actionHome_Manager", homeManager::staticMetaObject.className()};
    case AdmVerification:
        return {"actionADM_Verify", AdmVrfWzd::staticMetaObject.className()};
    case AdmCalibration:
        return {"action_ADMLinear", ALCWizard::staticMetaObject.className()};
    case Jog:
        return {"action_Jog", QJogDlg::staticMetaObject.className()};
    case LaserAlignment:
        return {"actionLaseralign", laseraligndlg::staticMetaObject.className()};
    case DynamicData:
        return {"actionDynamic_Data", dynamicDataDlg::staticMetaObject.className()};
    }
    return {};
}

QWidget *findKept(MainWindow &window, const char *className)
{
    for (QWidget *w : window.findChildren<QWidget *>())
        if (w->isWindow() && w->inherits(className))
            return w;
    return nullptr;
}
} // namespace
Q_DECLARE_METATYPE(Kept)

class TestMainWindowClose : public QObject, public WindowRig {
    Q_OBJECT

private slots:
    void init() { openServices(); }
    void cleanup() { closeAll(); }
    void keptDialogsGoBeforeTheDevice_data();
    void keptDialogsGoBeforeTheDevice();
};

void TestMainWindowClose::keptDialogsGoBeforeTheDevice_data()
{
    QTest::addColumn<Kept>("kept");
    QTest::addColumn<bool>("connected");
    // closed: the dialog was closed by the user just before; its deferred
    // deletion has not run when the window goes.
    QTest::addColumn<bool>("closed");
    const struct {
        const char *name;
        Kept kept;
    } dialogs[] = {{"diagnosis window", Diagnosis},
                   {"home manager", HomeManager},
                   {"ADM verification", AdmVerification},
                   {"ADM calibration", AdmCalibration},
                   {"jog dialog", Jog},
                   {"laser alignment", LaserAlignment},
                   {"dynamic data", DynamicData}};
    for (const auto &d : dialogs) {
        QTest::addRow("%s, connected", d.name) << d.kept << true << false;
        QTest::addRow("%s, after a disconnect", d.name) << d.kept << false << false;
    }
    QTest::addRow("dynamic data just closed, connected") << DynamicData << true << true;
}

void TestMainWindowClose::keptDialogsGoBeforeTheDevice()
{
    QFETCH(Kept, kept);
    QFETCH(bool, connected);
    QFETCH(bool, closed);
    // The ADM calibration is the administrator's.
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
    buildWindow();
    window->show();
    QVERIFY(connectAndSettle(*window));

    const Opening opening = openingOf(kept);
    if (kept == Jog) {
        // Modal: opened, closed by its button and kept.
        QTimer::singleShot(0, window, [this, opening] {
            if (QWidget *jog = findKept(*window, opening.className))
                jog->findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
        });
    }
    act(*window, opening.entry)->trigger();
    // The ADM calibration homes the tracker first.
    QVERIFY(progress::waitFor([&] { return findKept(*window, opening.className) != nullptr; }, 10000));
    QPointer<QWidget> dialog = findKept(*window, opening.className);
    QVERIFY(dialog->isVisible() || kept == Jog);
    if (kept == DynamicData)
        QVERIFY(sim(*window).diagnostics().diagnostic);
    if (closed)
        QVERIFY(dialog->close());

    bool deviceThere = false;
    connect(dialog, &QObject::destroyed, this, [&] { deviceThere = g_captureData.device != nullptr; });
    if (!connected)
        QCOMPARE(window->connectDisconnect(), 0);
    services->prompts().clear();
    QVERIFY(window->close());
    QCOMPARE(services->prompts().messageTexts(), connected ? QStringList{kCloseQuestion} : QStringList());
    closeWindow();
    QVERIFY(dialog.isNull());
    QVERIFY(deviceThere);
}

QTEST_MAIN(TestMainWindowClose)
#include "tst_mainwindow_close.moc"
