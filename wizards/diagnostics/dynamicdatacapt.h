// The dynamic data capture dialog: up to nineteen real-time quantities
// captured continuously at a chosen rate, followed once a second, written as
// a space-separated text file with a head naming the tracker and the capture.
#pragma once

#include "core/capturesession.h"
#include "wizards/diagnostics/diagnosticscapture.h"

#include <QBasicTimer>
#include <QDateTime>
#include <QDialog>
#include <QVector>
#include <memory>

class MainWindowServices;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class dynamicDataCapt : public QDialog {
    Q_OBJECT
public:
    explicit dynamicDataCapt(MainWindowServices &window);
    ~dynamicDataCapt() override;

    // The file's text for the samples of session taken at created.
    struct Capture {
        int trackerId = 0;
        int points = 0;
        int rate = 1; // samples a second
        QDateTime created;
    };
    static QString captureText(const CaptureSession &session, const Capture &capture);

    void reject() override;

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void on_pushBtnStart_clicked();
    void on_pushBtnStop_clicked();
    void on_rad_selectAll_toggled(bool checked);
    void on_rad_unselectAll_toggled(bool checked);
    void on_rad_default_toggled(bool checked);

private:
    struct Box {
        QCheckBox *box;
        zulong bit; // 0: the box adds no column
        bool byDefault;
    };
    void buildForm();
    void tick(bool on, bool defaultsOnly);
    TCKDATAMASK buildCaptureMask() const;
    void writeCaptureText();
    void readTrackerId();

    MainWindowServices &m_window;
    std::unique_ptr<CDevController> m_controller;
    CaptureSession m_session;
    QBasicTimer m_timer;
    Capture m_capture; // as taken at Start
    DiagnosticsCapture::Count m_count;
    QVector<Box> m_boxes;
    QGroupBox *m_group = nullptr;
    QRadioButton *m_selectAll = nullptr, *m_unselectAll = nullptr, *m_default = nullptr;
    QLineEdit *m_points = nullptr;
    QComboBox *m_rate = nullptr;
    QPushButton *m_start = nullptr, *m_stop = nullptr;
    QProgressBar *m_progress = nullptr;
};
