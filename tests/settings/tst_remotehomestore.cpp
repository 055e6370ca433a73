// The stored remote home position at the edges of any tracker's reach: X, Y
// and Z within ±200 m, azimuth and elevation within ±360 degrees, the
// bounds included, load as stored; one float beyond any of them makes the
// stored position unusable. What Save Position writes loads back bit for bit.
#include "platform/memoryregistrystore.h"
#include "platform/testservices.h"
#include "settings/remotehomestore.h"

#include <QtTest>
#include <cmath>
#include <memory>

namespace {
const QString kKey = QStringLiteral("Software\\Quornell\\Quenvalis-4\\RemoteHome");
const char *const kNames[5] = {"X", "Y", "Z", "AZ", "EL"};
} // namespace

class TestRemoteHomeStore : public QObject {
    Q_OBJECT

private slots:
    void init() { services = std::make_unique<TestServices>(); }
    void cleanup() { services.reset(); }

    void reachAtItsEdges_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("usable");
        const float limits[5] = {200000.0f, 200000.0f, 200000.0f, 360.0f, 360.0f};
        for (int f = 0; f < 5; ++f) {
            for (float sign : {1.0f, -1.0f}) {
                const float edge = sign * limits[f];
                QTest::addRow("%s at %g", kNames[f], double(edge)) << f << edge << true;
                QTest::addRow("%s just beyond %g", kNames[f], double(edge))
                    << f << std::nextafter(edge, sign * 1e30f) << false;
            }
        }
    }
    void reachAtItsEdges()
    {
        QFETCH(int, field);
        QFETCH(float, value);
        QFETCH(bool, usable);
        float values[5] = {1500.5f, -2500.25f, 350.125f, -135.5f, 12.75f};
        values[field] = value;
        QVariantMap stored;
        for (int f = 0; f < 5; ++f)
            stored.insert(QLatin1String(kNames[f]), QString::number(RemoteHomeStore::bitsOf(values[f])));
        services->registry().setValues(RegistryStore::CurrentUser, kKey, stored);

        RESET_CARTESIAN loaded{};
        loaded.X = -1;
        const RemoteHomeStore::State state = RemoteHomeStore::load(loaded);
        QCOMPARE(state, usable ? RemoteHomeStore::Complete : RemoteHomeStore::Incomplete);
        if (!usable) {
            QCOMPARE(loaded.X, -1.0f); // nothing taken from an unusable position
            return;
        }
        const float got[5] = {loaded.X, loaded.Y, loaded.Z, loaded.az, loaded.el};
        for (int f = 0; f < 5; ++f)
            QCOMPARE(RemoteHomeStore::bitsOf(got[f]), RemoteHomeStore::bitsOf(values[f]));
        QVERIFY(loaded.IFM);
        QCOMPARE(loaded.flag, 1);

        // Written back as it was read, each value its float's bit pattern.
        services->registry().clear();
        QVERIFY(RemoteHomeStore::save(loaded));
        for (int f = 0; f < 5; ++f)
            QCOMPARE(services->registry()
                         .value(RegistryStore::CurrentUser, kKey, QLatin1String(kNames[f]))
                         .toString()
                         .toUInt(),
                     RemoteHomeStore::bitsOf(values[f]));
    }

private:
    std::unique_ptr<TestServices> services;
};

QTEST_MAIN(TestRemoteHomeStore)
#include "tst_remotehomestore.moc"
