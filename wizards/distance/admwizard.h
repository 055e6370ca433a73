// The frame the ADM verification and the ADM linear calibration share: an
// intro page, a manual and a stable-point pick page and a result page, the
// floating distance window, the SMR size the tracker is homed with, and what
// the pick pages (AdmPickPage) report to their wizard.
#pragma once

#include "wizards/distance/trkdialog.h"

#include <QWizard>

class AdmPickPage;

class AdmWizard : public QWizard {
    Q_OBJECT

public:
    enum PageId { IntroId = 0, ManualId = 1, StableId = 2, ResultId = 3 };

    // What the pick pages report, in the order they happen.
    virtual void pickPageShown() {}
    virtual void pickPageHidden() {}
    virtual void pickTick(int timerId) { (void)timerId; }
    virtual void pointTriggered() {}
    // A point came in below the page's low intensity (pages that report it).
    virtual void lowIntensityPoint() {}
    // Every point of the capture is in; the page's timer still runs.
    virtual void captureFull(AdmPickPage &page) = 0;
    // Left with Next, after the page's timer stopped.
    virtual void pickPageLeft(AdmPickPage &page) { (void)page; }

    // True when the intro page has a way of taking points chosen; otherwise
    // the user is told to choose one and Next stays on the page.
    static bool pickingChosen(QWidget *introPage, bool stablePoint, bool manual);

    trkDialog textDialog;
    int homeSmrIndex = 0;

protected:
    explicit AdmWizard(QWidget *parent);

    // The four pages by id from the intro page on, in the modern style with
    // the banner, placed on the parent's screen.
    void setPages(QWizardPage *intro, QWizardPage *manual, QWizardPage *stable, QWizardPage *result);

    // Each opening starts at the size it was placed at: the pages of a last
    // run may have grown the kept wizard.
    void showEvent(QShowEvent *event) override;

private:
    QSize m_placedSize;
};
