// Commands on the tracker's accessories (probe, six-degree sensor, wireless
// accessory): each hands one request to the device library and shows its
// error, if any. Also the coordinate switch of the central display.
#pragma once

#include <QCoreApplication>

class MainWindow;

class AccessoryCommands {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    explicit AccessoryCommands(MainWindow &window);

    void ZirpaGlobal();
    void ZirpaOffset();
    void SixDAngles();
    void WirelessMorvel_Strength();
    void openZirpaCalib();
    void startZirpaSingle();
    void stopZirpaSingle();
    void startProbeScanning();
    void accSearch();
    void triggerCommand();
    void switchCoordinates();

private:
    // Shows the library's message for a code other than 0.
    void showError(int result);

    MainWindow &w;
};
