// The plugin's entry point must be built as a static plugin in this file.
#define QT_STATICPLUGIN

#include "core/pngread.h"

#include <QFile>
#include <QIODevice>
#include <QImageReader>
#include <QtPlugin>

extern const QStaticPlugin qt_static_plugin_PngReadPlugin();

namespace {
// Set while a handler hands the device to Qt's reader: the plugin then
// declines, so that Qt picks its built-in PNG handler instead of this one.
thread_local int t_delegating = 0;

class PngReadHandler : public QImageIOHandler {
public:
    bool canRead() const override
    {
        if (!PngReading::startsWithSignature(device()))
            return false;
        setFormat("png");
        return true;
    }

    bool read(QImage *image) override
    {
        ++t_delegating;
        QImageReader reader(device(), "png");
        reader.setAutoDetectImageFormat(false);
        const bool ok = reader.read(image);
        --t_delegating;
        return ok;
    }
};
} // namespace

QImageIOPlugin::Capabilities PngReadPlugin::capabilities(QIODevice *device, const QByteArray &format) const
{
    if (t_delegating > 0 || (!format.isEmpty() && format.toLower() != "png"))
        return {};
    return PngReading::startsWithSignature(device) ? CanRead : Capabilities();
}

QImageIOHandler *PngReadPlugin::create(QIODevice *device, const QByteArray &format) const
{
    auto *handler = new PngReadHandler;
    handler->setDevice(device);
    handler->setFormat(format.isEmpty() ? QByteArrayLiteral("png") : format);
    return handler;
}

bool PngReading::startsWithSignature(QIODevice *device)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return device && device->isReadable() && device->peek(signature.size()) == signature;
}

bool PngReading::read(const QString &fileName, QImage *image)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || !startsWithSignature(&file))
        return false;
    ++t_delegating;
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    const bool ok = reader.read(image);
    --t_delegating;
    return ok;
}

void PngReading::install()
{
    static const bool installed = [] {
        qRegisterStaticPluginFunction(qt_static_plugin_PngReadPlugin());
        return true;
    }();
    Q_UNUSED(installed);
}

#include "moc_pngread.cpp"
