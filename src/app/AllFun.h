#pragma once
// Program-wide picture and path helpers shared by the main window and the dialogs.

#include <QImage>
#include <QString>

class QPainter;
class QWidget;

// The theme's tool-band picture; empty until a theme with "tool.bmp" is applied.
extern QImage ToolPicture;
// Program folder + "\lider.dat".
extern QString LeadersFileName;

// Tiles ToolPicture edge to edge over width x height pixels from the top-left corner.
void TileToolPicture(QPainter &p, int width, int height);
