// QorUiCmdScalesPpExt.h - the regional plug-in's pages of the display-
// properties sheet ("DISPPROPS"): for the display-property classes of the
// regional object library it adds its own pages and some of the
// building-element plug-in's, in one fixed order.
#pragma once
#include "QorUiCmd.h"

/// A command group without commands: it only adds pages.
class QorUiCmdScalesPpExt : public QorUiCmd {
public:
  /// `sheetExtension` is the sheet being built (a QorUiPsObject). Every
  /// candidate page is made, in order; those whose class row matches the
  /// sheet's edited class exactly (not a derived one) go to the sheet, the
  /// others are destroyed at once.
  void addPropertyPages(void* sheetExtension) override;
};
