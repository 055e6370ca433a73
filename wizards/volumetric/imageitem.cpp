#include "wizards/volumetric/imageitem.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

// No pen: the item's bounds are the picture's, and the exposed part of it is
// what gets painted.
ImageItem::ImageItem(const QImage &image) : QGraphicsRectItem(nullptr)
{
    setPen(Qt::NoPen);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    setImage(image);
}

void ImageItem::setImage(const QImage &image)
{
    m_image = image;
    setRect(0, 0, image.width(), image.height());
    m_pixmap = QPixmap::fromImage(image, Qt::OrderedAlphaDither);
}

void ImageItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    (void)widget;
    painter->drawPixmap(option->exposedRect, m_pixmap, option->exposedRect);
}
