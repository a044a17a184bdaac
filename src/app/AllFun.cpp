#include "AllFun.h"

#include <QPainter>

QImage ToolPicture;
QString LeadersFileName;

void TileToolPicture(QPainter &p, int width, int height)
{
    if (ToolPicture.isNull() || ToolPicture.width() <= 0 || ToolPicture.height() <= 0)
        return;
    for (int y = 0; y < height; y += ToolPicture.height())
        for (int x = 0; x < width; x += ToolPicture.width())
            p.drawImage(x, y, ToolPicture);
}
