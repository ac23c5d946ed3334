// QorGridUVTestLines.h - the line positions a UV grid gives along one axis.
#pragma once
#include <vector>

#include "QorGeGridUV.h"

inline std::vector<double> qorTestGridLines(const QorGeGridUV& grid, int axis)
{
  std::vector<double> lines;
  grid.appendLines(axis, lines);
  return lines;
}
