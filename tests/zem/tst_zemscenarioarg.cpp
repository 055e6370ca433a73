// --zem-scenario on the command line wins over ZEMSIM_SCENARIO.
#include "zem/zemtesthelpers.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes a scenario that selects the deterministic profile and sets the tracker ID to id, then
// returns the file's path.
QString writeScenario(const QTemporaryDir &dir, const QString &name, int id)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QString(R"({"profile": "deterministic", "tracker": {"id": %1}})").arg(id).toUtf8());
    return path;
}

} // namespace

class TestZemScenarioArg : public QObject {
    Q_OBJECT

private slots:
    void optionWinsOverEnvironment()
    {
        // The recorder outlives the device, whose worker may still report.
        zemtest::Recorder recorder;
        CZEMDevice device;
        QCOMPARE(zemtest::connect(device, recorder), 0);
        int id = 0;
        QCOMPARE(device.getTrackerID(id), 0);
        // 222 comes from the option's file; the environment's file would give 111.
        QCOMPARE(id, 222);
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    // The variable is set before the application is built, so both sources are present when the
    // device starts.
    qputenv("ZEMSIM_SCENARIO", writeScenario(dir, "env.json", 111).toLocal8Bit());
    const QByteArray option = writeScenario(dir, "option.json", 222).toLocal8Bit();
    std::vector<char *> args(argv, argv + argc);
    args.push_back(const_cast<char *>("--zem-scenario"));
    args.push_back(const_cast<char *>(option.constData()));
    // The count leaves out the trailing nullptr, which keeps the list null-terminated.
    // QCoreApplication keeps references to count and args, so both must outlive app.
    int count = int(args.size());
    args.push_back(nullptr);
    QCoreApplication app(count, args.data());
    TestZemScenarioArg test;
    // Qt Test sees only its own arguments.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zemscenarioarg.moc"
