#pragma once
// Brings a window's stored place back onto a screen: a settings file may hold a place on a
// screen that is gone, or a size larger than any screen.

#include <QList>
#include <QRect>

namespace durak {

// The place for a window that wants `wanted` (left, top, width, height) on screens whose
// usable areas are `screens`: on the screen it overlaps most, or the nearest one when it
// overlaps none; no larger than that screen and moved inside it as little as needed. A place
// that lies whole on a screen stays as it is; with no screens at all, nothing changes.
QRect FitOnScreen(const QRect& wanted, const QList<QRect>& screens);

} // namespace durak
