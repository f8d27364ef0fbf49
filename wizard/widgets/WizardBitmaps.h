#pragma once
// The pictures of the task wizard, drawn here: the watermark beside the welcome page and the
// small picture at the right of the page header.

#include <QPixmap>

QPixmap TaskWizardWatermark();
QPixmap TaskWizardHeaderBitmap();
