// QorPanelsDemoNodesBays.cpp - the nodes-and-bays worksheet tried from the
// command line, as a module that derives its own worksheet uses it.
#include "QorPanelsDemoNodesBays.h"

#include <memory>
#include <string>
#include <vector>

#include "KyRxHost.h"
#include "QorDbLayoutCurve.h"
#include "QorDbLayoutGrid.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorUiPrBase.h"
#include "QorUiWshtNodesBays.h"

namespace {

enum DemoNodesBaysText : unsigned {
  kPickLayout = 380,
  kNoLayoutPicked = 381,
  kAskDirection = 382,
  kNodesApplied = 383,
  kNodesCancelled = 384,
};

/// One direction of the layout, loaded as the worksheet opens and applied after OK.
class QorDemoNodesBaysSheet : public QorUiWshtNodesBays {
public:
  QorDemoNodesBaysSheet(KyDbObjectId id, int direction)
      : QorUiWshtNodesBays(nullptr, id, true), mDirection(direction)
  {
  }
  BOOL OnInitDialog() override
  {
    return mDirection == kV ? initV() : mDirection == kW ? initW() : initCurveOrU();
  }
  void loadFromObject(KyDbObject* object) override
  {
    if (mDirection == kV)
      loadV(object);
    else if (mDirection == kW)
      loadW(object);
    else
      loadCurveOrU(object);
  }
  void applyToObject(KyDbObject* object) override
  {
    if (mDirection == kV)
      applyV(object);
    else if (mDirection == kW)
      applyW(object);
    else
      applyCurveOrU(object);
  }

private:
  int mDirection;
};

/// The first picked layout curve or grid; null when none was picked.
KyDbObjectId pickLayout(bool& grid3d, bool& curve)
{
  for (const KyDbObjectId& id : qorPickObjects(qorDemoText(kPickLayout).c_str())) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    curve = QorDbLayoutCurve::cast(object.get()) != nullptr;
    grid3d = QorDbLayoutGrid3d::cast(object.get()) != nullptr;
    if (curve || grid3d || QorDbLayoutGrid2d::cast(object.get()))
      return id;
  }
  return {};
}

/// U unless the user names another; W only for a 3d grid.
int askDirection(bool grid3d)
{
  QorUiPrKeyWord ask(qorDemoText(kAskDirection).c_str(), grid3d ? "U V W _U V W" : "U V _U V");
  const int answer = ask.acquire();
  if (answer != kQorPromptKeyword || !ask.keyword())
    return QorUiWshtNodesBays::kCurveOrU;
  const std::string word = ask.keyword();
  return word == "V"   ? QorUiWshtNodesBays::kV
         : word == "W" ? QorUiWshtNodesBays::kW
                       : QorUiWshtNodesBays::kCurveOrU;
}

} // namespace

void qorDemoEditNodesBays()
{
  bool grid3d = false, curve = false;
  const KyDbObjectId id = pickLayout(grid3d, curve);
  if (id.isNull()) {
    kyutPrintf("%s", qorDemoText(kNoLayoutPicked).c_str());
    return;
  }
  QorDemoNodesBaysSheet sheet(id, curve ? QorUiWshtNodesBays::kCurveOrU : askDirection(grid3d));
  if (sheet.DoModal() != IDOK) {
    kyutPrintf("%s", qorDemoText(kNodesCancelled).c_str());
    return;
  }
  kyutPrintf(qorDemoText(kNodesApplied).c_str(), static_cast<int>(sheet.positions().size()));
}
