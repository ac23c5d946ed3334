// QorLayoutCurveRecords.h - layout curve records as a damaged drawing may
// hold them, for the tests of layout curves and their display.
#pragma once
#include <memory>

#include "KyDbQdfFiler.h"
#include "QorDbLayoutCurve.h"
#include "QorImpArray.h"

/// Files a layout curve's own fields as a damaged drawing may hold them: the
/// followed curve, the mode and the two node records given; rewound to be read.
inline void fileLayoutFields(KyDbQdfMemoryFiler& filer, KyDbObjectId curve, std::uint16_t mode,
                             std::unique_ptr<QorImpObj> first, std::unique_ptr<QorImpObj> second)
{
  QorImpLayoutCurve written;
  written.QorImpLayoutTool::qdfOutFields(&filer);
  filer.writeInt16(40);
  filer.writeHardPointerId(curve);
  for (int i = 0; i < 3; ++i)
    filer.writeDouble(0.0);
  filer.writeUInt32(3);
  filer.writeUInt16(mode);
  QorImpArray nodes;
  nodes.setName("QOR_LAYOUT_CURVE_NODES");
  nodes.append(std::move(first));
  nodes.append(std::move(second));
  nodes.qdfOutFields(&filer);
  filer.rewind();
}
