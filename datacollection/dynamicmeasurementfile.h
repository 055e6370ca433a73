// The dynamic measurement's CSV: a head with the start time and the air
// temperature and pressure of the capture, an empty line, the column header
// and one line per sample. Values are written as captured (mm, °C), the
// weather columns only in the head; the pressure in the unit its line names.
#pragma once

#include "core/capturecsvwriter.h"

namespace datacollection {

class DynamicMeasurementFile {
public:
    struct Head {
        QString startTime;
        QString pressureUnit = QStringLiteral("mmHg");
        double pressureScale = 1.0; // the pressure unit per mmHg
    };

    DynamicMeasurementFile(const TCKDATAMASK &mask, int precision, int accessoryModel, const Head &head);

    // The columns of a capture as this file writes them.
    static CaptureCsvWriter::Layout layout(int accessoryModel);

    const CaptureCsvWriter &rows() const { return m_rows; }
    // The head and count samples of buffer (the weather from the second
    // sample, the first when only one was taken, none without samples).
    void write(QIODevice &out, const GDATCAP_TYPE *buffer, unsigned count) const;

private:
    TCKDATAMASK m_mask;
    int m_precision;
    Head m_head;
    CaptureCsvWriter m_rows;
};

} // namespace datacollection
