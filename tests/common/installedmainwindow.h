// Main window services that do nothing, installed as the program's main
// window (g_captureData.mainWindow) for their lifetime. The stand-ins of the
// tests derive from it and override what they watch.
#pragma once

#include "core/capturedata.h"
#include "core/displayunits.h"
#include "settings/units.h"
#include "tests/common/stubmainwindowservices.h"

#include <QComboBox>
#include <QRadioButton>

class InstalledMainWindow : public StubMainWindowServices {
public:
    InstalledMainWindow() : m_previous(g_captureData.mainWindow) { g_captureData.mainWindow = this; }
    ~InstalledMainWindow() override { g_captureData.mainWindow = m_previous; }
    InstalledMainWindow(const InstalledMainWindow &) = delete;
    InstalledMainWindow &operator=(const InstalledMainWindow &) = delete;

    // The units picked on a Units page as a user picks them, then taken over
    // as the main window takes an accepted configuration: no factor is ever
    // written here, the program's own conversion applies.
    void chooseUnits(bool inch, bool fahrenheit, bool pascal)
    {
        Units page;
        page.setUnitValues(lengthUnit, temperatureUnit, pressureUnit, languageIndex, false);
        auto *length = page.findChild<QComboBox *>(QStringLiteral("comboBox"));
        length->setCurrentIndex(
            length->findText(inch ? QStringLiteral("Inch") : QStringLiteral("Millimeter")));
        auto *pressure = page.findChild<QComboBox *>(QStringLiteral("comboBox_3"));
        pressure->setCurrentIndex(
            pressure->findText(pascal ? QStringLiteral("Pascal") : QStringLiteral("mmHg")));
        page.findChild<QRadioButton *>(fahrenheit ? QStringLiteral("fahrenheit")
                                                  : QStringLiteral("centigrade"))
            ->setChecked(true);
        lengthUnit = page.lengthUnit();
        temperatureUnit = page.temperatureUnit();
        pressureUnit = page.pressureUnit();
        DisplayUnits::applyLengthUnit(*this, lengthUnit);
        DisplayUnits::applyTemperatureUnit(*this, temperatureUnit);
    }

private:
    MainWindowServices *m_previous;
};
