#pragma once
// Fonts of the windowing model on Qt: the model names Windows faces and character heights in
// pixels; Qt needs a family that exists here and a pixel size.

#include "ui/platform/control.h"

#include <QFont>
#include <QString>

/// The sans family that stands in for the classic dialog faces: "DejaVu Sans" when installed
/// (it carries Cyrillic), else the platform's general font family.
QString sansFamily();

/// The Qt font of a model font. The classic sans faces map to sansFamily(), narrowed to the width
/// of the face they stand for; a negative height is the character height in pixels and becomes
/// the pixel size; a height of 0 keeps Qt's default.
QFont qtFont(const FontSpec& description);
