/*
 * Builds 16-bit mono PCM WAV files of silence in memory, field by field in little-endian order,
 * and writes byte arrays to disk. The sound tests use both to make files of known length.
 */
#include "wavfile.h"

#include <QFile>
#include <QtEndian>

namespace {

void put32(QByteArray &b, quint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}

void put16(QByteArray &b, quint16 v)
{
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}

} // namespace

QByteArray wavfile::silence(int sampleRate, int lengthMs, const QByteArray &extraId,
                            const QByteArray &extraPayload)
{
    // Computed in 64 bits before narrowing. For example, 44100 Hz for 1500 ms gives 66150 samples,
    // which is 132300 bytes.
    const quint32 dataBytes = quint32(qint64(sampleRate) * lengthMs / 1000) * 2;
    QByteArray body("WAVE");
    body.append("fmt ");
    put32(body, 16);
    put16(body, 1);
    put16(body, 1);
    put32(body, quint32(sampleRate));
    put32(body, quint32(sampleRate) * 2);
    put16(body, 2);
    put16(body, 16);
    // The optional chunk sits between "fmt " and "data", so readers must skip unknown chunks to
    // find the data.
    if (!extraId.isEmpty()) {
        body.append(extraId);
        put32(body, quint32(extraPayload.size()));
        body.append(extraPayload);
        // RIFF chunks are padded to an even length, while the size field keeps the unpadded count.
        if (extraPayload.size() & 1)
            body.append('\0');
    }
    body.append("data");
    put32(body, dataBytes);
    body.append(QByteArray(int(dataBytes), '\0'));
    QByteArray out("RIFF");
    // The RIFF size counts everything after this field.
    put32(out, quint32(body.size()));
    out.append(body);
    return out;
}

bool wavfile::write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Returns true only if the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
