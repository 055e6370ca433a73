// PNG pictures are read by Qt's own PNG reader without first asking every
// image plugin installed on the machine whether it can read them. Qt loads
// all of those plugins (and the libraries behind them) for the first picture
// it reads; the program's pictures are all PNG, and that loading was a large
// part of showing the main window.
//
// Only files that start with the PNG signature are taken; anything else goes
// the usual way. Writing is left to Qt.
#pragma once

#include <QImageIOPlugin>

class PngReadPlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE "pngread.json")
public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override;
    QImageIOHandler *create(QIODevice *device, const QByteArray &format = QByteArray()) const override;
};

namespace PngReading {
// Registers the reader; call once before the first picture is read.
void install();
// True when the device's next bytes are the PNG signature.
bool startsWithSignature(QIODevice *device);
// Reads a PNG file straight with Qt's own PNG reader, what QImage(fileName)
// gives it, without the plugin lookup in between; false when the file
// cannot be opened or is not a PNG.
bool read(const QString &fileName, QImage *image);
} // namespace PngReading
