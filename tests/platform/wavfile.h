// Writes small PCM WAV files for the sound tests.
#pragma once

#include <QByteArray>
#include <QString>

namespace wavfile {

// 16-bit mono silence of the given length; extra is an optional chunk
// (id + payload) placed between "fmt " and "data".
QByteArray silence(int sampleRate, int lengthMs, const QByteArray &extraId = QByteArray(),
                   const QByteArray &extraPayload = QByteArray());
bool write(const QString &path, const QByteArray &bytes);

} // namespace wavfile
