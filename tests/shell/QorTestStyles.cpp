// QorTestStyles.cpp - mass-element styles managed through the command-line
// style manager; editing a style asks for its description.
#include "QorTestStyles.h"

#include <memory>

#include "QorDbMassElemStyle.h"
#include "QorUiScrStyle.h"

namespace {

class MassElemStyles : public QorUiScrStyle {
public:
  MassElemStyles() : QorUiScrStyle(new QorDictMassElemStyle(), false, "Mass element style") {}
  void editStyle(KyDbObjectId* id) override
  {
    KyDbOpenGuard<QorDbMassElemStyle> style(*id, KyDbOpenMode::eForWrite);
    if (style)
      editDescription(style.get());
  }
  using QorUiScrStyle::editStyle;
  std::unique_ptr<QorDict> createDictionary(KyDbDatabase* database) override
  {
    return std::make_unique<QorDictMassElemStyle>(database);
  }
};

} // namespace

void qorTestManageMassElemStyles()
{
  MassElemStyles styles;
  styles.run();
}
