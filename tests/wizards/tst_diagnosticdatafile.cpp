// The diagnostic data file's header and lines: names in sample order, the
// accessory's names, the pressure unit, and one field per column.
#include "core/diagnosticdatafile.h"

#include <QtTest>

namespace {
// Builds one sample value for the column that CaptureVocabulary::column gives for bitIndex, with
// only the f member of its GDATCAP_TYPE assigned; line() uses it for the column written as a
// decimal number.
CaptureVocabulary::Value word(int bitIndex, float f)
{
    GDATCAP_TYPE w;
    w.f = f;
    return {CaptureVocabulary::column(bitIndex), w};
}
// Same as word, but assigns the integer member i; line() uses it for the stamp, mode and flag
// columns, which come out as integers or as texts chosen by code.
CaptureVocabulary::Value integer(int bitIndex, int i)
{
    GDATCAP_TYPE w;
    w.i = i;
    return {CaptureVocabulary::column(bitIndex), w};
}
} // namespace

class TestDiagnosticDataFile : public QObject {
    Q_OBJECT
private slots:
    void header_data();
    void header();
    void line_data();
    void line();
};

void TestDiagnosticDataFile::header_data()
{
    // Each row gives the two words of a TCKDATAMASK, the accessory model, the pressure unit handed
    // to the file and the exact header text; every name in the expected strings is followed by a
    // comma except in the accessory rows.
    QTest::addColumn<quint32>("word0");
    QTest::addColumn<quint32>("word1");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("expected");
    QTest::newRow("time, X, Y, Z, air") << 0x0003E001u << 0u << int(ZEM_MODEL_NONE) << "mmHg"
                                        << "Time_Stamp,X-axis(mm),Y-axis(mm),Z-axis(mm),Air_Temp(C),"
                                           "Air_Pressure(mmHg),";
    // The same pressure name as the first row's last field, with "Pa" in place of "mmHg": the unit
    // in the name comes from the constructor's third argument.
    QTest::newRow("pascal") << 0x00020000u << 0u << int(ZEM_MODEL_NONE) << "Pa"
                            << "Air_Pressure(Pa),";
    // Checks order, not just presence: Azimuth must come before Elevation and ADM_Distance before
    // ADM_Intensity.
    QTest::newRow("azimuth before elevation, ADM distance before intensity")
        << 0x0060000Cu << 0u << int(ZEM_MODEL_NONE) << "mmHg"
        << "Azimuth(Deg),Elevation(Deg),ADM_Distance(mm),ADM_Intensity(V),";
    // The ORQ and probe rows share both mask words and differ only in model, so the two accessory
    // names, and whether the second is "Unused", depend on the model alone.
    QTest::newRow("ORQ accessory") << 0x10000000u << 0x8u << int(ZEM_MODEL_ORQ) << "mmHg"
                                   << "ORQ_Pitch(deg),Unused";
    QTest::newRow("probe accessory") << 0x10000000u << 0x8u << int(ZEM_MODEL_MORVEL) << "mmHg"
                                     << "Pitch(deg),Tip_Z(mm)";
}

void TestDiagnosticDataFile::header()
{
    QFETCH(quint32, word0);
    QFETCH(quint32, word1);
    QFETCH(int, model);
    QFETCH(QString, pressure);
    QFETCH(QString, expected);
    const DiagnosticDataFile file(model, 5, pressure);
    // The mask is brace-initialised with word0 first and word1 second; the decimals argument 5
    // plays no part in the header.
    QCOMPARE(file.header(TCKDATAMASK{{word0, word1}}), expected);
}

void TestDiagnosticDataFile::line_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("expected");
    // Traced: -42 is written as is, mode 2 reads Track, flag 1 reads True, and 1234.5 with 5
    // decimals is right-aligned in 15 characters ("     1234.50000"), each field with a trailing
    // comma.
    QTest::newRow("millimetres") << 5 << 2 << 1 << "-42,Track,True,     1234.50000,";
    // With 6 decimals the value still takes 15 characters, so it gets one leading space fewer;
    // mode 0 reads Idle and flag 0 reads False.
    QTest::newRow("inches") << 6 << 0 << 0 << "-42,Idle,False,    1234.500000,";
    // Codes without a text keep their field.
    QTest::newRow("camera search, odd flag") << 5 << 9 << 7 << "-42,9,7,     1234.50000,";
}

void TestDiagnosticDataFile::line()
{
    QFETCH(int, decimals);
    QFETCH(int, mode);
    QFETCH(int, flag);
    QFETCH(QString, expected);
    const DiagnosticDataFile file(ZEM_MODEL_NONE, decimals, QStringLiteral("mmHg"));
    // The values sit in columns 0, 1, 11 and 13, listed in ascending order, and the expected
    // fields follow that order.
    QCOMPARE(file.line({integer(0, -42), integer(1, mode), integer(11, flag), word(13, 1234.5f)}), expected);
}

QTEST_MAIN(TestDiagnosticDataFile)
#include "tst_diagnosticdatafile.moc"
