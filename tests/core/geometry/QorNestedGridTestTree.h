// QorNestedGridTestTree.h - a three-level grid definition tree the nested
// grid tests, benchmark and fuzz corpus share, and its DXF image.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyDbDxfFiler.h"
#include "QorGeNestedGridDef.h"

inline constexpr std::uint16_t kTestDeepCellId = 30, kTestDeepInfillId = 13,
                               kTestNestedBoundaryId = 20;

/// Top (division 1): default cell 1 (infill 10); listed cell 2 (middle cells,
/// nested grid A) and 3 (cell 2, infill 11); default boundary edge 1; listed
/// boundary edges 2 (top and bottom) and 3 (bottom); default internal edge 4,
/// listed 5 (edge 1). A (division 2): default cell 4 holding B, listed cell 5
/// (first cell, infill 12), listed boundary edge 20 (start side, edge def 7).
/// B (division 3): listed cells 30 (cells 0 and 1, infill 13) and 1 (infill 14).
std::unique_ptr<QorGeNestedGridDef> qorTestGridTree();

/// Everything the object files, as copy-filer DXF groups.
std::vector<KyDbDxfItem> qorTestDxfImage(const QorImpObj& object);
