// QorPanelsDemoLayerOverride.cpp - the layer-override worksheet tried from
// the command line over the automation face of a picked object.
#include "QorPanelsDemoLayerOverride.h"

#include <string>
#include <vector>

#include "KyAxDbObject.h"
#include "KyComObject.h"
#include "KyRxHost.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorUiWshtLayerOverride.h"

namespace {

enum DemoLayerOverrideText : unsigned {
  kPickOverridden = 385,
  kNoneOverridden = 386,
  kOverrideIs = 387,
  kOverrideCancelled = 388,
};

/// The automation face of a drawing object, as the host hands one out.
class QorDemoObjectFace : public IKyaDbObject, public IKyaDbObjectHolder {
public:
  using Interfaces = KyInterfaces<IKyaDbObject, IKyaDbObjectHolder>;
  HRESULT get_ObjectID(KyDbObjectId* out) override
  {
    if (!out)
      return E_POINTER;
    *out = id;
    return S_OK;
  }
  KyDbObjectId id;
};

/// What the user last set, for the next try in the session.
struct DemoOverride {
  std::string text;
  bool checked = false;
};

DemoOverride& demoOverride()
{
  static DemoOverride kept;
  return kept;
}

} // namespace

void qorDemoEditLayerOverride()
{
  const std::vector<KyDbObjectId> ids = qorPickObjects(qorDemoText(kPickOverridden).c_str());
  if (ids.empty()) {
    kyutPrintf("%s", qorDemoText(kNoneOverridden).c_str());
    return;
  }
  const CComPtr<CComObject<QorDemoObjectFace>> face = CComObject<QorDemoObjectFace>::create();
  face->id = ids.front();
  DemoOverride& kept = demoOverride();
  QorUiWshtLayerOverride sheet(static_cast<IKyaDbObject*>(face.p), nullptr);
  sheet.setOverrideString(kept.text);
  sheet.setChecked(kept.checked);
  if (sheet.DoModal() != IDOK) {
    kyutPrintf("%s", qorDemoText(kOverrideCancelled).c_str());
    return;
  }
  sheet.getOverrideString(kept.text);
  kept.checked = sheet.isChecked();
  kyutPrintf(qorDemoText(kOverrideIs).c_str(), kept.text.c_str(), kept.checked ? 1 : 0);
}
