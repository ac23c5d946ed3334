// QorUiCmdVersionInfo.h - the command module's commands about the drawing as
// a whole: the version report of the loaded family modules, the menu of
// display configurations, the standard display sets, the drawing unit on
// the command line and the configuration an external reference draws with.
#pragma once
#include "QorUiCmd.h"

class QorUiCmdVersionInfo : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
};

/// "QorVersion": each loaded family module prints its file's version block.
void qorPrintFamilyVersions();
/// "QorStandardSetsInfo": each display set with the category of its standard kind.
void qorPrintStandardSets();
/// "QorStandardSetChange": a named set becomes the standard set of a kind.
void qorChangeStandardSet();
/// "-QorQdfUnits": unit, format, precision and insert scaling asked in turn;
/// the drawing's content follows a new unit when the user agrees.
void qorSetDrawingUnits();
/// "QorSetXrefConfig": the configuration a picked external reference draws with.
void qorSetXrefConfig();
