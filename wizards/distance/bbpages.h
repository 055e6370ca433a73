// Small services every page of the birdbath wizard uses: the main window
// behind the parent pointer, the pictures, the chosen SMR sizes and the log.
#pragma once

#include "zem/ZEMDevice.h"

#include <QString>
#include <QStringList>
#include <array>

class CaptureSession;
class MainWindowServices;
class QTextStream;
class QWidget;
class QWizard;
class QWizardPage;

class BbPages {
public:
    BbPages() = delete;

    // SMR size indices; the measuring order is the index order.
    enum Size { OneHalf = 0, Half = 1, SevenEight = 2 };

    // Logo, banner and the given watermark.
    static void decorate(QWizardPage *page, const QString &watermark);
    static void setWatermark(QWizardPage *page, const QString &watermark);
    // "(1.5\")", "(0.5\")", "(7/8\")" by size index.
    static QStringList sizeNames();
    // The wizard fields "smrOneHalf", "smrHalf", "smrSevenEight" by size index.
    static std::array<bool, 3> chosenSizes(const QWizard *wizard);
    // First set flag in the measuring order; -1 when none.
    static int firstOf(const std::array<bool, 3> &flags);
    // The nest a series is taken at: the first pending size, else the
    // current nest; one out of range gives the first nest.
    static int nestToMeasure(const std::array<bool, 3> &pending, const MainWindowServices *mainWindow);
    // Starts session with the mask and count the birdbath wizard asks for;
    // a refused start is shown to the user. Returns the library's code.
    static int startCapture(const QWizard *wizard, CZEMDevice *device, CaptureSession &session,
                            TCKDATAMASK &mask, int &count);
    // Reads the live data, then triggers a point; a failed reading (the pick
    // would show another moment's values) or a refused trigger is shown to
    // the user. True when the point was triggered.
    static bool trigger(CZEMDevice *device, REALTIME_INFO &live);
    static QTextStream &log();

    // Failures a page's poll tells once per showing; told holds those said.
    enum Told : unsigned { HomeRefused = 1u, FifoFailed = 2u, ReadFailed = 4u };
    // A home refused (not busy: the home of an earlier tick is on its way),
    // a FIFO query or a live reading that failed, told the first time.
    static void tellOnce(QWidget *page, unsigned &told, Told what, CZEMDevice *device, int code);
    // Stops a page's capture as the page goes; a stop the library refused
    // is told (the page is gone, so the message has no parent).
    static void stopCapture(CaptureSession &session);
    // Wait of a page timer in milliseconds, as the clock scales it.
    static int scaledMs(int ms);
};
