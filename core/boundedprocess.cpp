#include "core/boundedprocess.h"

BoundedProcess::BoundedProcess(QObject *parent) : QObject(parent)
{
    m_limit.setSingleShot(true);
    // Nothing the program writes is needed; its messages go to the
    // program's own standard error.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Numbers and messages in the one form the arguments are written in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    m_process.setProcessEnvironment(environment);
    connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int code, QProcess::ExitStatus status) {
                takeOutput();
                m_exitCode = code;
                end(status == QProcess::NormalExit && code == 0 ? Succeeded : Failed);
            });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(NotStarted);
    });
    // Read as it comes, so a program that writes much never blocks on a full pipe.
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &BoundedProcess::takeOutput);
    connect(&m_process, &QProcess::readyReadStandardError, this, &BoundedProcess::takeOutput);
    connect(&m_limit, &QTimer::timeout, this, [this] {
        if (!m_running)
            return;
        // Reported as timed out whatever the killed program says.
        m_running = false;
        m_process.kill();
        m_process.waitForFinished(1000);
        takeOutput();
        report(TimedOut);
    });
}

BoundedProcess::~BoundedProcess()
{
    m_running = false;
    m_process.disconnect(this);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

void BoundedProcess::start(const QString &program, const QStringList &arguments, const QByteArray &input,
                           int limitMs)
{
    if (m_running)
        return;
    m_running = true;
    m_exitCode = -1;
    wipeCaptured();
    m_output.clear();
    m_errors.clear();
    m_limit.start(qMax(1, limitMs));
    m_process.start(program, arguments, QIODevice::ReadWrite);
    if (m_process.state() == QProcess::NotRunning)
        return; // errorOccurred has reported it
    if (!input.isEmpty())
        m_process.write(input);
    m_process.closeWriteChannel();
}

void BoundedProcess::setCapture(bool on)
{
    if (m_running)
        return;
    m_capture = on;
    if (on) {
        m_process.setStandardOutputFile(QString());
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
    } else {
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
}

void BoundedProcess::wipeCaptured()
{
    m_output.fill('\0');
    m_errors.fill('\0');
}

void BoundedProcess::takeOutput()
{
    if (!m_capture)
        return;
    const auto take = [](QByteArray &kept, QByteArray more) {
        kept += more.left(qMax(0, kCaptureLimit - kept.size()));
        more.fill('\0');
    };
    take(m_output, m_process.readAllStandardOutput());
    take(m_errors, m_process.readAllStandardError());
}

void BoundedProcess::end(Outcome outcome)
{
    if (!m_running)
        return;
    m_running = false;
    m_limit.stop();
    report(outcome);
}

// From the event loop: a receiver may start the next program or ask the user
// without running inside QProcess's own signal.
void BoundedProcess::report(Outcome outcome)
{
    QMetaObject::invokeMethod(
        this, [this, outcome] { emit finished(outcome); }, Qt::QueuedConnection);
}
