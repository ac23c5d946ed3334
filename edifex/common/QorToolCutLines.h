// QorToolCutLines.h - the roof or floor line a palette tool gives an element
// of a drawing: every point at the tool's offset from the element's top or
// bottom.
#pragma once
#include <memory>

#include "QorWallRecords.h"

/// The roof or floor line `offset` from the top or bottom on every point; an
/// element without one gets a level line, unless the offset is 0.
inline std::unique_ptr<QorWallCutLine> qorToolCutLineAt(const QorWallCutLine* line, int kind,
                                                        double offset)
{
  if (!line && offset == 0.0)
    return nullptr;
  // The tool's offset is from the top for a roof line, from the bottom for a
  // floor line, whatever the element's own points are measured from.
  const int reference = kind == QorWallCutLine::kRoof ? QorWallCutLineVertex::kFromTop
                                                      : QorWallCutLineVertex::kFromBottom;
  auto moved =
      line ? std::make_unique<QorWallCutLine>(*line) : std::make_unique<QorWallCutLine>(kind);
  if (!line) {
    moved->addVertex({0.0, QorWallCutLineVertex::kFromStart, offset, reference});
    moved->addVertex({0.0, QorWallCutLineVertex::kFromEnd, offset, reference});
  }
  for (int i = 0; i < moved->vertexCount(); ++i) {
    QorWallCutLineVertex vertex = *moved->vertexAt(i);
    vertex.verticalOffset = offset;
    vertex.verticalReference = reference;
    moved->setVertexAt(i, vertex);
  }
  return moved;
}
