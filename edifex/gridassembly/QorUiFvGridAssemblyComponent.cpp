// QorUiFvGridAssemblyComponent.cpp - the document binding of the component
// editor's parameter views.
#include "QorUiFvGridAssemblyComponent.h"

#include "EdifexApp.h"
#include "QorUiDocGaCompBase.h"
#include "QorUniqueNameValidator.h"

IMPLEMENT_DYNAMIC(QorUiFvGridAssemblyComponent, QorUiFvDynamic)

QorUiFvGridAssemblyComponent::QorUiFvGridAssemblyComponent(UINT templateId)
    : QorUiFvDynamic(qorEdifexAppName(), templateId)
{
}

QorUiDocGaCompBase* QorUiFvGridAssemblyComponent::GetDocument() const
{
  return dynamic_cast<QorUiDocGaCompBase*>(CView::GetDocument());
}

void QorUiFvGridAssemblyComponent::setupNameBox(QorEditBoxSymbolName& box)
{
  if (box.GetSafeHwnd())
    box.SetLimitText(qorLongSymbolNamesOn() ? 255 : 31);
  QorUniqueNameValidator* names = nameValidator();
  if (!names)
    return;
  box.setOtherTakenNames(&names->usedNameList());
  box.setTakenNames(&names->keptNames());
  names->clearCurrent();
}

void QorUiFvGridAssemblyComponent::refreshNameBox(QorEditBoxSymbolName& box,
                                                  const std::string& shownName)
{
  QorUniqueNameValidator* names = nameValidator();
  if (!names)
    return;
  names->setCurrentName(shownName);
  box.setOtherTakenNames(&names->usedNameList());
  box.setTakenNames(&names->keptNames());
}

void QorUiFvGridAssemblyComponent::changed()
{
  if (QorUiDocGaCompBase* doc = GetDocument())
    doc->updatePreview(false);
}
