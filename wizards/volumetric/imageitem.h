// A picture in a graphics scene, painted from a pixmap kept beside its image.
#pragma once

#include <QGraphicsRectItem>
#include <QImage>
#include <QPixmap>

class ImageItem : public QGraphicsRectItem {
public:
    explicit ImageItem(const QImage &image);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QImage m_image;
    QPixmap m_pixmap;
};
