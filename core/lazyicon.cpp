// The plugin's entry point must be built as a static plugin in this file.
#define QT_STATICPLUGIN

#include "core/lazyicon.h"

#include "core/pngread.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QtPlugin>

extern const QStaticPlugin qt_static_plugin_LazyIconPlugin();

namespace {
// Set while an engine hands its files to Qt's own icon: the plugin then
// declines, so that Qt reads the files instead of making another lazy icon.
thread_local int t_passThrough = 0;

class PassThrough {
public:
    PassThrough() { ++t_passThrough; }
    ~PassThrough() { --t_passThrough; }
    PassThrough(const PassThrough &) = delete;
    PassThrough &operator=(const PassThrough &) = delete;
};
} // namespace

QIcon &LazyIconEngine::loaded()
{
    if (pending.empty())
        return real;
    const PassThrough passThrough;
    for (const Source &source : pending) {
        if (source.file.isEmpty())
            real.addPixmap(source.pixmap, source.mode, source.state);
        else if (!addPicture(source))
            real.addFile(source.file, source.size, source.mode, source.state);
    }
    pending.clear();
    return real;
}

bool LazyIconEngine::addPicture(const Source &source)
{
    // Qt's addFile asks the icon plugins for an engine and the image plugins
    // for a reader twice over, which costs more than reading the picture.
    // Its result for a single picture of any size is this pixmap; a size
    // asked for, or a second picture of the same size (which addFile keeps
    // beside the first), is left to it.
    if (source.size.isValid())
        return false;
    QImage image;
    if (!PngReading::read(source.file, &image))
        return false;
    if (!real.isNull() && real.availableSizes(source.mode, source.state).contains(image.size()))
        return false;
    real.addPixmap(QPixmap::fromImage(image), source.mode, source.state);
    return true;
}

void LazyIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize LazyIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return loaded().actualSize(size, mode, state);
}

QPixmap LazyIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return loaded().pixmap(size, mode, state);
}

void LazyIconEngine::addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state)
{
    if (pixmap.isNull())
        return;
    if (pending.empty())
        real.addPixmap(pixmap, mode, state);
    else
        pending.push_back({QString(), pixmap, QSize(), mode, state});
}

void LazyIconEngine::addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    if (fileName.isEmpty())
        return;
    if (LazyIcons::isResourcePicture(fileName)) {
        pending.push_back({fileName, QPixmap(), size, mode, state});
        return;
    }
    // Files on disk are read now, as Qt would; earlier pictures first.
    loaded();
    const PassThrough passThrough;
    real.addFile(fileName, size, mode, state);
}

bool LazyIconEngine::hasPicture() const
{
    if (!real.isNull())
        return true;
    for (const Source &source : pending) {
        if (source.file.isEmpty() || QFile::exists(source.file))
            return true;
    }
    return false;
}

QString LazyIconEngine::key() const
{
    return QStringLiteral("LazyIconEngine");
}

QIconEngine *LazyIconEngine::clone() const
{
    return new LazyIconEngine(*this);
}

void LazyIconEngine::virtual_hook(int id, void *data)
{
    switch (id) {
    case AvailableSizesHook: {
        auto &arg = *static_cast<AvailableSizesArgument *>(data);
        arg.sizes = loaded().availableSizes(arg.mode, arg.state);
        break;
    }
    case IsNullHook:
        // Asked often (Qt asks before every change of an icon and widgets
        // ask before laying out): answered without reading the pictures.
        *static_cast<bool *>(data) = isLoaded() ? real.isNull() : !hasPicture();
        break;
    default:
        QIconEngine::virtual_hook(id, data);
        break;
    }
}

QIconEngine *LazyIconPlugin::create(const QString &fileName)
{
    if (t_passThrough > 0 || !LazyIcons::isResourcePicture(fileName))
        return nullptr;
    return new LazyIconEngine;
}

bool LazyIcons::isResourcePicture(const QString &fileName)
{
    return fileName.startsWith(QLatin1String(":/"));
}

QIcon LazyIcons::icon(const QString &fileName)
{
    if (!isResourcePicture(fileName))
        return QIcon(fileName);
    // As QIcon::addFile fills the engine the plugin gives; an empty engine
    // would be dropped by QIcon, so it gets its pictures first.
    auto *engine = new LazyIconEngine;
    engine->addFile(fileName, QSize(), QIcon::Normal, QIcon::Off);
    const QString highResolution = qt_findAtNxFile(fileName, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
    if (highResolution != fileName)
        engine->addFile(highResolution, QSize(), QIcon::Normal, QIcon::Off);
    return QIcon(engine);
}

void LazyIcons::install()
{
    static const bool installed = [] {
        qRegisterStaticPluginFunction(qt_static_plugin_LazyIconPlugin());
        return true;
    }();
    Q_UNUSED(installed);
}

#include "moc_lazyicon.cpp"
