// Writes a capture buffer as comma-separated text: a header line naming the
// columns, then one line per sample, every field (the last too) followed by
// a comma. A layout says how each column is named and written; whatever it
// says, every set bit has one header and one field (a bit the layout cannot
// name gets a generic header), so header and rows never drift apart. No
// widgets and no dialogs: the caller opens the file and reports its errors.
#pragma once

#include "core/capturevocabulary.h"
#include "zem/ZEMDevice.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class MainWindowServices;
class QIODevice;

class CaptureCsvWriter {
public:
    // How one column is written.
    struct Field {
        enum Kind {
            Integer,  // the word as a signed decimal
            ModeText, // the operation mode's text; a code without one as its number
            Boolean,  // "True" for 1, "False" for 0, other words as their number
            Number,   // float(word × scale + offset) in the fixed number format
            Skipped,  // read, but neither named nor written
        };
        Kind kind = Number;
        QByteArray header; // with its comma; empty: the generic header
        double scale = 1.0;
        double offset = 0.0;
    };
    // The field of one set bit.
    using Layout = std::function<Field(const CaptureVocabulary::Column &)>;

    // What the capture CSV shows in the units on screen.
    struct Units {
        QString length = QStringLiteral("mm");
        QString temperature = QStringLiteral("C");
        double lengthScale = 1.0;      // display length per mm
        double temperatureScale = 1.0; // display temperature = °C × scale + offset
        double temperatureOffset = 0.0;
        int precision = 5; // decimals of every number
    };

    static constexpr int kFieldWidth = 15;

    // The units the main window shows now, with the decimals of a capture
    // file: the length unit's and two more.
    static Units unitsOnScreen(const MainWindowServices &mainWindow);

    CaptureCsvWriter(const TCKDATAMASK &mask, int precision, const Layout &layout);

    // The capture CSV of the static and TTL measurements: lengths and
    // temperatures in the units on screen, the accessory columns named for
    // the attached accessory.
    static CaptureCsvWriter captureCsv(const TCKDATAMASK &mask, const Units &units, int accessoryModel);
    // Header of a column the layout has no name for, e.g. "Bit35,".
    static QByteArray genericHeader(int bitIndex);
    // value in fixed notation with precision decimals, right-aligned in 15
    // characters: the text of QString::arg(value, 15, 'f', precision).
    static void appendNumber(QByteArray &out, double value, int precision);

    int wordsPerSample() const { return int(m_fields.size()); }
    // The header line with its line feed.
    const QByteArray &headerLine() const { return m_header; }
    // One sample's line with its line feed.
    void appendRow(QByteArray &out, const GDATCAP_TYPE *sample) const;
    // The header line and count samples of buffer; false at the first write
    // that the device did not take whole.
    bool write(QIODevice &out, const GDATCAP_TYPE *buffer, unsigned count) const;

private:
    std::vector<Field> m_fields; // in sample order, one per word
    QByteArray m_header;
    int m_precision;
};
