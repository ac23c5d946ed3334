// QorUiPsEntDisplay.h - the entity-display sheet: how one entity is drawn. A
// family entity gets the material page when it has material components and
// the display-property override page when its class has representations; a
// reference to an external drawing gets the external-reference display page;
// every entity the host-properties page; plug-ins add theirs under "ENTDISPLAY".
#pragma once
#include "QorDisplayCache.h"
#include "QorUiPs.h"

class KyDbEntity;

class QorUiPsEntDisplay : public QorUiPsObject {
  DECLARE_DYNAMIC(QorUiPsEntDisplay)
public:
  static constexpr int kCaptionOnObject = 23699;
  static constexpr int kCaptionOnIds = 23698;

  QorUiPsEntDisplay(CWnd* parent, KyDbObject* entity);
  QorUiPsEntDisplay(CWnd* parent, const KyDbObjectIdArray& ids);
  ~QorUiPsEntDisplay() override;

  int isGenericSheet() override { return 1; }
  /// The drawing's representations by class, as the override page got them.
  const QorRxClassToObjectIdArray& representations() const { return mRepresentations; }

private:
  /// The pages that only one entity of the right kind gets.
  void addConditionalPages(KyDbObjectId id);
  void addOverridePage(const KyDbEntity& entity);

  QorRxClassToObjectIdArray mRepresentations;
};
