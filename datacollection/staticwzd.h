// The static measurement wizard, and the frame the sigma, TTL and dynamic
// measurement wizards share: an intro page and a measuring page, placed on
// the parent's screen; Save and Cancel go to the measuring page first.
// Save keeps the wizard open when the page could not save its data.
#pragma once

#include <QWizard>

class MainWindowServices;

namespace datacollection {

class MeasurementPage;
class staticIntro;
class staticMeasure;

class staticWzd : public QWizard {
    Q_OBJECT

public:
    enum PageId { IntroId = 0, MeasureId = 1 };

    explicit staticWzd(QWidget *parent = nullptr);

    MeasurementPage *measurePage() const { return m_measure; }

    void accept() override;
    void reject() override;

protected:
    struct Frame {
        QString objectName;
        QString title;
        bool backAndNextTexts; // else the toolkit's own
        bool connectedSound;   // played once the wizard has closed
    };
    staticWzd(const Frame &frame, QWidget *parent);
    void setPages(QWizardPage *intro, MeasurementPage *measure);

    MainWindowServices &mainWindow;

private:
    bool m_sound = true;
    MeasurementPage *m_measure = nullptr;
};

} // namespace datacollection
