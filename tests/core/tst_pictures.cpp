// Icons of resource pictures read their files when first used, and PNG
// pictures are read without probing the image plugins. Both must give
// exactly what Qt's own engine and reader give.
#include "app/startup.h"
#include "core/lazyicon.h"
#include "core/pngread.h"

#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Resource paths like these get the lazy engine; cases that need Qt's own engine copy a picture
// into a temporary folder, since files on disk are read at once.
const QString kIcon = QStringLiteral(":/rsc/image/ADM_CAL.png");     // 48x48, palette with alpha
const QString kButton = QStringLiteral(":/rsc/image/Sys_Chk_2.png"); // 139x130, true colour with alpha
const QString kUpperCase = QStringLiteral(":/rsc/image/about.PNG");  // suffix in capitals
const QString kBackground = QStringLiteral(":/rsc/image/Background_Image.png");
const QString kSameSize = QStringLiteral(":/rsc/image/connect.png"); // 48x48 like kIcon

// Qt's own engine, never the lazy one: it is built from a pixmap.
QIcon reference(const QString &file)
{
    // QImage(file) decodes the picture here and addPixmap keeps the result, so the icon uses Qt's
    // pixmap engine and nothing is read later.
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(QImage(file)));
    return icon;
}

// QIcon::pixmap never exceeds the requested size and keeps the aspect; as a QImage the result lets
// QCOMPARE check size, format and every pixel.
QImage rendered(const QIcon &icon, int side, QIcon::Mode mode, QIcon::State state = QIcon::Off)
{
    return icon.pixmap(QSize(side, side), mode, state).toImage();
}

// An opaque picture of known pixels, used both as an added pixmap and as expected content.
QImage solid(int side, Qt::GlobalColor colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}
} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void iconsMatchQtsOwn_data();
    void iconsMatchQtsOwn();
    void readsOnlyWhenUsed();
    void missingPictureIsNull();
    void modesStatesAndPixmapsKeepTheirOrder();
    void secondPictureOfTheSameSizeAsQtKeepsIt();
    void copiesAreIndependent();
    void filesOnDiskAreReadAtOnce();
    void pngReadMatchesQtsReader_data();
    void pngReadMatchesQtsReader();
    void pngFileReadRefusesWhatItCannotRead();
    void otherContentGoesTheUsualWay();
    void brokenPngFailsCleanly();
    void writingIsLeftToQt();
};

// QtTest runs this once before the first case, so what Startup::initResources sets up is in place
// for every ':/rsc/...' path.
void TestPictures::initTestCase()
{
    Startup::initResources();
}

// Four files, each twice: QIcon(file) rows first, then LazyIcons::icon rows, eight in all.
void TestPictures::iconsMatchQtsOwn_data()
{
    QTest::addColumn<QString>("file");
    // Made as QIcon(file) makes it, through the icon plugins, or straight.
    QTest::addColumn<bool>("straight");
    for (bool straight : {false, true}) {
        const char *way = straight ? "straight" : "plugin";
        QTest::addRow("palette icon, %s", way) << kIcon << straight;
        QTest::addRow("true colour button, %s", way) << kButton << straight;
        QTest::addRow("capital suffix, %s", way) << kUpperCase << straight;
        QTest::addRow("background, %s", way) << kBackground << straight;
    }
}

void TestPictures::iconsMatchQtsOwn()
{
    QFETCH(QString, file);
    QFETCH(bool, straight);
    // QIcon(file) on a resource path must reach the lazy engine through the icon plugins;
    // LazyIcons::icon builds it directly.
    const QIcon lazy = straight ? LazyIcons::icon(file) : QIcon(file);
    const QIcon own = reference(file);
    QVERIFY(!lazy.isNull());
    QCOMPARE(lazy.availableSizes(), own.availableSizes());
    // 16 shrinks every picture, 48 is kIcon's own size, 200 exceeds kIcon and kButton, so
    // actualSize must stay at their size, 139x130 for kButton, instead of growing.
    for (int side : {16, 48, 200}) {
        QCOMPARE(lazy.actualSize(QSize(side, side)), own.actualSize(QSize(side, side)));
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            QCOMPARE(rendered(lazy, side, mode), rendered(own, side, mode));
    }
    // This constructor leaves pixels undefined, hence the fills; expected shares painted's data
    // until the fill detaches it.
    QImage painted(64, 64, QImage::Format_ARGB32_Premultiplied);
    QImage expected = painted;
    painted.fill(Qt::transparent);
    expected.fill(Qt::transparent);
    {
        // The block ends both painters before comparing; the 56x40 target is not square, so both
        // icons must fit and place their picture alike.
        QPainter onLazy(&painted);
        lazy.paint(&onLazy, QRect(4, 4, 56, 40));
        QPainter onOwn(&expected);
        own.paint(&onOwn, QRect(4, 4, 56, 40));
    }
    QCOMPARE(painted, expected);
}

void TestPictures::readsOnlyWhenUsed()
{
    // Built directly so isLoaded can be asked; an empty QSize gives nothing that needs the file.
    LazyIconEngine engine;
    engine.addFile(kIcon, QSize(), QIcon::Normal, QIcon::Off);
    QVERIFY(!engine.isLoaded());
    // Widgets ask before they lay out; that must not read the file.
    bool isNull = true;
    // isNull starts true, so a hook that leaves it untouched fails; the answer must come without
    // reading.
    engine.virtual_hook(QIconEngine::IsNullHook, &isNull);
    QVERIFY(!isNull);
    QVERIFY(!engine.isLoaded());

    QCOMPARE(engine.pixmap(QSize(48, 48), QIcon::Normal, QIcon::Off).size(), QSize(48, 48));
    QVERIFY(engine.isLoaded());
    QCOMPARE(engine.key(), QStringLiteral("LazyIconEngine"));

    // Icons of resource pictures get this engine; the stream names it.
    QByteArray streamed;
    QDataStream iconStream(&streamed, QIODevice::WriteOnly);
    iconStream << QIcon(kIcon);
    // A stream of the same default version, so these bytes equal what the icon's stream writes
    // first.
    QByteArray key;
    QDataStream keyStream(&key, QIODevice::WriteOnly);
    keyStream << QStringLiteral("LazyIconEngine");
    QVERIFY(streamed.startsWith(key));
}

void TestPictures::missingPictureIsNull()
{
    // A missing picture must be null at once, unlike the unread existing one above, and both ways
    // of making it must agree.
    const QIcon missing(QStringLiteral(":/rsc/image/no_such_picture.png"));
    QVERIFY(missing.isNull());
    QVERIFY(missing.pixmap(32).isNull());
    QVERIFY(missing.availableSizes().isEmpty());
    const QIcon straight = LazyIcons::icon(QStringLiteral(":/rsc/image/no_such_picture.png"));
    QVERIFY(straight.isNull());
    QVERIFY(straight.pixmap(32).isNull());
}

void TestPictures::modesStatesAndPixmapsKeepTheirOrder()
{
    // As a form builds an icon: a picture per state, then a pixmap of its own.
    QIcon icon;
    // Normal gets one file per state, then a 16x16 pixmap for Off; own adds the same three,
    // decoded, in the same order.
    icon.addFile(kIcon, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(kUpperCase, QSize(), QIcon::Normal, QIcon::On);
    icon.addPixmap(QPixmap::fromImage(solid(16, Qt::red)), QIcon::Normal, QIcon::Off);

    QIcon own;
    own.addPixmap(QPixmap::fromImage(QImage(kIcon)), QIcon::Normal, QIcon::Off);
    own.addPixmap(QPixmap::fromImage(QImage(kUpperCase)), QIcon::Normal, QIcon::On);
    own.addPixmap(QPixmap::fromImage(solid(16, Qt::red)), QIcon::Normal, QIcon::Off);

    // At 16 the Off state holds the red pixmap and kIcon, while On holds only kUpperCase, so each
    // size tests which entry an engine picks.
    for (int side : {16, 48})
        for (QIcon::State state : {QIcon::Off, QIcon::On})
            QCOMPARE(rendered(icon, side, QIcon::Normal, state), rendered(own, side, QIcon::Normal, state));
    QCOMPARE(icon.availableSizes(QIcon::Normal, QIcon::Off), own.availableSizes(QIcon::Normal, QIcon::Off));
}

void TestPictures::secondPictureOfTheSameSizeAsQtKeepsIt()
{
    // Qt's own engine, given two files of one size for one mode, keeps both
    // (a pixmap of that size would replace the first); the same files on
    // disk get that engine.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first.png"));
    const QString second = dir.filePath(QStringLiteral("second.png"));
    QVERIFY(QFile::copy(kIcon, first));
    QVERIFY(QFile::copy(kSameSize, second));
    QIcon own;
    own.addFile(first);
    own.addFile(second);
    // Two entries of one size: the second file did not replace the first.
    QCOMPARE(own.availableSizes(), (QList<QSize>{QSize(48, 48), QSize(48, 48)}));

    QIcon lazy;
    lazy.addFile(kIcon);
    lazy.addFile(kSameSize);
    QCOMPARE(lazy.availableSizes(), own.availableSizes());
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
        QCOMPARE(rendered(lazy, 48, mode), rendered(own, 48, mode));
}

void TestPictures::copiesAreIndependent()
{
    const QIcon original(kIcon);
    // copy shares original's icon until it changes; adding to it must leave original with one
    // 48x48 entry.
    QIcon copy = original;
    copy.addPixmap(QPixmap::fromImage(solid(16, Qt::blue)));
    QCOMPARE(original.availableSizes(), (QList<QSize>{QSize(48, 48)}));
    QCOMPARE(copy.availableSizes().size(), 2);
}

void TestPictures::filesOnDiskAreReadAtOnce()
{
    // A file may change before the icon is drawn: it is read when given.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("picture.png"));
    QVERIFY(solid(24, Qt::green).save(file, "PNG"));
    const QIcon icon(file);
    // Removed before anything is drawn, so only a picture read when the icon was built can render.
    QVERIFY(QFile::remove(file));
    QCOMPARE(rendered(icon, 24, QIcon::Normal),
             solid(24, Qt::green).convertToFormat(rendered(icon, 24, QIcon::Normal).format()));
}

void TestPictures::pngReadMatchesQtsReader_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("scaled");
    // 70x65 is about half of kButton's 139x130 and keeps its aspect.
    QTest::newRow("palette") << kIcon << QSize();
    QTest::newRow("true colour") << kButton << QSize();
    QTest::newRow("scaled by the reader") << kButton << QSize(70, 65);
}

void TestPictures::pngReadMatchesQtsReader()
{
    QFETCH(QString, file);
    QFETCH(QSize, scaled);
    // Without the static PNG plugin every read here would go through Qt's reader and the
    // comparisons would prove nothing.
    bool registered = false;
    for (QObject *plugin : QPluginLoader::staticInstances())
        registered = registered || qobject_cast<PngReadPlugin *>(plugin);
    QVERIFY(registered);
    QImageReader ours(file);
    QVERIFY(ours.canRead());
    QCOMPARE(ours.format(), QByteArray("png"));
    if (scaled.isValid())
        ours.setScaledSize(scaled);
    const QImage image = ours.read();
    QVERIFY2(!image.isNull(), qPrintable(ours.errorString()));

    QImageReader qts(file, "png");
    qts.setAutoDetectImageFormat(false);
    if (scaled.isValid())
        qts.setScaledSize(scaled);
    const QImage expected = qts.read();
    QCOMPARE(image.size(), expected.size());
    QCOMPARE(image, expected);
    // Loading a QPixmap straight from the file must give the same pixels as decoding a QImage
    // first.
    QCOMPARE(QPixmap(file).toImage(), QPixmap::fromImage(QImage(file)).toImage());
    // PngReading::read takes no size, so only unscaled rows compare it.
    if (!scaled.isValid()) {
        QImage straight;
        QVERIFY(PngReading::read(file, &straight));
        QCOMPARE(straight, expected);
    }
}

void TestPictures::pngFileReadRefusesWhatItCannotRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bitmap = dir.filePath(QStringLiteral("really_a_bitmap.png"));
    QVERIFY(solid(8, Qt::yellow).save(bitmap, "BMP"));
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The signature, then 64 bytes of 0x42: it passes a signature check but cannot be decoded.
    file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\x42'));
    file.close();
    for (const QString &name : {bitmap, broken, dir.filePath(QStringLiteral("missing.png"))}) {
        QImage image;
        QVERIFY2(!PngReading::read(name, &image), qPrintable(name));
        QVERIFY(image.isNull());
    }
}

void TestPictures::otherContentGoesTheUsualWay()
{
    // A BMP named .png is not taken by the PNG reader; Qt still finds it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("really_a_bitmap.png"));
    // Both sides end in RGB32, so only pixels decide, not the format a BMP reads back in.
    const QImage bitmap = solid(8, Qt::yellow).convertToFormat(QImage::Format_RGB32);
    QVERIFY(bitmap.save(file, "BMP"));
    QFile device(file);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QVERIFY(!PngReading::startsWithSignature(&device));
    QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32), bitmap);
}

void TestPictures::brokenPngFailsCleanly()
{
    QByteArray data("\x89PNG\r\n\x1a\n", 8);
    data.append(QByteArray(64, '\x42'));
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(PngReading::startsWithSignature(&buffer));
    // The check only peeks: the reader still starts at the signature.
    QCOMPARE(buffer.pos(), qint64(0));
    QImageReader reader(&buffer);
    // The decode fails and read gives a null image.
    QVERIFY(reader.read().isNull());
    QVERIFY(!PngReading::startsWithSignature(nullptr));
}

void TestPictures::writingIsLeftToQt()
{
    QByteArray data;
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    // Writing PNG must still work through Qt's writer with the PNG reading plugin linked in.
    QImageWriter writer(&buffer, "png");
    QVERIFY(writer.canWrite());
    QVERIFY(writer.write(solid(10, Qt::cyan)));
    buffer.close();
    QImage back;
    QVERIFY(back.loadFromData(data));
    QCOMPARE(back.convertToFormat(QImage::Format_ARGB32), solid(10, Qt::cyan));
}

// QTEST_MAIN creates the GUI application object that QPixmap and painting need.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
