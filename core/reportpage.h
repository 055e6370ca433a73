// The one page of the report wizard: assembles, when it is built, the report
// of the run (device and weather information read from the tracker now, the
// sections the procedures added to the report buffer, a quick-check reminder)
// and exports it as PDF.
#pragma once

#include <QString>
#include <QWizardPage>

namespace Ui {
class reportpageClass;
}
class MainWindowServices;
class QTextEdit;

class reportpage : public QWizardPage {
    Q_OBJECT
public:
    enum ExportResult { Exported, Cancelled, Failed };

    // parent: the main window (its services are found through it, or through
    // the global capture record when it is something else).
    explicit reportpage(QWidget *parent = nullptr);
    ~reportpage() override;

    // Asks for a file name (in the folder saved to last; ".pdf" added when
    // the name has no suffix) and prints the report to it as PDF. Exported
    // clears the view and plays the success sound; Failed warns, keeps the
    // page and leaves an existing file as it was.
    ExportResult exportPdf();

    QString deviceInformation() const { return deviceInfo; }
    QString realtimeInformation() const { return realtimeInfo; }
    QString quickCheckText() const { return quickCheck; }
    QTextEdit *reportView() const;
    // Whether a value could not be read from the tracker; the user was told.
    bool isIncomplete() const { return incomplete; }
    // What the report shows in place of a value the tracker did not give.
    static QString unreadable();

private:
    void buildDeviceInfo();
    void buildRealtimeInfo();
    void buildQuickCheck();
    void fillView();

    Ui::reportpageClass *ui;
    MainWindowServices *mainWindow;
    QString deviceInfo;
    QString realtimeInfo;
    QString quickCheck;
    bool incomplete = false;
};
