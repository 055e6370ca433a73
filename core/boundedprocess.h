// An external program run without a shell and without blocking the GUI
// thread: arguments as a list, optional data on its standard input, and a
// time limit after which it is killed. Reports once per start, from the
// event loop.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

class BoundedProcess : public QObject {
    Q_OBJECT
public:
    enum Outcome {
        Succeeded,  // ran to its end within the limit and exited with 0
        Failed,     // ended with another exit status or crashed
        NotStarted, // could not be started (not installed, not executable)
        TimedOut,   // killed at the limit
    };

    explicit BoundedProcess(QObject *parent = nullptr);
    // Kills a program still running.
    ~BoundedProcess() override;

    // input goes to the program's standard input, which is closed after it;
    // the caller's copy is not kept. limitMs is the time limit in wall
    // milliseconds, taken as it is (the caller scales it).
    void start(const QString &program, const QStringList &arguments, const QByteArray &input, int limitMs);
    bool isRunning() const { return m_running; }
    // The program's exit status after Succeeded or Failed.
    int exitCode() const { return m_exitCode; }
    // Before start: keep what the program writes, in memory only, instead of
    // discarding its standard output and passing on its standard error. Each
    // start begins afresh; at most kCaptureLimit bytes of each are kept.
    void setCapture(bool on);
    // What was kept of the last run, also of one killed at its limit.
    const QByteArray &output() const { return m_output; }
    const QByteArray &errors() const { return m_errors; }
    // Overwrites what was kept (it may hold a secret the program echoed).
    void wipeCaptured();

    static constexpr int kCaptureLimit = 1 << 20;

signals:
    void finished(BoundedProcess::Outcome outcome);

private:
    void end(Outcome outcome);
    void report(Outcome outcome);
    void takeOutput();

    QProcess m_process;
    QTimer m_limit;
    bool m_running = false;
    int m_exitCode = -1;
    bool m_capture = false;
    QByteArray m_output;
    QByteArray m_errors;
};
