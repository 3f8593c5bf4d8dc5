#pragma once

class QWidget;

namespace qhn::ui::qt {

// Controls changed on the UI thread are painted once, when the event loop next paints, however
// often they change in one turn. Before the UI thread blocks (a library call under the wait
// cursor, a pause, RedrawNow) the backend paints what is still waiting, so a control changed
// before the block shows its new state while it lasts. UI thread only.
void requestPaint(QWidget& widget);
// Paints every widget still waiting for its paint, now.
void paintRequestedNow();

}  // namespace qhn::ui::qt
