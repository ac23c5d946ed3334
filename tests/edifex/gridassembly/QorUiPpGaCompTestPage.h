// QorUiPpGaCompTestPage.h - the component editor's page over a test's
// document, on the page template with the editor's placeholder; it neither
// reads nor writes an object.
#pragma once

#include "QorUiPpGaCompBase.h"

class QorUiPpGaCompTestPage : public QorUiPpGaCompBase {
public:
  static constexpr UINT kTemplateWithPlaceholder = 2804;
  explicit QorUiPpGaCompTestPage(QorUiDocGaCompBase& doc)
      : QorUiPpGaCompBase(nullptr, nullptr, qorEdifexApp(), kTemplateWithPlaceholder, 0)
  {
    setDocument(&doc);
  }
  void attachDocument() override {}
  void loadFromObject(KyDbObject*) override {}
  void applyToObject(KyDbObject*) override {}
};
