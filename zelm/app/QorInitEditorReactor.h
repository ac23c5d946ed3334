// QorInitEditorReactor.h - the once-per-drawing set-up of a new drawing at
// the first command of one of the family's plug-ins: regional header values
// and dimension styles for a metric drawing, and the four regional display
// configurations with their plan sets.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyEdEditor.h"

class KyDbDatabase;
class QorAppKpx;
class QorTazmirApp;

/// Waits in the host editor for the drawing's first command of a trigger
/// plug-in; the application deletes it once it ran (or when the drawing goes).
class QorInitEditorReactor : public KyEditorReactor {
public:
  explicit QorInitEditorReactor(std::vector<QorAppKpx*> triggerApps);
  ~QorInitEditorReactor() override;
  QorInitEditorReactor(const QorInitEditorReactor&) = delete;
  QorInitEditorReactor& operator=(const QorInitEditorReactor&) = delete;

  void commandWillStart(const char* command) override;
  const std::vector<QorAppKpx*>& triggerApps() const { return mTriggerApps; }

private:
  std::vector<QorAppKpx*> mTriggerApps;
};

/// The ids of the regional configurations, each null until found or made.
struct QorZelmSetUpRecord {
  KyDbDatabase* database = nullptr;
  KyDbObjectId lowDetail, mediumDetail, highDetail, reflected;
};

/// The loaded plug-ins that trigger the set-up: those named under the
/// module's machine key "Dependency" (string values), else the family's
/// default list; in the application dictionary's order.
std::vector<QorAppKpx*> qorInitTriggerApps(QorTazmirApp& app);
/// Whether the command (global or local name, any case) is registered in
/// the application's group of the host's command stack.
bool qorIsCommandOfApp(const char* command, const QorAppKpx& app);
/// Finds or makes the four configurations in the record's drawing; false at
/// the first that fails (those before it stay).
bool qorBuildRegionalConfigurations(QorZelmSetUpRecord& record);
/// Makes the low-detail configuration current in a metric drawing and
/// regenerates the family's objects; an imperial drawing keeps its own.
bool qorMakeLowDetailCurrent(const QorZelmSetUpRecord& record);
/// The whole set-up of the working drawing, undo recording off around it.
void qorSetUpRegionalDrawing();
