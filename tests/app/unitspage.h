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
#include <QTimer>

namespace units {

constexpr double kMmPerInch = 25.4;

// False when the page or its choice was not there.
inline bool chooseLength(MainWindow &w, bool inch)
{
    QAction *action = mwtest::act(w, "actionLanguageSettings");
    configuration *dialog = w.configurationDialog();
    if (!action || !dialog)
        return false;
    bool chosen = false;
    QTimer::singleShot(0, dialog, [&] {
        auto *length = dialog->findChild<QComboBox *>(QStringLiteral("comboBox"));
        const int index =
            length ? length->findText(inch ? QStringLiteral("Inch") : QStringLiteral("Millimeter")) : -1;
        if (index >= 0 && length->isVisibleTo(dialog)) {
            length->setCurrentIndex(index);
            chosen = true;
        }
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    action->trigger();
    return chosen;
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
