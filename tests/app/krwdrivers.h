// Drives the service dialogs of the KRW menu (utility mode) as a user does:
// the menu entry, the dialog's widgets by name, and waits for the diagnostic
// records the tracker delivers. None asserts on time.
#pragma once

#include "common/progresswait.h"
#include "proceduredrivers.h"

#include "settings/configuration.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace krw {

// Puts the program in utility mode, so the KRW menu shows.
inline void utilityMode(TestServices &services)
{
    services.registry().createKey(RegistryStore::LocalMachine,
                                  QStringLiteral("Software\\Quornell\\ZEMUtilityKey"));
}

template <typename T> T *in(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

inline void click(QWidget *dialog, const char *name)
{
    QTest::mouseClick(in<QAbstractButton>(dialog, name), Qt::LeftButton);
}

// The KRW menu's entry, or null when the menu does not show it.
inline QAction *entry(MainWindow &w, const char *action)
{
    QAction *a = mwtest::act(w, action);
    auto *menu = mwtest::child<QMenu>(w, "menuKRW");
    if (!a || !menu || !menu->menuAction()->isVisible() || !menu->actions().contains(a))
        return nullptr;
    return a;
}

// Opens the modal dialog T from its KRW entry and runs drive inside it;
// false when the entry is not there, the dialog never showed or outlived
// its run.
template <typename T> bool runModal(MainWindow &w, const char *action, std::function<void(T *)> drive)
{
    QAction *a = entry(w, action);
    if (!a)
        return false;
    drive::WhenShown<T> when(w, std::move(drive));
    a->trigger();
    return when.ran() && !w.findChild<T *>();
}

// Data rows: the deterministic tracker, and the default one (real-time
// profile, noise, the demo operator) with time scaled 100 times.
inline void trackerProfiles()
{
    QTest::addColumn<bool>("deterministic");
    QTest::addColumn<double>("scale");
    QTest::newRow("deterministic") << true << 10.0;
    QTest::newRow("default tracker, real time x100") << false << 100.0;
}

// Inch, °F and Pa (else mm, °C and mmHg) chosen on the Units page of the
// configuration (Settings > Language) and OK clicked, as a user does.
inline void chooseUnits(MainWindow &w, bool imperial)
{
    configuration *dialog = w.configurationDialog();
    QTimer::singleShot(0, dialog, [dialog, imperial] {
        dialog->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(imperial ? 1 : 0);
        dialog
            ->findChild<QRadioButton *>(imperial ? QStringLiteral("fahrenheit")
                                                 : QStringLiteral("centigrade"))
            ->setChecked(true);
        dialog->findChild<QComboBox *>(QStringLiteral("comboBox_3"))->setCurrentIndex(imperial ? 1 : 0);
        click(dialog, "okButton");
    });
    w.openLanguageSettingsPage();
}

// Waits until the tracker has delivered n more diagnostic records.
inline bool waitReads(MainWindow &w, int n)
{
    const zemsim::Control c = mwtest::sim(w);
    const int target = c.diagnostics().reads + n;
    return progress::waitWhileProgressing([&] { return c.diagnostics().reads >= target; },
                                          [&] { return c.diagnostics().reads; });
}

} // namespace krw
