// QorPanelsDemoStream.h - PANELDEMO Stream: picked objects drawn into the
// panel module's output streams: a wireframe BMP picture, a filled PNG
// picture, sketch strokes and 3d solids added to the drawing.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeVector3d.h"

class KyDbDatabase;
class QorStreamKymo;

/// Asks for the kind of output and its settings, then the objects.
void qorDemoStream();

/// The objects as the drawing's display configuration shows them seen
/// along the direction (target to eye); PANELDEMO's own drawing loop.
bool qorDemoDrawObjects(QorStreamKymo& stream, const std::vector<KyDbObjectId>& ids,
                        KyDbDatabase* db, const KyGeVector3d& direction);
