// Grows a wizard whose page needs more room than the wizard was placed with
// (long bold titles, a translation, a small screen), so that no title, label
// or value of the page is cut off. Never beyond the screen's free area.
#pragma once

class QWidget;
class QWizard;

class PageFit {
public:
    PageFit() = delete;

    // From now on, each page the wizard shows.
    static void keepPagesWhole(QWizard *wizard);
    // The page shown now.
    static void fit(QWizard *wizard);
    // A notes field in its box: a few lines high, never squeezed to one.
    static void notesField(QWidget *box, QWidget *field);
};
