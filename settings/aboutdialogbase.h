// What the two about dialogs share: the main window behind their parent and
// the OK button, which plays the closing sound to its end and then hides the
// dialog, ending its modal run.
#pragma once

#include <QDialog>

class MainWindowServices;

class AboutDialogBase : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialogBase(QWidget *parent);

protected slots:
    // Joined by name to each form's okButton.
    void on_okButton_clicked();

protected:
    MainWindowServices &mainWindow;
};
