// The data files written for the tracker's maker (diagnostic data, the ADM
// temperature compensation's data): one header line naming the captured
// channels in sample order, then one line per sample, every field ending in
// a comma. Written through the checked writer of CsvFileSave, scrambled on
// the way for the tracker's maker.
#pragma once

#include "core/capturesession.h"
#include "core/csvfilesave.h"

#include <QString>
#include <QStringList>

class QIODevice;

class DiagnosticDataFile {
public:
    // decimals: fractional digits of the float columns; pressureUnit names
    // the air pressure column's unit; model picks the accessory names.
    DiagnosticDataFile(int model, int decimals, const QString &pressureUnit);
    // The temperature compensation's header has no comma after its last name.
    void setHeaderCommaAtEnd(bool on) { m_headerCommaAtEnd = on; }

    QStringList columnNames(const TCKDATAMASK &mask) const;
    QString header(const TCKDATAMASK &mask) const;
    QString line(const std::vector<CaptureVocabulary::Value> &sample) const;
    // Header and samples 0 to count - 1 of the session; false when a write failed.
    bool write(QIODevice &file, const CaptureSession &session, int count) const;
    // The same into the file at path, which it replaces only once complete;
    // false with the reason when it could not be written.
    bool save(const QString &path, const CaptureSession &session, int count, CsvFileSave::Form form,
              QString *error) const;

private:
    QString columnName(int bitIndex) const;

    int m_model;
    int m_decimals;
    QString m_pressureUnit;
    bool m_headerCommaAtEnd = true;
};
