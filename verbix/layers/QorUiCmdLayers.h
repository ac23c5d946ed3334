// QorUiCmdLayers.h - the command-line commands of layer standards and
// layer-state snapshots.
#pragma once
#include "QorUiCmd.h"

class QorUiCmdLayers : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
};

/// "-QorLayerStandard": Import a ".ldf" or text file, Export one, Audit one.
void qorLayerStandardCommand();
/// "-QorLayerSnapshot": Save the drawing's layers, Restore, Export or Import a snapshot.
void qorLayerSnapshotCommand();
