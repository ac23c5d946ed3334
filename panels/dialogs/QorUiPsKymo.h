// QorUiPsKymo.h - the host-properties sheet: layer, colour and linetype of
// plain host entities, with what the plug-ins add under "KYMOPROPS".
#pragma once
#include "QorUiPs.h"

class QorUiPsKymo : public QorUiPsObject {
  DECLARE_DYNAMIC(QorUiPsKymo)
public:
  static constexpr int kCaption = 23695;

  QorUiPsKymo(CWnd* parent, KyDbObject* object);
  QorUiPsKymo(CWnd* parent, const KyDbObjectIdArray& ids);

  int isGenericSheet() override { return 1; }

private:
  /// `multipleMode` as the pages take it: 0 for the open object, 1 for ids.
  void addPages(int multipleMode);
};
