// Places a wizard in the middle of its parent's screen: a quarter of the
// screen in from the top left corner, half the screen wide and high. Keeps
// the windows it places on their screen, and brings a window the program
// keeps back to the user when it is opened again.
#pragma once

class QWidget;

class WizardPlacement {
public:
    WizardPlacement() = delete;

    // parent null: the primary screen.
    static void centreOnParentScreen(QWidget *wizard, QWidget *parent);
    // Moved back within its screen's free area where it reaches past an
    // edge (a window grown to show a page whole), its frame included.
    static void keepOnScreen(QWidget *window);
    // Shown, restored when it was left as an icon (where showing alone
    // changes nothing), raised and active. A restored window keeps its size.
    static void bringUp(QWidget *window);
};
