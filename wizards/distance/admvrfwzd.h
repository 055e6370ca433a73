// The ADM verification: the user takes points at different distances, by
// hand or whenever the SMR comes to rest, and sees the difference between
// interferometer and ADM against its tolerance. Built once by the main
// window, restarted and shown without blocking at every opening.
#pragma once

#include "wizards/distance/admpickpage.h"
#include "wizards/distance/admwizard.h"

class MainWindowServices;
class admvfrintro;
class AdmVrfProc;
class AdmVrfStablePt;
class AdmVrfResult;

class AdmVrfWzd : public AdmWizard {
    Q_OBJECT

public:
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
    // The table of the pick page with the id ManualId or StableId.
    static AdmPickPage::Variant pickPageVariant(PageId page);

    // The main window the wizard was built on; null without one.
    MainWindowServices *mainWindow() const { return m_mainWindow; }

    admvfrintro *introPage;
    AdmVrfProc *manualPage;
    AdmVrfStablePt *stablePage;
    AdmVrfResult *resultPage;
    int pointsCollected = 0;
    QString report;

private:
    static void setupPickForm(QWizardPage &page, AdmPickPage::Form &form);
    // What the pick pages report (through AdmWizard).
    void pickPageShown() override;
    void pickPageHidden() override;
    void pointTriggered() override;
    void captureFull(AdmPickPage &page) override;
    void pickPageLeft(AdmPickPage &page) override;

    void writeLogBlock(const AdmPickPage &page);

    MainWindowServices *m_mainWindow;
};
