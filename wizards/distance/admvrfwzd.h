// The ADM verification: the user takes points at different distances, by
// hand or whenever the SMR comes to rest, and sees the difference between
// interferometer and ADM against its tolerance. Built once by the main
// window, restarted and shown without blocking at every opening.
#pragma once

#include "wizards/distance/trkdialog.h"

#include <QWizard>

class MainWindowServices;
class admvfrintro;
class AdmVrfProc;
class AdmVrfStablePt;
class AdmVrfResult;

class AdmVrfWzd : public QWizard {
    Q_OBJECT

public:
    enum PageId { IntroId = 0, ManualId = 1, StableId = 2, ResultId = 3 };

    explicit AdmVrfWzd(QWidget *parent = nullptr);
    ~AdmVrfWzd() override;

    // Homes the tracker with the main window's current SMR size and resets
    // the count of collected points.
    void homeTracker();
    QString appendToReport(const QString &text);

    void accept() override;
    void reject() override;

    // The launcher refuses trackers of this type index.
    static bool refusesTrackerType(int trackerTypeIndex);
    static QString refusalText();

    // The main window the wizard was built on; null without one.
    MainWindowServices *mainWindow() const { return m_mainWindow; }

    trkDialog textDialog;
    admvfrintro *introPage;
    AdmVrfProc *manualPage;
    AdmVrfStablePt *stablePage;
    AdmVrfResult *resultPage;
    int pointsCollected = 0;
    int homeSmrIndex = 0;
    QString report;

private:
    MainWindowServices *m_mainWindow;
};
