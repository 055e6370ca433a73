// Places a wizard in the middle of its parent's screen: a quarter of the
// screen in from the top left corner, half the screen wide and high.
#pragma once

class QWidget;

class WizardPlacement {
public:
    WizardPlacement() = delete;

    // parent null: the primary screen.
    static void centreOnParentScreen(QWidget *wizard, QWidget *parent);
};
