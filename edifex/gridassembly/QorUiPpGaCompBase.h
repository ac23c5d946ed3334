// QorUiPpGaCompBase.h - the component page of a grid-assembly style sheet:
// the host of the component editor where the sheet has a floating viewer.
#pragma once
#include "QorUiPp.h"

class QorUiPpGaCompBase : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpGaCompBase)
public:
  using QorUiPpFloatingViewerBased::QorUiPpFloatingViewerBased;
  std::string defaultSectionName() const override { return "GridAssemblyComponentProps"; }
  /// The sheet's floating viewer shows the edit, zoomed to its extents when asked.
  void updateViewer(bool zoomExtents) { refreshViewer(zoomExtents); }
};
