// Small services every page of the birdbath wizard uses: the main window
// behind the parent pointer, the pictures, the chosen SMR sizes and the log.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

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

    static MainWindowServices *services(QWidget *mainWindow);
    // Logo, banner and the given watermark.
    static void decorate(QWizardPage *page, const QString &watermark);
    static void setWatermark(QWizardPage *page, const QString &watermark);
    // "(1.5\")", "(0.5\")", "(7/8\")" by size index.
    static QStringList sizeNames();
    // The wizard fields "smrOneHalf", "smrHalf", "smrSevenEight" by size index.
    static std::array<bool, 3> chosenSizes(const QWizard *wizard);
    // First set flag in the measuring order; -1 when none.
    static int firstOf(const std::array<bool, 3> &flags);
    static QTextStream &log();
    // Wait of a page timer in milliseconds, as the clock scales it.
    static int scaledMs(int ms);
};
