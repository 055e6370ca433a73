// The display units chosen as a user chooses them: Settings > Language opens
// the configuration on its Units page, the length unit is picked from its
// list by name, OK. The test then writes its expected values with its own
// 25.4 millimetres to the inch.
#pragma once

#include "app/mainwindow.h"
#include "mainwindowfixture.h"
#include "settings/configuration.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace units {

constexpr double kMmPerInch = 25.4;

// Opens the Units page as Settings > Language does, lets choose set its
// fields, then OK. False when the page or a choice was not there.
inline bool onUnitsPage(MainWindow &w, const std::function<bool(configuration *)> &choose)
{
    QAction *action = mwtest::act(w, "actionLanguageSettings");
    configuration *dialog = w.configurationDialog();
    if (!action || !dialog)
        return false;
    bool chosen = false;
    QTimer::singleShot(0, dialog, [&] {
        chosen = choose(dialog);
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    action->trigger();
    return chosen;
}

// The length unit alone.
inline bool chooseLength(MainWindow &w, bool inch)
{
    return onUnitsPage(w, [inch](configuration *dialog) {
        auto *length = dialog->findChild<QComboBox *>(QStringLiteral("comboBox"));
        const int index =
            length ? length->findText(inch ? QStringLiteral("Inch") : QStringLiteral("Millimeter")) : -1;
        if (index < 0 || !length->isVisibleTo(dialog))
            return false;
        length->setCurrentIndex(index);
        return true;
    });
}

// All three units in one visit of the page: inch or millimetres, Fahrenheit
// or Celsius, Pa or mmHg.
inline bool chooseAll(MainWindow &w, bool inch, bool fahrenheit, bool pascal)
{
    return onUnitsPage(w, [=](configuration *dialog) {
        auto *length = dialog->findChild<QComboBox *>(QStringLiteral("comboBox"));
        auto *pressure = dialog->findChild<QComboBox *>(QStringLiteral("comboBox_3"));
        auto *temperature = dialog->findChild<QRadioButton *>(fahrenheit ? QStringLiteral("fahrenheit")
                                                                         : QStringLiteral("centigrade"));
        const int l =
            length ? length->findText(inch ? QStringLiteral("Inch") : QStringLiteral("Millimeter")) : -1;
        const int p =
            pressure ? pressure->findText(pascal ? QStringLiteral("Pascal") : QStringLiteral("mmHg")) : -1;
        if (l < 0 || p < 0 || !temperature || !temperature->isVisibleTo(dialog))
            return false;
        length->setCurrentIndex(l);
        pressure->setCurrentIndex(p);
        temperature->setChecked(true);
        return true;
    });
}

// A length the tracker gave in millimetres, as the display shows it.
inline float shown(double mm, bool inch)
{
    return inch ? float(mm / kMmPerInch) : float(mm);
}

// The unit's name and the decimals lengths are written with.
inline QString name(bool inch)
{
    return inch ? QStringLiteral("inch") : QStringLiteral("mm");
}
inline int decimals(bool inch)
{
    return inch ? 4 : 3;
}

} // namespace units
