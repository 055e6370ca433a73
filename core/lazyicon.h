// Icons made from the program's own pictures read their files when first
// drawn or measured, not when the icon is made. The main window's form names
// some forty pictures and only a handful are on screen when it opens;
// decoding all of them up front was a large part of start-up.
//
// Once installed, every QIcon made from a resource picture (":/...png")
// gets a LazyIconEngine. Files on disk keep Qt's own engine: they may change
// between making the icon and drawing it.
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QIconEnginePlugin>

#include <vector>

class LazyIconEngine : public QIconEngine {
public:
    LazyIconEngine() = default;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    void virtual_hook(int id, void *data) override;

    // True once the pictures have been read (or when there were none).
    bool isLoaded() const { return pending.empty(); }

private:
    // A picture to add, in the order it was given: a file, or a pixmap
    // when file is empty.
    struct Source {
        QString file;
        QPixmap pixmap;
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
    };

    // Qt's own icon holding everything added so far.
    QIcon &loaded();
    // Adds a resource PNG as Qt would; false when left to Qt.
    bool addPicture(const Source &source);
    // An existing file counts as a picture before it is read.
    bool hasPicture() const;

    std::vector<Source> pending;
    QIcon real;
};

class LazyIconPlugin : public QIconEnginePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QIconEngineFactoryInterface" FILE "lazyicon.json")
public:
    // Null for anything but a resource picture: Qt then uses its own engine.
    QIconEngine *create(const QString &fileName = QString()) override;
};

namespace LazyIcons {
// Registers the engine for PNG pictures; call once before the first icon.
void install();
// The icon QIcon(fileName) gives, made without asking the icon plugins:
// Qt reads every plugin's description for each icon it makes from a file
// name, which costs about as much as reading a small picture.
QIcon icon(const QString &fileName);
// True for the names the lazy engine takes.
bool isResourcePicture(const QString &fileName);
} // namespace LazyIcons
